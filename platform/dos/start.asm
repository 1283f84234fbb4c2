; The 32-bit side of the DOS start-up: the image header, the entry point,
; the interrupt table (hardware interrupts and processor exceptions) and the two ways down
; to real mode (a BIOS or DOS call, and the exit).
;
; The image runs with its code and data selectors based at its own load
; address, so image addresses start at 0; linear addresses below it are
; reached by wrap-around (linear - image base) or through SEL_FLAT.

%include "layout.inc"

STACK_SIZE       equ 65536      ; bytes of the program's stack
FAULT_STACK_SIZE equ 4096       ; bytes of the stack a processor exception reports on
EXCEPTION_COUNT  equ 32         ; vectors 0..31: the exceptions, and IRQ 0-7 on 8..15
SLAVE_BASE       equ 0x70       ; IRQ 8-15's vectors, as the BIOS leaves the second controller
GATE_COUNT       equ PM_GATE_COUNT  ; 32..6Fh are not present (a fault)
GATE_INTERRUPT32 equ 0x8E00     ; present, ring 0, 32-bit interrupt gate
IRQ_BASE         equ 8          ; IRQ0's vector, as the BIOS leaves the interrupt controller
IRQ_COUNT        equ 8          ; IRQ 0-7, on the master controller
TIMER_VECTOR     equ IRQ_BASE   ; IRQ0
KEYBOARD_VECTOR  equ IRQ_BASE + 1  ; IRQ1
SPURIOUS_VECTOR  equ IRQ_BASE + 7  ; where the controller sends a request that vanished
PIC_COMMAND      equ 0x20
PIC_READ_IRR     equ 0x0A       ; command port reads the request register (the BIOS's setting)
PIC_READ_ISR     equ 0x0B       ; command port reads the in-service register

        bits 32

        section .header progbits alloc write align=16
        global dosImageHeader
dosImageHeader:
        dd IMAGE_MAGIC
        dd _start
        dd pm_resume
        extern __load_end, __image_end, __zero_start, __init_array_start, __init_array_end
        dd __load_end
        dd __image_end
        dd stack_top
        dd idt
        times HDR_ZERO_START - ($ - dosImageHeader) db 0
        dd __zero_start
        times HDR_SIZE - ($ - dosImageHeader) db 0

        ; The stacks are not zeroed by the start-up (image.ld): the guard
        ; is filled below, and a stack is written before it is read.
        section .noinit nobits alloc write align=16
        alignb 16
; The program's stack grows down towards its guard, which the timer checks
; at every tick; the interrupt table lies above both stacks (.bss follows
; .noinit), out of an overflow's way.
        global dosStackGuard
dosStackGuard:  resb STACK_GUARD_SIZE
stack_bottom:   resb STACK_SIZE
stack_top:
fault_stack:    resb FAULT_STACK_SIZE
fault_stack_top:

        section .bss nobits alloc write align=16
        alignb 16
idt:            resb GATE_COUNT * 8
saved_esp:      resd 1

        section .text progbits alloc exec nowrite align=16
        extern main, DosCpuException, DosTimerTick, DosKeyboardInterrupt
        global _start, DosRealModeCall, DosExitToDos

; Entry from the stub: segments and stack set, interrupts off.
_start:
        ; The stack's guard filled.
        mov edi, dosStackGuard
        mov ecx, STACK_GUARD_SIZE / 4
        mov eax, STACK_GUARD_WORD
        cld
        rep stosd
        ; Gates: every vector to its stub (the table is zeroed: the vectors
        ; between the exceptions and IRQ 8-15 stay not present).
        xor ecx, ecx
.gate:  mov eax, [gate_stubs + ecx * 4]
        mov [idt + ecx * 8], ax
        mov word [idt + ecx * 8 + 2], SEL_CODE32
        mov word [idt + ecx * 8 + 4], GATE_INTERRUPT32
        shr eax, 16
        mov [idt + ecx * 8 + 6], ax
        inc ecx
        cmp ecx, EXCEPTION_COUNT
        jne .next
        mov ecx, SLAVE_BASE
.next:  cmp ecx, GATE_COUNT
        jb .gate
        ; The stub's pm_idtr already points at idt; load it here too.
        sub esp, 8
        mov word [esp + 2], GATE_COUNT * 8 - 1
        mov eax, [dosImageHeader + HDR_IMAGE_BASE]
        add eax, idt
        mov [esp + 4], eax
        lidt [esp + 2]
        add esp, 8
        NMI_ON                   ; masked by the stub for the switch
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

; IRQ 0-7 share vectors 8-15 with processor exceptions 8-15 (the BIOS's
; placement of the interrupt controller, which stays as it is: moving it
; would mean reprogramming it at every switch between the modes, and a
; request that arrives meanwhile can be lost). The controller's in-service
; register tells them apart: a request being served has its bit set, an
; exception has not. The spurious request (vector 15, bit 7 clear) is
; ignored; exception 15 is reserved and never raised.
%macro SHARED_VECTOR 1
shared_%1:
        push eax
        mov al, PIC_READ_ISR
        out PIC_COMMAND, al
        in al, PIC_COMMAND
        mov ah, al
        mov al, PIC_READ_IRR
        out PIC_COMMAND, al
        test ah, 1 << (%1 - IRQ_BASE)
        pop eax                  ; (pop keeps the flags)
        jz .exception
        push dword %1
        jmp reflect_interrupt
.exception:
%if %1 = SPURIOUS_VECTOR
        iretd
%else
        jmp exception_%1
%endif
%endmacro
%assign v IRQ_BASE
%rep IRQ_COUNT
        SHARED_VECTOR v
%assign v v + 1
%endrep

; IRQ 8-15 have vectors of their own.
%macro SLAVE_VECTOR 1
slave_%1:
        push dword %1
        jmp reflect_interrupt
%endmacro
%assign v SLAVE_BASE
%rep 8
        SLAVE_VECTOR v
%assign v v + 1
%endrep

; A hardware interrupt runs its real-mode handler at once: the BIOS's (or
; whoever took the vector: a resident program, a packet or sound driver),
; for every IRQ, so that other hardware waits no longer for its driver
; than it would in real mode; the interrupt controllers' masks stay as DOS
; left them. For the timer that is the BIOS's
; INT 08h, which advances the tick count, runs INT 1Ch for resident
; programs, turns the floppy motor off and acknowledges the interrupt; for
; the keyboard the keys reach the BIOS buffer the moment they are typed.
; The register block may be half filled by the interrupted code, so it is
; kept aside meanwhile. After the timer's tick, DosTimerTick checks the
; stack's guard and brings the picture up to date.
; Stack on entry: the vector, then the processor's return frame.
reflect_interrupt:
        pushad
        push ds
        push es
        mov ax, SEL_DATA32
        mov ds, ax
        mov es, ax
        cld
        mov ebx, [esp + 40]      ; the vector, above the 8 registers and 2 selectors
        sub esp, REG_SIZE
        mov esi, [dosImageHeader + HDR_REGS]
        mov edi, esp
        mov ecx, REG_SIZE / 4
        rep movsd
        mov edi, [dosImageHeader + HDR_REGS]
        mov [edi + REG_VECTOR], bl
        mov byte [edi + REG_REQUEST], REQUEST_CALL
        call DosRealModeCall
        ; The key the BIOS just took goes on into the program's buffer,
        ; through real-mode calls of its own: still before the interrupted
        ; code's register block is put back.
        cmp ebx, KEYBOARD_VECTOR
        jne .block
        call DosKeyboardInterrupt
.block: mov esi, esp
        mov edi, [dosImageHeader + HDR_REGS]
        mov ecx, REG_SIZE / 4
        rep movsd
        add esp, REG_SIZE
        cmp ebx, TIMER_VECTOR
        jne .done
        call DosTimerTick
.done:  pop es
        pop ds
        popad
        add esp, 4               ; the vector
        iretd

; The NMI is the BIOS's business (parity errors); here it is ignored.
ignored_interrupt:
        iretd

; Processor exceptions: vector, error code (0 where the processor pushes
; none) and the faulting address go to DosCpuException on a stack of their own.
%macro EXCEPTION 1
exception_%1:
%if %1 = 8
        ; A double fault pushes an error code (0), an INT 8 of the program's
        ; own none: there the word above the top is the code selector.
        cmp dword [esp + 4], SEL_CODE32
        jne .coded
        push dword 0
.coded:
%elif (%1 >= 10 && %1 <= 14) || %1 = 17
%else
        push dword 0
%endif
        push dword %1
        jmp exception_common
%endmacro
%assign v 0
%rep EXCEPTION_COUNT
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
gate_stubs:
%assign v 0
%rep GATE_COUNT
%if v = 2
        dd ignored_interrupt
%elif v >= IRQ_BASE && v < IRQ_BASE + IRQ_COUNT
        dd shared_ %+ v
%elif v < EXCEPTION_COUNT
        dd exception_ %+ v
%elif v >= SLAVE_BASE
        dd slave_ %+ v
%else
        dd 0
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
        NMI_ON                   ; masked by the stub for the switch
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
