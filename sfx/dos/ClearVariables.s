! Zeroes the variables that have no initial value, for the start-up code of DOS and of 16-bit Windows.
! Leaves ES on the data segment, AX zero and the direction forward.

        export  clear_variables

        .text
clear_variables:
        push    ds
        pop     es
        cld
        xor     ax,ax
        mov     di,#__edata
        mov     cx,#__end
        sub     cx,di
        rep
        stosb
        ret
