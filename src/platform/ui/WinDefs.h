/*
 * Fixed-width aliases and constexpr constants name message numbers, style bits, key codes and
 * results, and small helpers pack and unpack colours and the two 16-bit halves of message
 * parameters. Most groups are bits joined with |, but button and static types, show commands,
 * scroll codes and size types are values to compare, after masking where a mask is given.
 */
#pragma once
// The vocabulary of window messages, styles, keys and results that the
// program's design speaks, with the original platform's values, so that
// parameters posted between windows keep their meaning.
#include "platform/core/MessageTarget.h"

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR
using HWND = std::uint32_t;     // a window's handle; 0 = none

#ifndef TRUE
// Defined only when no earlier header has; a BOOL holding any non-zero value also tests true, so
// comparing with TRUE misses values other than 1.
#define TRUE 1
#define FALSE 0
#endif

constexpr COLORREF RGB(int r, int g, int b)
{
    // Each component is cut to its low eight bits and red sits lowest: RGB(0x12, 0x34, 0x56) is
    // 0x00563412, and RGB(256, 0, 0) is 0.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Both halves are cut to 16 bits and the result stays unsigned: MAKEWPARAM(0x1234, 5) is
// 0x00051234.
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
// Both halves are cut to 16 bits before they are joined: MAKELPARAM(3, 4) is 0x00040003.
constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<std::int32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
// Each half comes back unsigned, 0 to 0xFFFF: LOWORD(-2) is 0xFFFE, so a coordinate that was
// negative needs a cast to short to get its sign back.
constexpr unsigned LOWORD(std::uintptr_t v) { return v & 0xFFFF; }
constexpr unsigned HIWORD(std::uintptr_t v) { return (v >> 16) & 0xFFFF; }

// Standard messages the layer delivers or the program posts.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A; // wParam: enabled
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
// lParam points to an NMHDR naming the sender, its id and the code.
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
// Colour requests, WM_CTLCOLORMSGBOX + a CTLCOLOR_ type: wParam the CDC*,
// lParam the handle of the control asking.
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
// WM_CTLCOLOREDIT, for example, is 0x0132 + CTLCOLOR_EDIT (1).
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
// WM_MOUSEHOVER and WM_MOUSELEAVE lie outside both input ranges, so IsInputMessage is false for
// them.
inline constexpr UINT WM_MOUSEHOVER = 0x02A1;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;

// The keyboard and mouse messages a user's input becomes.
constexpr bool IsInputMessage(UINT message)
{
    // Two ranges, not a list: WM_KEYUP counts, and so does any number between the named mouse
    // messages.
    return (message >= WM_KEYDOWN && message <= WM_CHAR) || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

// WM_SYSCOMMAND codes.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// Colour request types (OnCtlColor).
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
// The types run 0 to 6 in the order of the WM_CTLCOLOR* messages.
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// Hit-test codes of WM_SETCURSOR (LOWORD of lParam; HIWORD: the mouse message).
inline constexpr UINT HTNOWHERE = 0;
inline constexpr UINT HTCLIENT = 1;

// Scroll codes of WM_HSCROLL and WM_VSCROLL (LOWORD of wParam).
inline constexpr UINT SB_LINEUP = 0;
// Horizontal and vertical names share values, so one switch on the code serves both scroll
// messages.
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// WM_SIZE types.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// Mouse key flags (wParam of mouse messages).
inline constexpr UINT MK_LBUTTON = 0x01;
// Mouse key flags are bits that combine: a left drag with Shift held has MK_LBUTTON | MK_SHIFT,
// 0x05.
inline constexpr UINT MK_RBUTTON = 0x02;
inline constexpr UINT MK_SHIFT = 0x04;
inline constexpr UINT MK_CONTROL = 0x08;
inline constexpr UINT MK_MBUTTON = 0x10;

// TrackMouseEvent flags.
inline constexpr UINT TME_HOVER = 0x01;
inline constexpr UINT TME_LEAVE = 0x02;

// Virtual-key codes.
inline constexpr UINT VK_LBUTTON = 0x01;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
// The numpad digit keys follow VK_NUMPAD0 and the function keys follow VK_F1, one code apart each.
inline constexpr UINT VK_NUMPAD0 = 0x60;
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
inline constexpr UINT VK_F1 = 0x70;
// The OEM codes are the main keyboard's plus, comma, minus and period keys; VK_ADD, VK_SUBTRACT
// and VK_DECIMAL are keys of the numpad.
inline constexpr UINT VK_OEM_PLUS = 0xBB;
inline constexpr UINT VK_OEM_COMMA = 0xBC;
inline constexpr UINT VK_OEM_MINUS = 0xBD;
inline constexpr UINT VK_OEM_PERIOD = 0xBE;

// Window styles.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME; a top-level window gets a title bar only with both bits,
// so test (style & WS_CAPTION) == WS_CAPTION.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
// WS_SYSMENU adds a close button only to a window with the full caption.
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// The DS_ dialog styles share the low word with the control styles below, so a bit means different
// things by window kind: 0x80 is both DS_MODALFRAME and ES_AUTOHSCROLL.
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_CONTROL = 0x400;
inline constexpr DWORD DS_CENTER = 0x800;

// Extended window styles.
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
// WS_EX_TOOLWINDOW makes a top-level widget a Qt tool window; WS_EX_TOPMOST keeps it above the
// others.
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

// Button styles and notifications.
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
// Button types are a four-bit value, not flags: BS_OWNERDRAW (0x0B) & BS_CHECKBOX (0x02) is
// non-zero, so test (style & BS_TYPEMASK) == BS_CHECKBOX.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
inline constexpr DWORD BS_OWNERDRAW = 0x0B;
inline constexpr DWORD BS_TYPEMASK = 0x0F;
inline constexpr DWORD BS_NOTIFY = 0x4000;
// The code OnCommand maps; OnCommandRange also takes only code 0.
inline constexpr UINT BN_CLICKED = 0;
// A double click of an owner-drawn (or BS_NOTIFY) button, in place of its
// second press.
inline constexpr UINT BN_DOUBLECLICKED = 5;

// Static styles and notifications.
inline constexpr DWORD SS_LEFT = 0x00;
// Static types are likewise a value within SS_TYPEMASK; SS_NOTIFY and SS_CENTERIMAGE lie above the
// mask and combine with any type.
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_BITMAP = 0x0E;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
inline constexpr DWORD SS_NOTIFY = 0x100;
inline constexpr DWORD SS_CENTERIMAGE = 0x200;
// STN_CLICKED shares 0 with BN_CLICKED, so OnCommand also maps a static control's click.
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT STN_DBLCLK = 1;

// Edit styles and notifications.
inline constexpr DWORD ES_LEFT = 0x00;
inline constexpr DWORD ES_CENTER = 0x01;
inline constexpr DWORD ES_RIGHT = 0x02;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_READONLY = 0x800;
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;

// Control ids and results of message boxes and dialogs.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message-box types (low four bits: buttons; 0xF0: icons).
inline constexpr UINT MB_OK = 0x00;
// A type joins one button set with one icon: MB_YESNO | MB_ICONERROR is 0x14, whose MB_TYPEMASK
// part is 4 and MB_ICONMASK part 0x10; a type of only an icon means MB_OK.
inline constexpr UINT MB_OKCANCEL = 0x01;
inline constexpr UINT MB_YESNO = 0x04;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x06;
inline constexpr UINT MB_TYPEMASK = 0x0F;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_ICONERROR = 0x10;

// WM_GETDLGCODE answers.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
// DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same bit, so a test for either finds both.
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
// Show commands are values, not bits; SW_HIDE is 0 and so cannot be found with &.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_UPDATENOW = 0x0100;

// Owner-draw item states.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

// Menu flags.
inline constexpr UINT MF_STRING = 0x0000;
// The MF_ names worth 0 are the defaults (a string item found by command, enabled, unchecked) and
// cannot be tested with &; MF_BYPOSITION switches the lookup from command id to position.
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// File-dialog flags.
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
// OFN_ flags combine: a save dialog that asks before overwriting and needs an existing folder
// passes OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, 0x0802.
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// Key-state bit of GetKeyState: the key is down.
constexpr short KEY_DOWN_BIT = static_cast<short>(0x8000);

// MulDiv of the original platform: a * b / c rounded to the nearest integer,
// halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
