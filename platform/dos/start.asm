; The 32-bit side of the DOS start-up: the image header, the entry point,
; the interrupt table (timer and processor exceptions) and the two ways down
; to real mode (a BIOS or DOS call, and the exit).
;
; The image runs with its code and data selectors based at its own load
; address, so image addresses start at 0; linear addresses below it are
; reached by wrap-around (linear - image base) or through SEL_FLAT.

%include "layout.inc"

STACK_SIZE       equ 65536      ; bytes of the program's stack
FAULT_STACK_SIZE equ 4096       ; bytes of the stack a processor exception reports on
GATE_COUNT       equ 32         ; vectors 0..31: the exceptions, and IRQ0 on vector 8
GATE_INTERRUPT32 equ 0x8E00     ; present, ring 0, 32-bit interrupt gate
TIMER_VECTOR     equ 8          ; IRQ0 as the BIOS leaves the interrupt controller
KEYBOARD_VECTOR  equ 9          ; IRQ1
BIOS_TICKS       equ 0x46C      ; timer ticks since midnight (BIOS data area)
BIOS_MIDNIGHT    equ 0x470      ; set when the tick count passes midnight
TICKS_PER_DAY    equ 0x1800B0   ; the BIOS's count at midnight
PIC_COMMAND      equ 0x20
PIC_EOI          equ 0x20

        bits 32

        section .header progbits alloc write align=16
        global dosImageHeader
dosImageHeader:
        dd IMAGE_MAGIC
        dd _start
        dd pm_resume
        extern __load_end, __image_end, __init_array_start, __init_array_end
        dd __load_end
        dd __image_end
        dd stack_top
        dd idt
        times HDR_SIZE - ($ - dosImageHeader) db 0

        section .bss nobits alloc write align=16
        alignb 16
idt:            resb GATE_COUNT * 8
stack_bottom:   resb STACK_SIZE
stack_top:
fault_stack:    resb FAULT_STACK_SIZE
fault_stack_top:
saved_esp:      resd 1

        section .text progbits alloc exec nowrite align=16
        extern main, DosCpuException
        global _start, DosRealModeCall, DosExitToDos

; Entry from the stub: segments and stack set, interrupts off.
_start:
        ; Gates: every vector to its exception stub, vector 8 to the timer.
        xor ecx, ecx
.gate:  mov eax, [exception_stubs + ecx * 4]
        cmp ecx, TIMER_VECTOR
        jne .keyboard
        mov eax, timer_interrupt
.keyboard:
        cmp ecx, KEYBOARD_VECTOR
        jne .set
        mov eax, keyboard_interrupt
.set:   mov [idt + ecx * 8], ax
        mov word [idt + ecx * 8 + 2], SEL_CODE32
        mov word [idt + ecx * 8 + 4], GATE_INTERRUPT32
        shr eax, 16
        mov [idt + ecx * 8 + 6], ax
        inc ecx
        cmp ecx, GATE_COUNT
        jb .gate
        ; The stub's pm_idtr already points at idt; load it here too.
        sub esp, 8
        mov word [esp + 2], GATE_COUNT * 8 - 1
        mov eax, [dosImageHeader + HDR_IMAGE_BASE]
        add eax, idt
        mov [esp + 4], eax
        lidt [esp + 2]
        add esp, 8
        fninit                   ; the x87 the random position's real numbers use
        sti
        ; Constructors of static objects.
        mov ebx, __init_array_start
.ctor:  cmp ebx, __init_array_end
        jae .run
        call [ebx]
        add ebx, 4
        jmp .ctor
.run:   call main
        push eax
        call DosExitToDos

; IRQ0: the BIOS tick count advances here while the 32-bit code runs, so
; that the time of day never stalls however long the program computes.
timer_interrupt:
        push eax
        push ds
        mov ax, SEL_FLAT
        mov ds, ax
        mov eax, [BIOS_TICKS]
        inc eax
        cmp eax, TICKS_PER_DAY
        jb .store
        xor eax, eax
        mov byte [BIOS_MIDNIGHT], 1
.store: mov [BIOS_TICKS], eax
        mov al, PIC_EOI
        out PIC_COMMAND, al
        pop ds
        pop eax
        iretd

; IRQ1: the BIOS's own keyboard handler runs in real mode, so that keys
; reach the BIOS buffer the moment they are typed. The register block may
; be half filled by the interrupted code, so it is kept aside meanwhile.
keyboard_interrupt:
        pushad
        push ds
        push es
        mov ax, SEL_DATA32
        mov ds, ax
        mov es, ax
        cld
        sub esp, REG_SIZE
        mov esi, [dosImageHeader + HDR_REGS]
        mov edi, esp
        mov ecx, REG_SIZE / 4
        rep movsd
        mov edi, [dosImageHeader + HDR_REGS]
        mov byte [edi + REG_VECTOR], KEYBOARD_VECTOR
        mov byte [edi + REG_REQUEST], REQUEST_CALL
        call DosRealModeCall
        mov esi, esp
        mov edi, [dosImageHeader + HDR_REGS]
        mov ecx, REG_SIZE / 4
        rep movsd
        add esp, REG_SIZE
        pop es
        pop ds
        popad
        iretd

; Vectors that a masked interrupt controller can still deliver without a
; fault: NMI and the spurious IRQ7 (vector 15) are ignored.
ignored_interrupt:
        iretd

; Processor exceptions: vector, error code (0 where the processor pushes
; none) and the faulting address go to DosCpuException on a stack of their own.
%macro EXCEPTION 1
exception_%1:
%if %1 = 8 || (%1 >= 10 && %1 <= 14) || %1 = 17
%else
        push dword 0
%endif
        push dword %1
        jmp exception_common
%endmacro
%assign v 0
%rep GATE_COUNT
        EXCEPTION v
%assign v v + 1
%endrep

exception_common:
        cli
        mov ax, SEL_DATA32
        mov ds, ax
        mov es, ax
        pop ebx                  ; vector
        pop ecx                  ; error code
        pop edx                  ; faulting address
        mov ss, ax
        mov esp, fault_stack_top
        push edx
        push ecx
        push ebx
        call DosCpuException     ; does not return

        section .rodata progbits alloc noexec nowrite align=4
exception_stubs:
%assign v 0
%rep GATE_COUNT
%if v = 2 || v = 15
        dd ignored_interrupt
%else
        dd exception_ %+ v
%endif
%assign v v + 1
%endrep

        section .text
; void DosRealModeCall(): runs the call the register block describes.
DosRealModeCall:
        push ebp
        push ebx
        push esi
        push edi
        pushfd
        cli
        mov [saved_esp], esp
        jmp far [dosImageHeader + HDR_SWITCH]
pm_resume:
        mov ax, SEL_DATA32
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov esp, [saved_esp]
        popfd
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

; [[noreturn]] void DosExitToDos(int code)
DosExitToDos:
        mov eax, [esp + 4]
        mov edx, [dosImageHeader + HDR_REGS]
        mov [edx + REG_EAX], eax
        mov byte [edx + REG_REQUEST], REQUEST_EXIT
        cli
        jmp far [dosImageHeader + HDR_SWITCH]

        section .note.GNU-stack noalloc noexec nowrite progbits
