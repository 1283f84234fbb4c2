; NOMOUSE.COM: a machine without a mouse driver, for the DOS tests. It
; points INT 33h at a bare IRET (as DOS leaves a vector no driver has
; taken) and stays resident, so that a program started after it finds no
; driver even in DOSBox, whose own driver it hides.
        org 100h
start:  jmp install
handler:
        iret
install:
        mov ax, 2533h           ; set the vector of INT 33h to DS:DX
        mov dx, handler
        int 21h
        mov dx, (install - start + 100h + 15) / 16
        mov ax, 3100h           ; stay resident with DX paragraphs, exit code 0
        int 21h
