/*
 * Builds a static table of rows for a class, each pairing a message, a code and an id range with a
 * handler, and links that table to the one of the base class. A class puts DECLARE_MESSAGE_MAP in
 * its body and lists its rows between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP in a source file.
 * CMessageMap::Find searches from the derived table towards the root and returns the first row
 * that fits. The row's handler is then called with a CMessageCall, from which the macros unpack
 * the arguments of the member function and through which they pass back a result.
 */
#pragma once

#include "platform/os/win32/Win32.h"

// Only declared here, so the static_cast in MAP_HANDLER compiles only where the definitions of
// this class and of the mapped class are visible.
class CCmdTarget;

// The codes of WM_COMMAND that never reach a window: the question whether a command is enabled, and the
// command itself as routed through views, documents, frames and the application.
constexpr int CN_COMMAND = 0;
// Negative, because the notification code in a real WM_COMMAND is a 16-bit word from 0 to 65535
// and so can never be mistaken for it.
constexpr int CN_UPDATE_COMMAND_UI = -1;
// Asks whether a target would take a command, without running it.
constexpr int CN_HAS_COMMAND = -2;
// A notification handed back to the control that sent it, before its parent sees it.
constexpr UINT WM_REFLECT_BASE = WM_USER + 0x1C00;

// What a handler in a message map is called with.
struct CMessageCall
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The command or control id; handlers of a range need it to tell which of their ids was meant.
    UINT id = 0;
    void* extra = nullptr; // the CCmdUI of an update, the NMHDR of a notification
    // Must point to a variable before a row of ON_MESSAGE, ON_WM_CREATE or ON_WM_ERASEBKGND runs,
    // as these write through it unchecked. The other window message rows leave it alone.
    LRESULT* result = nullptr;
};

// One row of a message map. A handler returns false when it declines the message after all, so that the
// search goes on to the base classes.
struct CMessageMapEntry
{
    UINT message;
    // Compared for WM_COMMAND, WM_NOTIFY and their reflected forms; for other messages the search
    // ignores it and the rows hold 0.
    int code;
    // Both ends of the range belong to it: 100 to 109 takes ten ids, and a single id is a range
    // with equal ends. Only WM_COMMAND and WM_NOTIFY that are not reflected look at it.
    UINT firstId;
    UINT lastId;
    // A null handler marks the end of the table, so no real row may have one.
    bool (*handler)(CCmdTarget* target, CMessageCall& call);
};

struct CMessageMap
{
    // A function instead of a pointer to the map, so that the base's table is built when first
    // asked for and no order of static initialisation matters. Null ends the chain.
    const CMessageMap* (*base)();
    const CMessageMapEntry* entries;

    // The first row of this map or of a base's that takes the message with that code and control id.
    const CMessageMapEntry* Find(UINT message, int code, UINT id) const;
};

// The tables read best one row to an entry; a formatter would spread them out.
// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const CMessageMap* GetThisMessageMap();                                                           \
    const CMessageMap* GetMessageMap() const override;

// Opens the table inside GetThisMessageMap. That function is static and names this very class's
// map, which a derived class links to; the virtual GetMessageMap gives the map of the object's
// actual class. Since the table is a local static, it is set up once, on the first call. ThisClass
// and TheBaseClass are names for the row macros and END_MESSAGE_MAP to use.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const CMessageMap* theClass::GetMessageMap() const                                                       \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const CMessageMap* theClass::GetThisMessageMap()                                                         \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const CMessageMapEntry entries[] = {

// Adds the closing row with the null handler, without which Find would run past the array. The row
// macros end in a comma of their own, so the rows are written with nothing between them.
#define END_MESSAGE_MAP()                                                                                    \
    {0, 0, 0, 0, nullptr}                                                                                    \
    }                                                                                                        \
    ;                                                                                                        \
    static const CMessageMap map{&TheBaseClass::GetThisMessageMap, entries};                                 \
    return &map;                                                                                             \
    }

// Turns a statement into a plain function pointer; the unary plus forces that conversion, which
// works only because the lambda captures nothing. The lambda stands inside a member function of
// the class, so it may call protected and private handlers. The cast is unchecked: the target must
// really be a ThisClass. A comma in `body` has to lie within parentheses, because braces do not
// stop the preprocessor from splitting the argument.
#define MAP_HANDLER(body)                                                                                    \
    +[](CCmdTarget* target, CMessageCall& call) -> bool {                                                    \
        [[maybe_unused]] auto* self = static_cast<ThisClass*>(target);                                       \
        [[maybe_unused]] CMessageCall& c = call;                                                             \
        body;                                                                                                \
    }

// Commands and their enabled state.
#define ON_COMMAND(id, member) {WM_COMMAND, CN_COMMAND, (id), (id), MAP_HANDLER(self->member(); return true)},
// The member gets the id and its own answer becomes the row's: false declines the command.
#define ON_COMMAND_EX(commandId, member)                                                                     \
    {WM_COMMAND, CN_COMMAND, (commandId), (commandId), MAP_HANDLER(return self->member(c.id))},
// When ranges overlap within a table, the row listed first wins, since Find stops at the first
// fit.
#define ON_COMMAND_RANGE(first, last, member)                                                                \
    {WM_COMMAND, CN_COMMAND, (first), (last), MAP_HANDLER(self->member(c.id); return true)},
// Shares WM_COMMAND and the id with ON_COMMAND; the code alone keeps the question apart from the
// command. `extra` must hold a CCmdUI here, as the cast is unchecked.
#define ON_UPDATE_COMMAND_UI(id, member)                                                                     \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (id), (id),                                                           \
     MAP_HANDLER(self->member(static_cast<CCmdUI*>(c.extra)); return true)},
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, member)                                                      \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (first), (last),                                                      \
     MAP_HANDLER(self->member(static_cast<CCmdUI*>(c.extra)); return true)},

// Notifications from child controls, by WM_COMMAND or WM_NOTIFY, and those reflected back to the control.
#define ON_CONTROL(notifyCode, id, member)                                                                   \
    {WM_COMMAND, (notifyCode), (id), (id), MAP_HANDLER(self->member(); return true)},
// BN_CLICKED is 0, the same as CN_COMMAND, so this makes the same row as ON_COMMAND: a button's
// click and a command with its id reach the same handler.
#define ON_BN_CLICKED(id, member) ON_CONTROL(BN_CLICKED, id, member)
#define ON_EN_CHANGE(id, member) ON_CONTROL(EN_CHANGE, id, member)
#define ON_LBN_SELCHANGE(id, member) ON_CONTROL(LBN_SELCHANGE, id, member)
#define ON_CBN_SELCHANGE(id, member) ON_CONTROL(CBN_SELCHANGE, id, member)
// The common controls' codes are unsigned values counted down from zero, which a braced int would
// refuse without the cast. NM_CLICK, 0xFFFFFFFE, is stored as -2, so the code searched for must be
// converted in the same way. The member sets any result itself through the pointer it gets.
#define ON_NOTIFY(notifyCode, id, member)                                                                    \
    {WM_NOTIFY, static_cast<int>(notifyCode), (id), (id),                                                    \
     MAP_HANDLER(self->member(static_cast<NMHDR*>(c.extra), c.result); return true)},
#define ON_NOTIFY_RANGE(notifyCode, first, last, member)                                                     \
    {WM_NOTIFY, static_cast<int>(notifyCode), (first), (last),                                               \
     MAP_HANDLER(self->member(c.id, static_cast<NMHDR*>(c.extra), c.result); return true)},
// WM_REFLECT_BASE is 0x2000, so a reflected WM_NOTIFY (0x004E) is looked up as 0x204E and never
// meets the parent's own ON_NOTIFY rows. The ids are 0 because they are not compared.
#define ON_NOTIFY_REFLECT(notifyCode, member)                                                                \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<int>(notifyCode), 0, 0,                                        \
     MAP_HANDLER(self->member(static_cast<NMHDR*>(c.extra), c.result); return true)},
#define ON_CONTROL_REFLECT(notifyCode, member)                                                               \
    {WM_REFLECT_BASE + WM_COMMAND, (notifyCode), 0, 0, MAP_HANDLER(self->member(); return true)},

// Any message, with its parameters as they came.
#define ON_MESSAGE(message, member)                                                                          \
    {(message), 0, 0, 0, MAP_HANDLER(*c.result = self->member(c.wParam, c.lParam); return true)},

// The window messages that the framework's own classes handle, cracked into their parts.
#define ON_WM_CREATE()                                                                                       \
    {WM_CREATE, 0, 0, 0,                                                                                     \
     MAP_HANDLER(*c.result = self->OnCreate(reinterpret_cast<CREATESTRUCTA*>(c.lParam)); return true)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, MAP_HANDLER(self->OnDestroy(); return true)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, MAP_HANDLER(self->OnClose(); return true)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, MAP_HANDLER(self->OnPaint(); return true)},
// A nonzero result tells Windows that the background has been erased.
#define ON_WM_ERASEBKGND()                                                                                   \
    {WM_ERASEBKGND, 0, 0, 0,                                                                                 \
     MAP_HANDLER(*c.result = self->OnEraseBkgnd(reinterpret_cast<HDC>(c.wParam)); return true)},
// Here wParam is the kind of resizing, such as SIZE_MINIMIZED, and lParam packs the client width
// in its low word and the height in its high word.
#define ON_WM_SIZE()                                                                                         \
    {WM_SIZE, 0, 0, 0,                                                                                       \
     MAP_HANDLER(self->OnSize(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));  \
                 return true)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, MAP_HANDLER(self->OnTimer(static_cast<UINT_PTR>(c.wParam)); return true)},
// The argument is the window that loses the focus, which may be null.
#define ON_WM_SETFOCUS()                                                                                     \
    {WM_SETFOCUS, 0, 0, 0, MAP_HANDLER(self->OnSetFocus(reinterpret_cast<HWND>(c.wParam)); return true)},
// The point is in client coordinates and the first argument holds the MK_ flags of the keys and
// buttons that are down.
#define ON_WM_LBUTTONDOWN()                                                                                  \
    {WM_LBUTTONDOWN, 0, 0, 0,                                                                                \
     MAP_HANDLER(self->OnLButtonDown(static_cast<UINT>(c.wParam),                                            \
                                     POINT{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});                 \
                 return true)},
#define ON_WM_LBUTTONUP()                                                                                    \
    {WM_LBUTTONUP, 0, 0, 0,                                                                                  \
     MAP_HANDLER(self->OnLButtonUp(static_cast<UINT>(c.wParam),                                              \
                                   POINT{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});                   \
                 return true)},
#define ON_WM_MOUSEMOVE()                                                                                    \
    {WM_MOUSEMOVE, 0, 0, 0,                                                                                  \
     MAP_HANDLER(self->OnMouseMove(static_cast<UINT>(c.wParam),                                              \
                                   POINT{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});                   \
                 return true)},
// The low word of lParam is the repeat count. The high word holds the flags, so bit 30, set when
// the key was already down, arrives as 0x4000.
#define ON_WM_KEYDOWN()                                                                                      \
    {WM_KEYDOWN, 0, 0, 0,                                                                                    \
     MAP_HANDLER(self->OnKeyDown(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));           \
                 return true)},

// clang-format on

#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
// The step through short keeps the sign: a high word of 0xFFF6 gives -10, not 65526. Coordinates
// do go negative, for example when a captured mouse moves above the window.
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#endif
