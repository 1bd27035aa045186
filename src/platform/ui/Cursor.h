#pragma once
// The mouse pointer: where the window layer last saw it, and the shape shown
// over the window under it.
#include "platform/ui/Geometry.h"
#include "platform/ui/WinDefs.h"

class QCursor;

// A cursor shape; null shows none.
using HCURSOR = const QCursor*;

// Standard cursors (LoadStandardCursor).
inline constexpr UINT IDC_ARROW = 32512;
inline constexpr UINT IDC_IBEAM = 32513;
inline constexpr UINT IDC_WAIT = 32514;
inline constexpr UINT IDC_SIZEWE = 32644;
inline constexpr UINT IDC_SIZENS = 32645;
inline constexpr UINT IDC_SIZEALL = 32646;
inline constexpr UINT IDC_HAND = 32649;

// Screen coordinates of the last mouse input (the pointer device's position
// before there was any), so that synthetic input counts as a user's.
BOOL GetCursorPos(CPoint* point);
CPoint GetCursorPos();
// Moves the pointer; GetCursorPos reports the point from now on.
BOOL SetCursorPos(int x, int y);

// Shows the shape over the window now handling WM_SETCURSOR (else over the
// window under the pointer); the shape it showed before.
HCURSOR SetCursor(HCURSOR cursor);
// A shared standard cursor; null for an unknown id.
HCURSOR LoadStandardCursor(UINT idc);
