; IRQPROBE.COM: how long another driver's interrupt waits while a program
; runs. A resident handler of the real-time clock's periodic interrupt
; (IRQ 8, 1024 a second) notes the processor's time stamp at every call and
; keeps the longest gap between two calls: with every request served at
; once that is the period (976 microseconds); a request held back (a
; masked IRQ, interrupts off) shows as a longer gap.
;
;   IRQPROBE I   installs the handler, turns the periodic interrupt on and
;                stays resident;
;   IRQPROBE     writes, and starts afresh:
;                  irq CALLS GAP TSC TICKS
;                (hex: the handler's calls, the longest gap in time-stamp
;                 counts, the time-stamp counts and the BIOS ticks since
;                 the last report or the install).
;
; Needs a Pentium's time-stamp counter (QEMU has one). Assembled with nasm
; -f bin.

        bits 16
        org 0x100

        jmp start

RTC_INDEX       equ 0x70
RTC_DATA        equ 0x71
RTC_STATUS_B    equ 0x0B
RTC_STATUS_C    equ 0x0C          ; read to acknowledge the interrupt
RTC_PERIODIC    equ 0x40          ; status B: the periodic interrupt on
PIC_MASTER      equ 0x20
PIC_SLAVE       equ 0xA0
PIC_EOI         equ 0x20
RTC_VECTOR      equ 0x70
TICKS_LOW       equ 0x46C         ; the BIOS tick count, segment 0

; ---- The resident part: the signature, the figures, the handler.
signature:      db 'K5IRQP'
SIGNATURE_LENGTH equ $ - signature
calls:          dd 0
longest:        dd 0              ; longest gap, in time-stamp counts
last_low:       dd 0              ; time stamp of the last call
started_low:    dd 0              ; time stamp and ticks of the last report
started_high:   dd 0
started_ticks:  dd 0
rtc_hook:
        push eax
        push edx
        push ds
        push cs
        pop ds
        rdtsc
        cmp dword [calls], 0
        je .first
        push eax
        sub eax, [last_low]
        cmp eax, [longest]
        jbe .kept
        mov [longest], eax
.kept:  pop eax
.first: mov [last_low], eax
        inc dword [calls]
        mov al, RTC_STATUS_C
        out RTC_INDEX, al
        in al, RTC_DATA
        mov al, PIC_EOI
        out PIC_SLAVE, al
        out PIC_MASTER, al
        pop ds
        pop edx
        pop eax
        iret
resident_end:
HOOK_FROM_SIGNATURE equ rtc_hook - signature

; ---- The transient part.
hex_digits:     db '0123456789ABCDEF'
line:           times 80 db 0

start:
        cld
        mov si, 0x81
        movzx cx, byte [0x80]
.scan:  jcxz report
        lodsb
        dec cx
        or al, 0x20
        cmp al, 'i'
        jne .scan

        ; Install: our handler on IRQ 8, the clock's periodic interrupt on,
        ; IRQ 8 (and the cascade, IRQ 2) unmasked.
        call restart
        mov ax, 0x2500 + RTC_VECTOR
        mov dx, rtc_hook
        int 0x21
        cli
        mov al, RTC_STATUS_B
        out RTC_INDEX, al
        in al, RTC_DATA
        or al, RTC_PERIODIC
        mov ah, al
        mov al, RTC_STATUS_B
        out RTC_INDEX, al
        mov al, ah
        out RTC_DATA, al
        mov al, RTC_STATUS_C
        out RTC_INDEX, al
        in al, RTC_DATA
        in al, PIC_SLAVE + 1
        and al, 0xFE
        out PIC_SLAVE + 1, al
        in al, PIC_MASTER + 1
        and al, 0xFB
        out PIC_MASTER + 1, al
        sti
        mov dx, (resident_end - $$ + 0x100 + 15) / 16
        mov ax, 0x3100
        int 0x21

; The figures of the resident handler (ES:BX = its signature), written and
; started afresh.
report:
        xor ax, ax
        mov es, ax
        les bx, [es:RTC_VECTOR * 4]
        sub bx, HOOK_FROM_SIGNATURE
        jc .none
        mov di, bx
        mov si, signature
        mov cx, SIGNATURE_LENGTH
        repe cmpsb
        jne .none
        push es
        pop fs
        push ds
        pop es
        mov di, line
        mov si, text_irq
        call put_text
        cli
        mov eax, [fs:bx + calls - signature]
        call put_hex32
        mov eax, [fs:bx + longest - signature]
        call put_hex32
        rdtsc
        sub eax, [fs:bx + started_low - signature]
        sbb edx, [fs:bx + started_high - signature]
        push eax
        mov eax, edx
        call put_hex32
        dec di                        ; the 64-bit count as one number
        pop eax
        call put_hex32
        xor ax, ax
        mov gs, ax
        mov eax, [gs:TICKS_LOW]
        sub eax, [fs:bx + started_ticks - signature]
        call put_hex32
        push fs
        pop es
        push bx
        sub bx, signature             ; restart works on the segment's own offsets
        call restart_at
        pop bx
        sti
        push ds
        pop es
        dec di
        mov ax, 0x0A0D
        stosw
        mov cx, di
        sub cx, line
        mov dx, line
        mov bx, 1
        mov ah, 0x40
        int 0x21
        mov ax, 0x4C00
        int 0x21
.none:
        mov dx, text_none
        mov ah, 0x09
        int 0x21
        mov ax, 0x4C01
        int 0x21

; Starts the figures afresh: in this copy (restart) or in the resident one
; at ES, BX = its offset from this copy (restart_at).
restart:
        push ds
        pop es
        xor bx, bx
restart_at:
        push eax
        push edx
        xor eax, eax
        mov [es:bx + calls], eax
        mov [es:bx + longest], eax
        rdtsc
        mov [es:bx + started_low], eax
        mov [es:bx + started_high], edx
        push fs
        xor ax, ax
        mov fs, ax
        mov eax, [fs:TICKS_LOW]
        pop fs
        mov [es:bx + started_ticks], eax
        pop edx
        pop eax
        ret

put_text:
        lodsb
        or al, al
        jz .done
        stosb
        jmp put_text
.done:  ret

put_hex32:                            ; EAX, then a space
        push eax
        shr eax, 16
        call put_hex16
        pop eax
        call put_hex16
        mov al, ' '
        stosb
        ret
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

text_irq:     db 'irq ', 0
text_none:    db 'IRQPROBE is not installed', 13, 10, '$'
