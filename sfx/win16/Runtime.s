! Start-up of the 16-bit Windows stubs, and the glue between the compiler's near C calls and the far Pascal calls
! of Windows. The stack lies in the data segment, so SS always names it.

        export  call_import, enter_callback, dos_service, _FarData, _FarCode, _CallPascal
        export  return_zero, return_one, return_minus_one, return_first_local, return_long

! Argument kinds in the descriptors that tools/thunks.py makes, two bits each; 0 ends the list.
KIND_LONG    = 2
KIND_POINTER = 3

        .text
        entry   start
start:
        xor     bp,bp
        push    bp
        seg     cs
        callf   [far_InitTask]
        or      ax,ax
        jz      give_up
        push    es                      ! command line
        push    bx
        push    dx                      ! show state
        push    si                      ! previous instance
        push    di                      ! instance

        call    clear_variables
        call    resolve_imports
        call    _TaskMain
give_up:
        mov     ax,#0x4C01
dos_service:
        seg     cs
        callf   [far_DOS3Call]
        ret

! Fills import_slots from the table that tools/thunks.py makes: each module's name, then the steps from one of its
! ordinals to the next, up to a zero. An empty name ends the table. The loader has loaded every module named.
resolve_imports:
        push    bp
        mov     bp,#import_slots
        mov     si,#import_table
next_module:
        push    cs
        push    si
        seg     cs
        callf   [far_GetModuleHandle]
        mov     di,ax
        mov     word ptr [ordinal],#0
skip_name:
        seg     cs
        lodsb
        or      al,al
        jnz     skip_name
next_ordinal:
        seg     cs
        lodsb
        xor     ah,ah
        or      al,al
        jz      module_done
        add     ax,[ordinal]
        mov     [ordinal],ax
        push    di
        push    #0
        push    ax
        seg     cs
        callf   [far_GetProcAddress]
        mov     [bp],ax
        mov     2[bp],dx
        add     bp,#4
        jmp     next_ordinal
module_done:
        seg     cs
        cmp     byte ptr [si],#0
        jnz     next_module
        pop     bp
        ret

! Called by an import's thunk, so the return address is that of its descriptor: the import's index in
! import_slots, then its argument kinds.
call_import:
        pop     dx
        mov     bx,dx
        seg     cs
        mov     bl,[bx]
        xor     bh,bh
        shl     bx,#2
        lea     di,import_slots[bx]
        inc     dx
        push    bp
        mov     bp,sp
        lea     si,4[bp]
        mov     bx,dx
        cld
        mov     dx,#1
! DX holds the kinds still to read above a bit that marks where they end, so 1 means the next byte is due.
next_argument:
        cmp     dx,#1
        jne     take_kind
        seg     cs
        mov     dl,[bx]
        inc     bx
        mov     dh,#1
take_kind:
        mov     cl,dl
        shr     dx,#1
        shr     dx,#1
        and     cl,#3
        jz      arguments_done
        lodsw
        cmp     cl,#KIND_LONG
        jb      push_low_word
        ja      push_segment
        push    [si]
        inc     si
        inc     si
        jmp     push_low_word
push_segment:
        push    ax
        or      ax,ax
        jz      push_low_word
        pop     ax
        push    ds
push_low_word:
        push    ax
        jmp     next_argument
! Windows kept SI, which now points past the arguments: they go with the return, as in the Pascal convention.
arguments_done:
        callf   [di]
        pop     bp
        pop     bx
        mov     sp,si
        jmp     bx

! U32 CallPascal(FarPointer procedure, int count, ...)
_CallPascal:
        push    bp
        mov     bp,sp
        lea     bx,10[bp]
        mov     cx,8[bp]
        jcxz    words_done
next_word:
        push    [bx]
        inc     bx
        inc     bx
        loop    next_word
words_done:
        callf   4[bp]
        mov     sp,bp
        pop     bp
        ret

! A window procedure's far entry jumps here with the C function in BX.
enter_callback:
        push    bp
        mov     bp,sp
        push    ds
        push    si
        push    di
        push    ss
        pop     ds
        push    8[bp]                   ! lParam
        push    6[bp]
        push    10[bp]                  ! wParam
        push    12[bp]                  ! message
        push    14[bp]                  ! window
        call    bx
        add     sp,#10
        pop     di
        pop     si
        pop     ds
        pop     bp
        retf    10

! The ends that many of the C functions share: tools/dev86.py makes them jump here.
return_one:
        mov     ax,#1
        leave
        ret
return_zero:
        xor     ax,ax
        leave
        ret
return_minus_one:
        mov     ax,#-1
        leave
        ret
return_first_local:
        mov     ax,-2[bp]
        leave
        ret
! The high word of a 32-bit result.
return_long:
        mov     dx,bx
        leave
        ret

_FarCode:
        mov     dx,cs
        jmp     return_argument
_FarData:
        mov     dx,ds
return_argument:
        mov     bx,sp
        mov     ax,2[bx]
        ret

! Windows keeps the task's heap and stack limits in the first 16 bytes of the data segment.
        .data
        .word   0, 0, 5, 0, 0, 0, 0, 0

        .bss
ordinal         lcomm   2
