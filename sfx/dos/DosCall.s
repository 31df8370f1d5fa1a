! int CallDos(ax, bx, cx, dx): see DosCall.h. The start-up code of each system provides dos_service.

        export  _CallDos, _g_dosDx, _g_dosFailed

        .text
_CallDos:
        push    bp
        mov     bp,sp
        mov     ax,4[bp]
        mov     bx,6[bp]
        mov     cx,8[bp]
        mov     dx,10[bp]
        mov     si,cx
        clc                             ! the oldest functions leave the flag alone
        call    dos_service
        sbb     cx,cx
        mov     [_g_dosFailed],cx
        mov     [_g_dosDx],dx
        or      ax,cx
        pop     bp
        ret

        .data
_g_dosDx:
        .word   0
_g_dosFailed:
        .word   0
