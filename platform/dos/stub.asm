; The DOS executable: an MZ header, the real-mode stub and the 32-bit image.
;
; The stub runs first, in real mode (or in virtual 8086 mode under a VCPI
; server, see below):
;   1. checks for a 386 or better; in virtual 8086 mode, for a VCPI server;
;   2. takes extended memory from the XMS driver and enables A20 (a local
;      enable: the global one belongs to the owner of the high memory area);
;   3. fills the image header and the descriptor tables with the addresses
;      it now knows;
;   4. moves the image up into extended memory (XMS, or a copy of its own
;      under a VCPI server that gives the pages), gives its copy in
;      conventional memory back to DOS but for the transfer buffer and the
;      real-mode stack that take its place, switches to protected mode,
;      zeroes the image's data and jumps to its entry point.
; Afterwards it serves the image: a real-mode call switches down here, calls
; a BIOS or DOS interrupt with the registers of the block, and switches back
; up; the exit request disables A20 again, frees the memory and ends the
; program through DOS. Every way out (a refusal here, the program's end, a
; processor exception) leaves A20, the memory, the interrupt vectors and
; masks as they were.
;
; Under a memory manager that runs DOS in virtual 8086 mode (EMM386 and
; the like) the processor cannot be switched by hand; where the manager
; speaks VCPI (INT 67h function DE00h answers), every switch between the
; modes goes through it instead: DE0Ch with the register values of
; vcpi_switch on the way up, its protected-mode entry on the way down. The
; image then runs with paging on, through page tables of the stub's own:
; the first megabyte as the server maps it for DOS (DE01h fills that
; table), the image's block of extended memory at its physical address.
; Extended memory comes from XMS where a driver is there; without one, the
; server's own pages (DE04h) hold the image, mapped at VCPI_IMAGE_LINEAR
; by a table of the stub's, and every way out gives them back (DE05h).
; Without VCPI the program refuses.
;
; Assembled with nasm -f bin -DIMAGE="path of the flat image".

%include "layout.inc"

HEADER_BYTES   equ 32
HEADER_PARAS   equ HEADER_BYTES / 16
TRANSFER_SIZE  equ 16384          ; bytes of the buffer DOS reads and writes through
RM_STACK_SIZE  equ 8192           ; bytes of the real-mode stack
START_STACK_SIZE equ 2048         ; bytes of the start-up's stack, past the file
; Once the image is in extended memory, its copy in conventional memory is
; needed no more: the transfer buffer and the real-mode stack take its
; place, and the rest goes back to DOS before the switch up.
DMA_PAGE_PARAS equ 0x1000
OVERLAY_SIZE   equ 2 * TRANSFER_SIZE + RM_STACK_SIZE  ; a buffer moved up moves by less than its size
IMAGE_ALIGN    equ 4096           ; the image starts on a page boundary
FLAGS_RESERVED equ 0x0002         ; the flags with only their always-set bit
; INT 24h: the answers DOS allows (AH), the answers (AL).
CRITICAL_FAIL_ALLOWED   equ 0x08
CRITICAL_IGNORE_ALLOWED equ 0x20
CRITICAL_IGNORE         equ 0
CRITICAL_ABORT          equ 2
CRITICAL_FAIL           equ 3
PSP_TERMINATE           equ 0x0A  ; the PSP's far address where DOS goes when the program has ended
; VCPI (INT 67h, AH = 0DEh): functions and what they need.
VCPI_DETECT    equ 0xDE00
VCPI_INTERFACE equ 0xDE01         ; page table 0 and the server's descriptors
VCPI_FREE_PAGES equ 0xDE03        ; EDX: the pages the server has free
VCPI_ALLOCATE_PAGE equ 0xDE04     ; EDX: the physical address of a page taken
VCPI_FREE_PAGE equ 0xDE05         ; EDX: a page given back
VCPI_PHYSICAL  equ 0xDE06         ; physical address of a page of the first megabyte
VCPI_PIC       equ 0xDE0A         ; the interrupt controllers' vector bases
VCPI_SWITCH    equ 0xDE0C
MASTER_BASE    equ 0x08           ; the BIOS's vectors of IRQ 0-7 and 8-15, which
SLAVE_BASE     equ 0x70           ; the image's interrupt table expects
PAGE_SIZE      equ 4096
PAGE_PARAS     equ PAGE_SIZE / 16
PAGE_PARAS_SHIFT equ 8            ; segment >> 8 = page number
IMAGE_MAPPED_MAX equ 0x400000     ; the two tables of the image's block map 4 MB
PAGE_TABLES    equ 3              ; table 0, and two for the image's block (at most 4 MB)
PAGING_PARAS   equ (1 + PAGE_TABLES + 1) * PAGE_PARAS  ; directory, tables, alignment
PAGE_PRESENT_RW equ 3             ; present, writable, for the image's own pages
PAGE_PRESENT   equ 1
; Where the image runs when its memory is the server's pages: the second
; 4 MB of the linear space, which one table of the stub's maps (the first
; 4 MB are the server's table 0 and the identity).
VCPI_IMAGE_LINEAR equ 0x400000
PAGE_DIR_ENTRY equ 7              ; present, writable, user: the server's table 0 as it is
REGION_SHIFT   equ 22             ; 4 MB a page table
TSS_SIZE       equ 104
TSS_BUSY       equ 0x02           ; in the TSS descriptor's type
; The text screen's shape in the BIOS data area, and the BIOS functions
; that give it back (INT 10h): vga.cpp's CloseDisplay does the same on
; every other way out.
BIOS_ROWS_LESS_ONE    equ 0x484
BIOS_CHARACTER_HEIGHT equ 0x485
BIOS_VGA_FLAGS        equ 0x489
FLAG_400_LINES        equ 0x10
FLAG_200_LINES        equ 0x80
VIDEO_SELECT_LINES    equ 0x12    ; AL: 0 200, 1 350, 2 400 scan lines; BL 30h
SELECT_SCAN_LINES     equ 0x30
SCAN_LINES_200        equ 0
SCAN_LINES_350        equ 1
SCAN_LINES_400        equ 2
ROM_FONT_8X8          equ 0x1112  ; BL 0: load and fit the rows
ROM_FONT_8X14         equ 0x1111
ROM_FONT_8X16         equ 0x1114

        bits 16
        org 0

; ---- MZ header. Offsets in the stub below are taken from the file's
; start, so the stub runs with segment (load segment - HEADER_PARAS).
        db 'MZ'
        dw (file_end - $$) % 512                     ; bytes in the last page
        dw (file_end - $$ + 511) / 512               ; pages in the file
        dw 0                                         ; relocations
        dw HEADER_PARAS
        dw START_STACK_SIZE / 16 + 1                 ; paragraphs needed past the file
        dw START_STACK_SIZE / 16 + 1                 ; and no more
        dw (file_end - $$ + 15) / 16 - HEADER_PARAS  ; SS
        dw START_STACK_SIZE                          ; SP
        dw 0                                         ; checksum
        dw start - HEADER_BYTES                      ; IP
        dw 0                                         ; CS
        dw 0x1C                                      ; relocation table
        dw 0                                         ; overlay
        times HEADER_BYTES - ($ - $$) db 0

; ---- Data of the stub.
base_seg:       dw 0              ; segment whose offset 0 is the file's start
psp_seg:        dw 0
video_mode:     db 0              ; the BIOS video mode at the start
text_rows:      db 0              ; its rows less one, character height, VGA flags
text_height:    db 0              ; (BIOS data area), for an aborted end
text_flags:     db 0
terminate_to:   dd 0              ; DOS's own end of the program, after an abort
xms_entry:      dd 0              ; far entry of the XMS driver
xms_handle:     dw 0
xms_taken:      db 0              ; 1 once the block is allocated and locked
a20_enabled:    db 0              ; 1 while our local enable of A20 stands
int_target:     dd 0              ; far address of the interrupt being called
resume_ptr:     dd 0              ; 32-bit far pointer back into the image
                dw SEL_CODE32
entry_ptr:      dd 0              ; 32-bit far pointer to the image's entry
                dw SEL_CODE32
zero_dwords:    dd 0              ; zeroed data / 4
zero_start:     dd 0              ; image offset of the zeroed data
stack_top:      dd 0
transfer_seg:   dw 0
stack_seg:      dw 0
; XMS function 0Bh's move of the image up into the block.
xms_move:
move_length:    dd 0              ; bytes, even
                dw 0              ; from conventional memory:
move_source:    dd 0              ; segment:offset
                dw 0              ; to the block:
move_handle     equ $ - 2
move_offset:    dd 0              ; offset of the image in it
image_base:     dd 0
vcpi_mode:      db 0              ; 1 when the switches go through a VCPI server
vcpi_pages:     db 0              ; 1 when the image's memory is the server's pages (no XMS)
page_count:     dw 0              ; the image's pages, then
page_table_seg: dw 0              ; the table holding them, 0 while none is taken
vcpi_down_eip:  dd in_real_mode   ; where the switch down through the server lands
vcpi_entry:     dd 0              ; the server's protected-mode entry
                dw SEL_VCPI
; The register values of a VCPI switch up (INT 67h DE0Ch, ESI = its linear
; address); the entry is set before each switch.
vcpi_switch:
vcpi_cr3:       dd 0              ; physical address of the page directory
vcpi_gdtr:      dd 0              ; linear address of gdtr
vcpi_idtr:      dd 0              ; linear address of pm_idtr
                dw 0              ; no local descriptor table
                dw SEL_TSS
vcpi_eip:       dd 0
vcpi_cs:        dw 0
vcpi_switch_linear: dd 0

        align 8
gdt:    dq 0
        dw 0xFFFF, 0, 0x9A00, 0x00CF   ; SEL_CODE32: base and limit (the image, in pages) set at run time, 32-bit
        dw 0xFFFF, 0, 0x9200, 0x00CF   ; SEL_DATA32
        dw 0xFFFF, 0, 0x9A00, 0x0000   ; SEL_CODE16: 64 KB, 16-bit
        dw 0xFFFF, 0, 0x9200, 0x0000   ; SEL_DATA16
        dw 0xFFFF, 0, 0x9200, 0x00CF   ; SEL_FLAT: base 0, 4 GB
        dw TSS_SIZE - 1, 0, 0x8900, 0  ; SEL_TSS: the task a VCPI switch loads
        dw 0xFFFF, 0, 0x9200, 0x0040   ; SEL_STUB_STACK: 32-bit stack, based at the stub
        times 3 dq 0                   ; SEL_VCPI: the server's three descriptors
gdt_end:
gdtr:   dw gdt_end - gdt - 1
        dd 0                           ; linear address of gdt, set at run time
pm_idtr: dw PM_GATE_COUNT * 8 - 1      ; the image's table: exceptions, IRQ 0-7 and 8-15
        dd 0
rm_idtr: dw 0x3FF                      ; the real-mode vector table at 0
        dd 0

        align 4
regs:   times REG_SIZE db 0            ; register block of a real-mode call
tss:    times TSS_SIZE db 0            ; unused but for the VCPI switch's task register
; The stack of the VCPI switch down: below the first megabyte, as the
; server requires, holding the real-mode registers it loads.
vcpi_stack:     times 64 db 0
vcpi_stack_top:

msg_cpu:   db 'This program needs a 386 or later processor.', 13, 10, '$'
msg_v86:   db 'This program cannot run in virtual 8086 mode (remove EMM386 or similar).', 13, 10, '$'
msg_xms:   db 'This program needs an XMS driver (HIMEM.SYS).', 13, 10, '$'
msg_mem:   db 'Not enough extended memory.', 13, 10, '$'
msg_a20:   db 'The A20 line could not be enabled.', 13, 10, '$'
msg_image: db 'The program file is damaged.', 13, 10, '$'

; Sets the base of the descriptor at DI (offset in gdt) to EAX.
set_base:
        mov [gdt + di + 2], ax
        shr eax, 16
        mov [gdt + di + 4], al
        mov [gdt + di + 7], ah
        ret

fail:   ; DX = message; ends with exit code 1
        mov ah, 0x09
        int 0x21
        call free_memory
        mov ax, 0x4C01
        int 0x21

; Undoes step 2: the local disable of A20 (XMS counts the enables and
; turns A20 off at the last disable, if it was off before), then the block;
; or the server's pages, each present entry of their table given back.
free_memory:
        cmp byte [a20_enabled], 0
        je .a20_done
        mov ah, 0x06                   ; local disable A20
        call far [xms_entry]
        mov byte [a20_enabled], 0
.a20_done:
        cmp byte [xms_taken], 0
        je .done
        mov ah, 0x0D                   ; unlock
        mov dx, [xms_handle]
        call far [xms_entry]
        mov ah, 0x0A                   ; free
        mov dx, [xms_handle]
        call far [xms_entry]
        mov byte [xms_taken], 0
.done:  cmp word [page_table_seg], 0
        je .pages_done
        call free_server_pages         ; (386 code, past the processor check)
.pages_done:
        ret

ctrl_break:                            ; Ctrl-C and Ctrl-Break are keys here, not an abort
        iret

; A critical error (a write-protected or missing disk, a read fault) fails
; the DOS call that met it, which the program then reports as an I/O error
; and ends cleanly; DOS's own handler would ask "Abort, Retry, Fail?" over
; the graphics screen, and its Abort would leave extended memory taken and
; A20 on. The error's code (DI: 0 write-protected, 2 drive not ready...)
; goes into the register block of the call for the program to report.
; Where DOS does not allow Fail (AH), the call is ignored if that is
; allowed: it then returns as if done, and the program, seeing the code,
; takes it as failed all the same. Where neither is allowed, DOS is told
; to abort: it ends the program itself, and the PSP's terminate address,
; turned to critical_abort first, brings it back here to undo the start-up
; before DOS goes on. DOS restores the previous handler from the PSP when
; the program ends.
critical_error:
        mov [cs:regs + REG_CRITICAL], di
        or word [cs:regs + REG_CRITICAL], CRITICAL_SEEN
        mov al, CRITICAL_FAIL
        test ah, CRITICAL_FAIL_ALLOWED
        jnz .answer
        mov al, CRITICAL_IGNORE
        test ah, CRITICAL_IGNORE_ALLOWED
        jnz .answer
        push ds
        push ax
        mov ds, [cs:psp_seg]
        mov ax, [PSP_TERMINATE]
        mov [cs:terminate_to], ax
        mov ax, [PSP_TERMINATE + 2]
        mov [cs:terminate_to + 2], ax
        mov word [PSP_TERMINATE], critical_abort
        mov ax, [cs:base_seg]
        mov [PSP_TERMINATE + 2], ax
        pop ax
        pop ds
        mov al, CRITICAL_ABORT
.answer:
        iret

; DOS has ended the program (its files closed, its memory given back, the
; parent's stack loaded): A20 and extended memory as they were, the video
; mode of the start, then on to where DOS was going. The stub's code and
; data are still in place: nothing has run since that could take the
; memory. A screen still in the start's mode is left alone, with its rows
; (setting the mode again would give 25); from the graphics mode the text
; mode comes back with its rows as vga.cpp's CloseDisplay gives them back
; (the scan lines chosen again, the ROM font of the height recorded).
critical_abort:
        cli
        push cs
        pop ds
        sti
        call free_memory
        mov ah, 0x0F
        int 0x10
        and al, 0x7F                   ; (bit 7: the screen was not cleared)
        cmp al, [video_mode]
        je .same_mode
        mov al, [video_mode]
        cmp al, 3                      ; the colour text modes 0-3 and 7
        jbe .text
        cmp al, 7
        je .text
        xor ah, ah                     ; a graphics mode: the mode alone
        int 0x10
        jmp .same_mode
.text:  mov al, SCAN_LINES_350
        test byte [text_flags], FLAG_200_LINES
        jz .not_200
        mov al, SCAN_LINES_200
.not_200:
        test byte [text_flags], FLAG_400_LINES
        jz .select
        mov al, SCAN_LINES_400
.select:
        mov ah, VIDEO_SELECT_LINES
        mov bl, SELECT_SCAN_LINES
        int 0x10
        xor ah, ah
        mov al, [video_mode]
        int 0x10
        xor ax, ax
        mov es, ax
        mov ax, ROM_FONT_8X8
        mov bl, [text_height]
        cmp bl, 8
        je .font
        mov ax, ROM_FONT_8X14
        cmp bl, 14
        je .font
        mov ax, ROM_FONT_8X16
        cmp bl, 16
        jne .same_mode
.font:  mov bl, [es:BIOS_ROWS_LESS_ONE]
        cmp bl, [text_rows]
        je .same_mode
        xor bl, bl
        int 0x10
.same_mode:
        jmp far [cs:terminate_to]

; ---- Start-up.
; Up to the 386 check, 8086 instructions only (no push of an immediate,
; no shift by a count), so that an 8086 reaches the message.
start:
        mov ax, cs
        sub ax, HEADER_PARAS
        push ax
        mov bx, .normal
        push bx
        retf
.normal:
        mov ds, ax
        mov [base_seg], ax
        mov [psp_seg], es
        cld

        ; 1. A 386: the 8086 keeps flags bits 12-15 set, the 286 in real
        ; mode clear. The trial values of IOPL and NT go again with the
        ; flags as they were.
        pushf
        pushf
        pop ax
        and ax, 0x0FFF
        push ax
        popf
        pushf
        pop ax
        and ax, 0xF000
        cmp ax, 0xF000
        je .no386
        or ax, 0x7000
        push ax
        popf
        pushf
        pop ax
        test ax, 0x7000
        jnz .is386
.no386: popf
        mov dx, msg_cpu
        jmp fail
.is386: popf
        smsw ax
        test al, 1
        jz .real
        call vcpi_detect
        jnc .real
        mov dx, msg_v86
        jmp fail
.real:
        ; The image must be ours.
        cmp dword [image + HDR_MAGIC], IMAGE_MAGIC
        je .image_ok
        mov dx, msg_image
        jmp fail
.image_ok:
        ; 2. Extended memory through XMS; without a driver, under a VCPI
        ; server, its pages (taken with the page tables, below).
        mov ax, 0x4300
        int 0x2F
        cmp al, 0x80
        je .has_xms
        cmp byte [vcpi_mode], 0
        jne .server_pages
        mov dx, msg_xms
        jmp fail
.server_pages:
        mov eax, [image + HDR_TOTAL_SIZE]
        add eax, PAGE_SIZE - 1
        shr eax, 12
        mov [page_count], ax
        shl ax, 2
        mov [image + HDR_XMS_KB], ax
        mov ax, VCPI_FREE_PAGES
        int 0x67
        test ah, ah
        jnz .few_pages
        movzx eax, word [page_count]
        cmp edx, eax
        jae .enough_pages
.few_pages:
        mov dx, msg_mem
        jmp fail
.enough_pages:
        mov byte [vcpi_pages], 1
        mov dword [image_base], VCPI_IMAGE_LINEAR
        jmp .addresses
.has_xms:
        mov ax, 0x4310
        int 0x2F
        mov [xms_entry], bx
        mov [xms_entry + 2], es
        mov eax, [image + HDR_TOTAL_SIZE]
        add eax, IMAGE_ALIGN + 1023
        shr eax, 10
        mov [image + HDR_XMS_KB], ax
        mov dx, ax
        mov ah, 0x09                   ; allocate DX kilobytes
        call far [xms_entry]
        cmp ax, 1
        je .allocated
        mov dx, msg_mem
        jmp fail
.allocated:
        mov [xms_handle], dx
        mov ah, 0x0C                   ; lock: DX:BX = linear address
        call far [xms_entry]
        cmp ax, 1
        je .locked
        mov ah, 0x0A
        mov dx, [xms_handle]
        call far [xms_entry]
        mov dx, msg_mem
        jmp fail
.locked:
        mov byte [xms_taken], 1
        shl edx, 16
        mov dx, bx
        mov ecx, edx
        add edx, IMAGE_ALIGN - 1
        and edx, ~(IMAGE_ALIGN - 1)
        mov [image_base], edx
        sub edx, ecx
        mov [move_offset], edx
        mov ah, 0x05                   ; local enable A20
        call far [xms_entry]
        cmp ax, 1
        je .a20
        mov dx, msg_a20
        jmp fail
.a20:   mov byte [a20_enabled], 1
.addresses:
        ; 3. Addresses now known.
        movzx ebx, word [base_seg]
        shl ebx, 4                     ; EBX = linear address of the stub
        mov eax, [image_base]
        mov [image + HDR_IMAGE_BASE], eax
        mov [image + HDR_STUB_LINEAR], ebx
        lea eax, [ebx + regs]
        sub eax, [image_base]
        mov [image + HDR_REGS], eax
        ; The transfer buffer and the real-mode stack take the place of
        ; the image's copy (used only once it is in extended memory). The
        ; buffer does not cross a 64 KB boundary, which the floppy's DMA
        ; cannot, and DOS reads and writes it directly: it starts at the
        ; image, or at the next boundary.
        mov ax, [base_seg]
        add ax, (image - $$) / 16
        mov dx, ax
        add dx, TRANSFER_SIZE / 16 - 1
        xor dx, ax
        test dx, ~(DMA_PAGE_PARAS - 1)
        jz .within
        add ax, DMA_PAGE_PARAS - 1
        and ax, ~(DMA_PAGE_PARAS - 1)
.within:
        mov [transfer_seg], ax
        mov [image + HDR_TRANSFER_SEG], ax
        mov word [image + HDR_TRANSFER_LEN], TRANSFER_SIZE
        movzx eax, ax
        shl eax, 4
        sub eax, [image_base]
        mov [image + HDR_TRANSFER], eax
        mov ax, [transfer_seg]
        add ax, TRANSFER_SIZE / 16
        mov [stack_seg], ax
        mov ax, [base_seg]
        mov [real_seg], ax
        mov ax, [psp_seg]
        mov [image + HDR_PSP_SEG], ax
        mov dword [image + HDR_SWITCH], down_from_image
        mov word [image + HDR_SWITCH + 4], SEL_CODE16

        mov eax, [image + HDR_RESUME]
        mov [resume_ptr], eax
        mov eax, [image + HDR_ENTRY]
        mov [entry_ptr], eax
        mov eax, [image + HDR_STACK_TOP]
        mov [stack_top], eax
        mov ax, [base_seg]
        mov [move_source + 2], ax
        mov word [move_source], image
        mov eax, [image + HDR_LOAD_SIZE]
        mov [move_length], eax
        mov ax, [xms_handle]
        mov [move_handle], ax
        mov eax, [image + HDR_TOTAL_SIZE]
        sub eax, [image + HDR_ZERO_START]
        shr eax, 2
        mov [zero_dwords], eax
        mov eax, [image + HDR_ZERO_START]
        mov [zero_start], eax

        mov eax, [image_base]
        mov di, SEL_CODE32
        call set_base
        ; The code segment ends with the image (in pages): a jump out of it
        ; faults at once. The data segments keep all 4 GB, which their
        ; wrap-around to video memory and the BIOS data area needs.
        mov eax, [image + HDR_TOTAL_SIZE]
        add eax, PAGE_SIZE - 1
        shr eax, 12
        dec eax
        mov [gdt + SEL_CODE32], ax
        shr eax, 16
        and byte [gdt + SEL_CODE32 + 6], 0xF0
        or [gdt + SEL_CODE32 + 6], al
        mov eax, [image_base]
        mov di, SEL_DATA32
        call set_base
        mov eax, ebx
        mov di, SEL_CODE16
        call set_base
        mov eax, ebx
        mov di, SEL_DATA16
        call set_base
        lea eax, [ebx + gdt]
        mov [gdtr + 2], eax
        mov eax, [image_base]
        add eax, [image + HDR_IDT]
        mov [pm_idtr + 2], eax
        cmp byte [vcpi_mode], 0
        je .no_vcpi
        lea eax, [ebx + tss]
        mov di, SEL_TSS
        call set_base
        mov eax, ebx
        mov di, SEL_STUB_STACK
        call set_base
        lea eax, [ebx + gdtr]
        mov [vcpi_gdtr], eax
        lea eax, [ebx + pm_idtr]
        mov [vcpi_idtr], eax
        lea eax, [ebx + vcpi_switch]
        mov [vcpi_switch_linear], eax
        cmp dword [image + HDR_TOTAL_SIZE], IMAGE_MAPPED_MAX - IMAGE_ALIGN
        ja .no_tables
        call vcpi_tables
        jnc .no_vcpi
.no_tables:
        mov dx, msg_mem
        jmp fail
.no_vcpi:

        mov ax, 0x2523                 ; Ctrl-C handler
        mov dx, ctrl_break
        int 0x21
        mov ah, 0x0F                   ; the video mode, for an aborted end
        int 0x10
        and al, 0x7F
        mov [video_mode], al
        push es
        xor ax, ax                     ; and the text screen's shape
        mov es, ax
        mov al, [es:BIOS_ROWS_LESS_ONE]
        mov [text_rows], al
        mov al, [es:BIOS_CHARACTER_HEIGHT]
        mov [text_height], al
        mov al, [es:BIOS_VGA_FLAGS]
        mov [text_flags], al
        pop es
        mov ax, 0x2524                 ; critical error handler
        mov dx, critical_error
        int 0x21

        ; 4. The image up into its block (XMS move), the real-mode stack
        ; in place of the image's copy, the rest of the copy back to DOS;
        ; then up, zero the data, enter.
        cmp byte [vcpi_pages], 0
        jne .copy
        mov si, xms_move
        mov ah, 0x0B
        call far [xms_entry]
        cmp ax, 1
        je .moved
        mov dx, msg_mem
        jmp fail
        ; The server's pages are reached in protected mode only: up
        ; through the server, the copy, and down again to go on here.
.copy:  cli
        mov dword [vcpi_eip], .copy_up
        mov word [vcpi_cs], SEL_CODE16
        mov dword [vcpi_down_eip], .moved
        jmp vcpi_up
.copy_up:                              ; (no stack until vcpi_down sets one)
        mov ax, SEL_FLAT
        mov ds, ax
        mov es, ax
        movzx esi, word [cs:base_seg]
        shl esi, 4
        add esi, image
        mov edi, [cs:image_base]
        mov ecx, [cs:move_length]
        shr ecx, 2
        cld
        a32 rep movsd
        jmp vcpi_down
.moved: cli
        mov dword [vcpi_down_eip], in_real_mode
        mov ss, [stack_seg]
        mov sp, RM_STACK_SIZE
        sti
        mov es, [psp_seg]
        mov bx, [stack_seg]
        add bx, RM_STACK_SIZE / 16
        sub bx, [psp_seg]
        mov ah, 0x4A                   ; resize the program's block
        int 0x21
        cli
        cmp byte [vcpi_mode], 0
        je .switch
        mov dword [vcpi_eip], .protected
        mov word [vcpi_cs], SEL_CODE16
        jmp vcpi_up
.switch:
        NMI_OFF                        ; until the image has loaded its table
        lgdt [gdtr]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp SEL_CODE16:.protected
.protected:
        mov ax, SEL_FLAT
        mov ds, ax
        mov es, ax
        mov edi, [cs:image_base]
        add edi, [cs:zero_start]
        mov ecx, [cs:zero_dwords]
        xor eax, eax
        a32 rep stosd
        mov ax, SEL_DATA32
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov esp, [cs:stack_top]
        ; The image starts from defined flags: IOPL 0, no nested task
        ; (whatever DOS left: DOSBox starts programs with both set),
        ; interrupts off until its table is loaded.
        push dword FLAGS_RESERVED
        popfd
        jmp dword far [cs:entry_ptr]

; ---- VCPI: detection, page tables, the switch up.
; In virtual 8086 mode: CF clear and vcpi_mode set when a VCPI server
; answers and leaves the interrupt controllers where the image expects
; them. INT 67h is only called when a handler is there (a null vector
; would crash).
vcpi_detect:
        push es
        xor ax, ax
        mov es, ax
        mov ax, [es:0x67 * 4]
        or ax, [es:0x67 * 4 + 2]
        pop es
        jz .none
        mov ax, VCPI_DETECT
        int 0x67
        test ah, ah
        jnz .none
        mov ax, VCPI_PIC
        int 0x67
        test ah, ah
        jnz .none
        cmp bx, MASTER_BASE
        jne .none
        cmp cx, SLAVE_BASE
        jne .none
        mov byte [vcpi_mode], 1
        clc
        ret
.none:  stc
        ret

; The page tables of the VCPI switch, in conventional memory that DOS
; gives back at the exit: the directory; table 0 (the first megabyte as the
; server maps it, the rest of the first 4 MB at their physical addresses)
; and the tables of the image's block, mapped at its physical address.
; CF set when memory or the server fails.
vcpi_tables:
        mov ah, 0x48
        mov bx, PAGING_PARAS
        int 0x21
        jc .failed
        add ax, PAGE_PARAS - 1
        and ax, ~(PAGE_PARAS - 1)
        mov es, ax                     ; ES = the directory, tables above it
        xor di, di
        xor eax, eax
        mov cx, (1 + PAGE_TABLES) * PAGE_SIZE / 4
        push es
.clear: stosd                          ; (64 KB wrap: 16 KB fits in a segment)
        loop .clear
        pop es
        ; Table 0 from the server; its descriptors into the GDT.
        push es
        mov ax, es
        add ax, PAGE_PARAS
        mov es, ax
        xor di, di
        mov si, gdt + SEL_VCPI
        mov ax, VCPI_INTERFACE
        int 0x67
        test ah, ah
        jnz .failed_pop
        mov [vcpi_entry], ebx
        ; The rest of table 0: the linear address as the physical one.
        and di, 0x0FFC
        jz .table0_done                ; the server filled it all
.table0:
        movzx eax, di
        shl eax, 10                    ; entry offset / 4 * 4096
        or al, PAGE_PRESENT_RW
        mov [es:di], eax
        add di, 4
        cmp di, PAGE_SIZE
        jb .table0
.table0_done:
        pop es
        ; The directory's entry for table 0.
        mov ax, es
        add ax, PAGE_PARAS
        call vcpi_physical
        jc .failed
        or al, PAGE_DIR_ENTRY
        mov [es:0], eax
        ; The image's block: each 4 MB region it touches gets a table (region
        ; 0 has table 0 already).
        mov eax, [image_base]
        shr eax, REGION_SHIFT
        mov [vcpi_region], ax
        mov word [vcpi_table_seg], es
        add word [vcpi_table_seg], 2 * PAGE_PARAS
.region:
        mov eax, [image_base]
        add eax, [image + HDR_TOTAL_SIZE]
        dec eax
        shr eax, REGION_SHIFT
        cmp [vcpi_region], ax
        ja .regions_done
        movzx ebx, word [vcpi_region]
        test bx, bx
        jz .next_region
        mov ax, [vcpi_table_seg]
        push es
        mov es, ax
        xor di, di
        cmp byte [vcpi_pages], 0
        jne .server_pages
        mov eax, ebx
        shl eax, REGION_SHIFT
        or al, PAGE_PRESENT_RW
.fill:  mov [es:di], eax
        add eax, PAGE_SIZE
        add di, 4
        cmp di, PAGE_SIZE
        jb .fill
        jmp .filled
        ; The image's pages from the server, one by one; the table is
        ; known first, so that a failure gives back those already taken.
.server_pages:
        mov [page_table_seg], es
        mov cx, [page_count]
.take:  push cx
        mov ax, VCPI_ALLOCATE_PAGE
        int 0x67
        pop cx
        test ah, ah
        jnz .failed_pop
        and dx, ~(PAGE_SIZE - 1)
        or dl, PAGE_PRESENT_RW
        mov [es:di], edx
        add di, 4
        loop .take
.filled:
        pop es
        mov ax, [vcpi_table_seg]
        call vcpi_physical
        jc .failed
        or al, PAGE_PRESENT_RW
        mov [es:ebx * 4], eax
        add word [vcpi_table_seg], PAGE_PARAS
.next_region:
        inc word [vcpi_region]
        jmp .region
.regions_done:
        mov ax, es
        call vcpi_physical
        jc .failed
        mov [vcpi_cr3], eax
        clc
        ret
.failed_pop:
        pop es
.failed:
        stc
        ret
vcpi_region:    dw 0
vcpi_table_seg: dw 0

; Gives the server's pages of the image back (free_memory): each present
; entry of their table, which is left empty.
free_server_pages:
        push es
        mov es, [page_table_seg]
        xor di, di
.page:  mov edx, [es:di]
        test dl, PAGE_PRESENT
        jz .next_page
        and dx, ~(PAGE_SIZE - 1)
        mov ax, VCPI_FREE_PAGE
        int 0x67
        mov dword [es:di], 0
.next_page:
        add di, 4
        cmp di, PAGE_SIZE
        jb .page
        pop es
        mov word [page_table_seg], 0
        ret

; EAX = the physical address of the page at segment AX (page aligned).
vcpi_physical:
        push edx
        push cx
        shr ax, PAGE_PARAS_SHIFT
        mov cx, ax
        mov ax, VCPI_PHYSICAL
        int 0x67
        test ah, ah
        jnz .bad
        mov eax, edx
        and ax, ~(PAGE_SIZE - 1)
        pop cx
        pop edx
        clc
        ret
.bad:   pop cx
        pop edx
        stc
        ret

; Switches up through the server, to vcpi_cs:vcpi_eip, interrupts off.
; The task register's descriptor is marked available again first: the
; previous switch up left it busy, and loading a busy task faults.
vcpi_up:
        and byte [gdt + SEL_TSS + 5], ~TSS_BUSY
        mov esi, [vcpi_switch_linear]
        mov ax, VCPI_SWITCH
        int 0x67
        ; (does not come back)

; ---- A real-mode call. The image jumps here (SEL_CODE16) with interrupts
; off after filling the register block; the stub switches to real mode,
; calls the interrupt with interrupts on, stores the registers back and
; returns to the image's resume point.
down_from_image:
        cmp byte [cs:vcpi_mode], 0
        jne vcpi_down
        mov ax, SEL_DATA16
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        NMI_OFF                        ; until the real-mode table is loaded
        mov eax, cr0
        and al, 0xFE
        mov cr0, eax
        db 0xEA                        ; jmp far real_seg:in_real_mode
        dw in_real_mode
real_seg: dw 0
in_real_mode:
        mov ax, cs
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, [stack_seg]
        mov esp, RM_STACK_SIZE         ; (the upper half cleared: real mode would keep it)
        cmp byte [vcpi_mode], 0
        jne .idt_done                  ; the server restored DOS's own
        lidt [rm_idtr]
        NMI_ON
.idt_done:
        sti
        cmp byte [regs + REG_REQUEST], REQUEST_EXIT
        je exit_to_dos
        xor ax, ax
        mov es, ax
        movzx bx, byte [regs + REG_VECTOR]
        shl bx, 2
        mov eax, [es:bx]
        mov [int_target], eax
        mov es, [regs + REG_ES]
        mov eax, [regs + REG_EAX]
        mov ebx, [regs + REG_EBX]
        mov ecx, [regs + REG_ECX]
        mov edx, [regs + REG_EDX]
        mov esi, [regs + REG_ESI]
        mov edi, [regs + REG_EDI]
        mov ebp, [regs + REG_EBP]
        push word [regs + REG_DS]
        pop ds
        pushf                          ; as INT does: the flags with IF on pushed,
        cli                            ; the handler entered with it off
        call far [cs:int_target]
        mov [cs:regs + REG_EAX], eax
        mov [cs:regs + REG_EBX], ebx
        mov [cs:regs + REG_ECX], ecx
        mov [cs:regs + REG_EDX], edx
        mov [cs:regs + REG_ESI], esi
        mov [cs:regs + REG_EDI], edi
        mov [cs:regs + REG_EBP], ebp
        mov [cs:regs + REG_DS], ds
        mov [cs:regs + REG_ES], es
        pushf
        pop word [cs:regs + REG_FLAGS]
        cli
        mov ax, cs
        mov ds, ax
        cmp byte [vcpi_mode], 0
        je .switch_up
        mov eax, [resume_ptr]
        mov [vcpi_eip], eax
        mov word [vcpi_cs], SEL_CODE32
        jmp vcpi_up
.switch_up:
        NMI_OFF                        ; until pm_resume, in protected mode
        lgdt [gdtr]
        lidt [pm_idtr]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp dword far [cs:resume_ptr]
; The switch down through the server: it loads the real-mode registers of
; the frame on a stack below the first megabyte and continues at
; in_real_mode in virtual 8086 mode, interrupts off.
vcpi_down:
        mov ax, SEL_FLAT
        mov ds, ax
        mov ax, SEL_STUB_STACK
        mov ss, ax
        mov esp, vcpi_stack_top
        movzx eax, word [cs:base_seg]
        movzx edx, word [cs:stack_seg]
        push eax                       ; GS
        push eax                       ; FS
        push eax                       ; DS
        push eax                       ; ES
        push edx                       ; SS
        push dword RM_STACK_SIZE       ; ESP
        push dword 0                   ; (EFLAGS: the server's)
        push eax                       ; CS
        push dword [cs:vcpi_down_eip]  ; EIP
        mov ax, VCPI_SWITCH
        o32 call far [cs:vcpi_entry]
exit_to_dos:
        call free_memory
        mov al, [regs + REG_EAX]
        mov ah, 0x4C
        int 0x21

        align 16
image:
        incbin IMAGE
        ; At least the transfer buffer and the real-mode stack (a small
        ; image is padded).
        times (OVERLAY_SIZE - ($ - image)) * (OVERLAY_SIZE > ($ - image)) db 0
        align 16, db 0
file_end:
