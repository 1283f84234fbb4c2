; DOSSTATE.COM: the state of the DOS machine that a program must leave as
; it found it, for the tests to compare before and after KALTO.EXE.
;
;   DOSSTATE I   installs a resident counter of INT 1Ch calls (the BIOS
;                timer's hook for resident programs) and stays resident;
;   DOSSTATE W   stays resident as a write-protected disk: a write to a
;                file handle (5 and above) meets a critical error, as DOS
;                reports one: INT 24h with "write-protected" (DI 0), and on
;                Fail the call fails with error 53h;
;   DOSSTATE V   the same, but DOS allows only Ignore (and Retry), as for
;                some calls: on Ignore the write returns as if done;
;   DOSSTATE A   the same, but DOS allows only Abort (and Retry): on Abort
;                the program is ended, as DOS ends it, through its PSP's
;                terminate address;
;   DOSSTATE L   sets the text screen to 50 rows (the ROM's 8x8 font in
;                400 scan lines), DOSSTATE M to 43 (8x8 in 350), DOSSTATE T
;                to 28 (8x14 in 400), as a user's MODE command would, for a
;                program to keep;
;   DOSSTATE E   plays a 386 without a coprocessor: sets CR0's EM bit, so
;                that every x87 instruction faults (#NM) until it is cleared
;                or the machine restarts;
;   DOSSTATE R   stays resident as a multitasker's release of the time
;                slice: INT 2Fh AX=1680h answers AL 0 and is counted;
;   DOSSTATE N   counts INT 2Fh AX=1680h and passes it on, so that the
;                machine's own answer (or none) stands;
;   DOSSTATE X   stays resident as a machine without an XMS driver: INT 2Fh
;                AX=4300h answers none (the driver stays, unseen); the
;                letters R, N and X combine in one resident hook ("DOSSTATE
;                XN");
;   DOSSTATE G   stays resident as a VCPI server short of pages: INT 67h
;                DE03h answers SCARCE_PAGES free;
;   DOSSTATE F   stays resident as a VCPI server that runs out of pages
;                while they are taken: DE04h fails (AH 88h) once it has
;                given SCARCE_PAGES;
;   DOSSTATE K   waits for the timer's second tick from now, so that
;                records around a program that ends at once have ticks
;                between them;
;   DOSSTATE     writes to standard output, one item a line:
;                  a20 ON|OFF           (XMS query, function 07h)
;                  pic MM SS            (master and slave interrupt masks)
;                  mode MM              (the BIOS video mode)
;                  text RR HHHH FF      (the text screen's rows less one,
;                                        character height, VGA flags' scan-line
;                                        bits 90h: BIOS data at 0484h, 0485h, 0489h)
;                  memory PPPP          (largest free conventional block, paragraphs)
;                  xms LLLL TTTT        (largest free and total free extended memory, KB)
;                  vectors ...          (the 256 real-mode vectors, 16 a line)
;                  ticks TTTTTTTT count CCCCCCCC
;                                       (the BIOS tick count, and the resident
;                                        counter's INT 1Ch calls; 0 without it)
;                  vcpi PPPPPPPP        (free VCPI pages, INT 67h DE03h, where a
;                                        VCPI server answers)
;                  releases RRRRRRRR    (the INT 2Fh AX=1680h calls that R or N
;                                        counted; 0 without them)
;
; Assembled with nasm -f bin.

        bits 16
        org 0x100

        jmp start

; ---- The resident part: the signature, the count, the hook.
signature:      db 'K5TICK'
SIGNATURE_LENGTH equ $ - signature
count:          dd 0
previous:       dd 0                  ; the INT 1Ch handler before ours
tick_hook:
        add word [cs:count], 1
        adc word [cs:count + 2], 0
        jmp far [cs:previous]

dos_previous:   dd 0                  ; the INT 21h handler before ours
FIRST_FILE_HANDLE equ 5               ; 0-4 are the standard devices
CRITICAL_WRITE_DATA equ 0x3F          ; AH of INT 24h: a write, data area, fail/retry/ignore allowed
CRITICAL_NO_FAIL equ 0x37             ; the same without Fail
CRITICAL_ABORT_ONLY equ 0x17          ; the same with Retry and Abort only
CRITICAL_ABORT  equ 2
CRITICAL_FAIL   equ 3
CRITICAL_FAIL_ALLOWED equ 0x08        ; AH of INT 24h
CRITICAL_IGNORE_ALLOWED equ 0x20
critical_allowed: db CRITICAL_WRITE_DATA
CRITICAL_DRIVE_C equ 2
CRITICAL_WRITE_PROTECTED equ 0        ; DI of INT 24h
CRITICAL_IGNORE equ 0
CRITICAL_RETRY equ 1
ERROR_FAILED_CRITICAL equ 0x53
dos_hook:
        cmp ah, 0x40
        jne .pass
        cmp bx, FIRST_FILE_HANDLE
        jae .protected
.pass:  jmp far [cs:dos_previous]
.protected:
        push di
        push ax
.retry: mov ah, [cs:critical_allowed]
        mov al, CRITICAL_DRIVE_C
        mov di, CRITICAL_WRITE_PROTECTED
        int 0x24
        cmp al, CRITICAL_RETRY
        je .retry
        ; An answer DOS does not allow becomes Abort (Ignore becomes Fail
        ; where that is allowed), as DOS 3.3 and later do.
        cmp al, CRITICAL_IGNORE
        jne .not_ignore
        test byte [cs:critical_allowed], CRITICAL_IGNORE_ALLOWED
        jnz .answered
        mov al, CRITICAL_FAIL
.not_ignore:
        cmp al, CRITICAL_FAIL
        jne .answered
        test byte [cs:critical_allowed], CRITICAL_FAIL_ALLOWED
        jnz .answered
        mov al, CRITICAL_ABORT
.answered:
        cmp al, CRITICAL_ABORT
        je .abort
        cmp al, CRITICAL_IGNORE
        pop ax
        pop di
        je .ignored
        mov ax, ERROR_FAILED_CRITICAL   ; Fail (and Abort, not simulated)
        sti
        stc
        retf 2
.ignored:
        mov ax, cx
        sti
        clc
        retf 2
.abort: mov ax, 0x4C00                ; as DOS ends a program on Abort
        int 0x21

; The multiplex hook of R, N and X (INT 2Fh), found by its signature.
RELEASE_TIME_SLICE equ 0x1680
XMS_INSTALLED   equ 0x4300
MULTIPLEX_ANSWER_RELEASE equ 1        ; R
MULTIPLEX_COUNT_RELEASE equ 2         ; N (R counts too)
MULTIPLEX_HIDE_XMS equ 4              ; X
multiplex_signature: db 'K5MUXH'
MULTIPLEX_SIGNATURE_LENGTH equ $ - multiplex_signature
release_count:  dd 0
multiplex_previous: dd 0
multiplex_roles: db 0
multiplex_hook:
        cmp ax, RELEASE_TIME_SLICE
        jne .xms
        test byte [cs:multiplex_roles], MULTIPLEX_ANSWER_RELEASE | MULTIPLEX_COUNT_RELEASE
        jz .pass
        add word [cs:release_count], 1
        adc word [cs:release_count + 2], 0
        test byte [cs:multiplex_roles], MULTIPLEX_ANSWER_RELEASE
        jz .pass
        xor al, al
        iret
.xms:   cmp ax, XMS_INSTALLED
        jne .pass
        test byte [cs:multiplex_roles], MULTIPLEX_HIDE_XMS
        jz .pass
        xor al, al                    ; not 80h: no driver
        iret
.pass:  jmp far [cs:multiplex_previous]

; The VCPI hook of G and F (INT 67h), in front of the server.
VCPI_FREE_PAGES equ 0xDE03
VCPI_ALLOCATE_PAGE equ 0xDE04
VCPI_OUT_OF_PAGES equ 0x88            ; AH: no more memory
SCARCE_PAGES    equ 200
VCPI_FEW_FREE   equ 1                 ; G
VCPI_RUNS_OUT   equ 2                 ; F
vcpi_previous:  dd 0
vcpi_role:      db 0
pages_given:    dw 0
vcpi_hook:
        cmp ax, VCPI_FREE_PAGES
        jne .allocate
        cmp byte [cs:vcpi_role], VCPI_FEW_FREE
        jne .pass
        mov edx, SCARCE_PAGES
        xor ah, ah
        iret
.allocate:
        cmp ax, VCPI_ALLOCATE_PAGE
        jne .pass
        cmp byte [cs:vcpi_role], VCPI_RUNS_OUT
        jne .pass
        cmp word [cs:pages_given], SCARCE_PAGES
        jae .out
        inc word [cs:pages_given]
.pass:  jmp far [cs:vcpi_previous]
.out:   mov ah, VCPI_OUT_OF_PAGES
        iret
resident_end:
MULTIPLEX_FROM_SIGNATURE equ multiplex_hook - multiplex_signature
RELEASES_FROM_SIGNATURE equ release_count - multiplex_signature
; The hook's offset from the signature: a reader finds the signature at
; (vector offset - HOOK_FROM_SIGNATURE).
HOOK_FROM_SIGNATURE equ tick_hook - signature
COUNT_FROM_SIGNATURE equ count - signature

; ---- The transient part.
hex_digits:     db '0123456789ABCDEF'
line:           times 200 db 0
xms_entry:      dd 0

start:
        cld
        ; "I" on the command line (PSP offset 80h: length, then the text).
        mov si, 0x81
        movzx cx, byte [0x80]
.scan:  jcxz .report
        lodsb
        dec cx
        or al, 0x20
        mov ah, MULTIPLEX_ANSWER_RELEASE
        cmp al, 'r'
        je .multiplex_role
        mov ah, MULTIPLEX_COUNT_RELEASE
        cmp al, 'n'
        je .multiplex_role
        mov ah, MULTIPLEX_HIDE_XMS
        cmp al, 'x'
        je .multiplex_role
        cmp al, 'k'
        je two_ticks
        mov byte [vcpi_role], VCPI_FEW_FREE
        cmp al, 'g'
        je install_vcpi
        mov byte [vcpi_role], VCPI_RUNS_OUT
        cmp al, 'f'
        je install_vcpi
        jmp .not_multiplex
.multiplex_role:
        or [multiplex_roles], ah
        jmp .scan
.not_multiplex:
        mov byte [critical_allowed], CRITICAL_WRITE_DATA
        cmp al, 'w'
        je protect
        mov byte [critical_allowed], CRITICAL_NO_FAIL
        cmp al, 'v'
        je protect
        mov byte [critical_allowed], CRITICAL_ABORT_ONLY
        cmp al, 'a'
        je protect
        cmp al, 'l'
        je rows_50
        cmp al, 'm'
        je rows_43
        cmp al, 't'
        je rows_28
        cmp al, 'e'
        je no_coprocessor
        cmp al, 'i'
        jne .scan
        jmp install
.report:
        cmp byte [multiplex_roles], 0
        jne install_multiplex
        jmp report

TICKS_WAITED    equ 2
two_ticks:
        xor ax, ax
        mov es, ax
        mov cx, TICKS_WAITED
.tick:  mov ax, [es:0x46C]
.same:  sti
        hlt
        cmp ax, [es:0x46C]
        je .same
        loop .tick
        mov ax, 0x4C00
        int 0x21

install_vcpi:
        mov al, 0x67
        mov dx, vcpi_hook
        mov di, vcpi_previous
        jmp install_hook

install_multiplex:
        mov al, 0x2F
        mov dx, multiplex_hook
        mov di, multiplex_previous
        jmp install_hook

install:
        mov al, 0x1C
        mov dx, tick_hook
        mov di, previous
        ; falls through

; Sets the hook at DX on vector AL, its previous handler kept in the far
; pointer at DI, and stays resident.
install_hook:
        push ax
        push dx
        mov ah, 0x35
        int 0x21
        mov [di], bx
        mov [di + 2], es
        pop dx
        pop ax
        mov ah, 0x25
        int 0x21
        mov dx, (resident_end - $$ + 0x100 + 15) / 16
        mov ax, 0x3100
        int 0x21

ROM_FONT_8X8    equ 0x1112                ; INT 10h: load the 8x8 font, rows to fit
ROM_FONT_8X14   equ 0x1111                ; the 8x14 font
SELECT_LINES    equ 0x1200                ; INT 10h, BL 30h: AL 1 350 / 2 400 scan lines
SCAN_LINES_350  equ 1
SCAN_LINES_400  equ 2
CR0_EMULATE_X87 equ 0x0004
no_coprocessor:
        mov eax, cr0
        or al, CR0_EMULATE_X87
        mov cr0, eax
        mov ax, 0x4C00
        int 0x21

; AL = the scan lines, DX = the ROM font's function.
rows_28:
        mov al, SCAN_LINES_400
        mov dx, ROM_FONT_8X14
        jmp rows_set
rows_43:
        mov al, SCAN_LINES_350
        mov dx, ROM_FONT_8X8
        jmp rows_set
rows_50:
        mov al, SCAN_LINES_400
        mov dx, ROM_FONT_8X8
rows_set:
        mov ah, SELECT_LINES >> 8
        mov bl, 0x30
        int 0x10
        mov ax, 0x0003                    ; the scan lines take effect with a mode set
        int 0x10
        mov ax, dx
        xor bl, bl
        int 0x10
        mov ax, 0x4C00
        int 0x21

protect:
        mov ax, 0x3521
        int 0x21
        mov [dos_previous], bx
        mov [dos_previous + 2], es
        mov ax, 0x2521
        mov dx, dos_hook
        int 0x21
        mov dx, (resident_end - $$ + 0x100 + 15) / 16
        mov ax, 0x3100
        int 0x21

report:
        ; a20: XMS function 07h, where there is a driver.
        mov di, line
        mov si, text_a20
        call put_text
        mov ax, 0x4300
        int 0x2F
        cmp al, 0x80
        jne .no_xms
        mov ax, 0x4310
        int 0x2F
        mov [xms_entry], bx
        mov [xms_entry + 2], es
        push ds
        pop es
        mov ah, 0x07
        call far [xms_entry]
        mov si, text_off
        cmp ax, 1
        jne .a20_text
        mov si, text_on
.a20_text:
        call put_text
        call end_line
        ; xms: function 08h.
        mov si, text_xms
        call put_text
        mov ah, 0x08
        call far [xms_entry]
        push dx
        call put_hex16
        mov al, ' '
        stosb
        pop ax
        call put_hex16
        call end_line
        jmp .pic
.no_xms:
        push ds
        pop es
        mov si, text_none
        call put_text
        call end_line
.pic:
        mov si, text_pic
        call put_text
        in al, 0x21
        call put_hex8
        mov al, ' '
        stosb
        in al, 0xA1
        call put_hex8
        call end_line

        mov si, text_mode
        call put_text
        mov ah, 0x0F
        int 0x10
        call put_hex8
        call end_line

        mov si, text_text
        call put_text
        xor ax, ax
        mov fs, ax
        mov al, [fs:0x484]
        call put_hex8
        mov al, ' '
        stosb
        mov ax, [fs:0x485]
        call put_hex16
        mov al, ' '
        stosb
        mov al, [fs:0x489]
        and al, 0x90
        call put_hex8
        call end_line

        mov si, text_memory
        call put_text
        mov ah, 0x48
        mov bx, 0xFFFF
        int 0x21                      ; fails, with the largest block in BX
        mov ax, bx
        call put_hex16
        call end_line

        ; The vector table, 16 vectors a line.
        xor bx, bx
.vector_line:
        mov si, text_vectors
        call put_text
        mov ax, bx
        call put_hex8
        mov al, ':'
        stosb
        mov cx, 16
.vector:
        push cx
        mov al, ' '
        stosb
        xor ax, ax
        mov fs, ax
        movzx si, bl
        shl si, 2
        mov ax, [fs:si + 2]
        call put_hex16
        mov al, ':'
        stosb
        mov ax, [fs:si]
        call put_hex16
        inc bx
        pop cx
        loop .vector
        call end_line
        cmp bx, 256
        jb .vector_line

        ; ticks and the resident counter's count.
        mov si, text_ticks
        call put_text
        xor ax, ax
        mov fs, ax
        mov ax, [fs:0x46E]
        call put_hex16
        mov ax, [fs:0x46C]
        call put_hex16
        mov si, text_count
        call put_text
        mov bx, 0x1C * 4
        mov ax, HOOK_FROM_SIGNATURE
        mov si, signature
        mov cx, SIGNATURE_LENGTH
        mov dx, COUNT_FROM_SIGNATURE
        call put_resident_count

        ; vcpi: the free pages, where INT 67h has a handler and DE00h answers.
        xor ax, ax
        mov fs, ax
        mov ax, [fs:0x67 * 4]
        or ax, [fs:0x67 * 4 + 2]
        jz .no_vcpi
        mov ax, 0xDE00
        int 0x67
        test ah, ah
        jnz .no_vcpi
        mov ax, 0xDE03
        int 0x67
        test ah, ah
        jnz .no_vcpi
        mov si, text_vcpi
        call put_text
        push dx
        shr edx, 16
        mov ax, dx
        call put_hex16
        pop ax
        call put_hex16
        call end_line
.no_vcpi:

        ; releases: the multiplex hook's count, found by its signature.
        mov si, text_releases
        call put_text
        mov bx, 0x2F * 4
        mov ax, MULTIPLEX_FROM_SIGNATURE
        mov si, multiplex_signature
        mov cx, MULTIPLEX_SIGNATURE_LENGTH
        mov dx, RELEASES_FROM_SIGNATURE
        call put_resident_count
        mov ax, 0x4C00
        int 0x21

; Appends to the line at DI the 32-bit count that a resident hook of this
; program keeps, or zero where the vector's handler is not that hook, and
; ends the line. FS:BX: the vector; AX: the hook's offset from its
; signature; SI: the signature; CX: its length; DX: the count's offset from
; the signature.
put_resident_count:
        push dx
        les bx, [fs:bx]
        sub bx, ax
        jc .none
        push di
        mov di, bx
        repe cmpsb
        pop di
        jne .none
        pop si
        mov cx, [es:bx + si]
        mov dx, [es:bx + si + 2]
        jmp .put
.none:
        pop si
        xor cx, cx
        xor dx, dx
.put:
        push ds
        pop es
        mov ax, dx
        call put_hex16
        mov ax, cx
        call put_hex16
        jmp end_line

; Appends the zero-terminated text at SI to the line at DI.
put_text:
        lodsb
        or al, al
        jz .done
        stosb
        jmp put_text
.done:  ret

put_hex16:                            ; AX
        push ax
        mov al, ah
        call put_hex8
        pop ax
put_hex8:                             ; AL
        push ax
        shr al, 4
        call .digit
        pop ax
        and al, 0x0F
.digit: push bx
        mov bx, hex_digits
        xlat
        pop bx
        stosb
        ret

; Ends the line with CR LF, writes it to standard output, starts a new one.
end_line:
        push ax
        push bx
        push cx
        push dx
        mov ax, 0x0A0D
        stosw
        mov cx, di
        sub cx, line
        mov dx, line
        mov bx, 1
        mov ah, 0x40
        int 0x21
        mov di, line
        pop dx
        pop cx
        pop bx
        pop ax
        ret

text_a20:     db 'a20 ', 0
text_on:      db 'ON', 0
text_off:     db 'OFF', 0
text_none:    db 'no XMS', 0
text_xms:     db 'xms ', 0
text_pic:     db 'pic ', 0
text_mode:    db 'mode ', 0
text_memory:  db 'memory ', 0
text_text:    db 'text ', 0
text_vectors: db 'vectors ', 0
text_ticks:   db 'ticks ', 0
text_count:   db ' count ', 0
text_vcpi:    db 'vcpi ', 0
text_releases: db 'releases ', 0
