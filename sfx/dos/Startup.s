! Start of the DOS stub. The MZ header points SS at the data segment, with SP at the end of its 64 KB.

        export  dos_service, _g_heapTop

PSP_ENVIRONMENT = 0x2C
OWN_PATH_SIZE   = 128

        .text
        entry   start
start:
        push    PSP_ENVIRONMENT
        push    ss
        pop     ds
        call    clear_variables

! The program's path follows the environment's two closing NULs and a count.
        pop     ds
        xor     si,si
find_end:
        inc     si
        cmp     -1[si],ax
        jnz     find_end
        add     si,#3
        mov     di,#own_path
        mov     cx,#OWN_PATH_SIZE-1
        rep
        movsb
        push    ss
        pop     ds

        mov     ax,#arguments
        push    ax
        mov     ax,#1
        push    ax
        call    _ConsoleMain
        push    ax
        call    _ExitProgram

dos_service:
        int     0x21
        ret

        .data
        .word   0                       ! no variable may have the null address
arguments:
        .word   own_path, 0
_g_heapTop:
        .word   __end

        .bss
own_path:
        .blkb   OWN_PATH_SIZE
