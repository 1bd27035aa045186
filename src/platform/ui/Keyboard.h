#pragma once
// Virtual-key codes of Qt key events, and the key state the layer keeps from
// the keys its windows receive.
#include "platform/ui/WinDefs.h"

class QKeyEvent;

// The virtual-key code of a key event; 0 for keys the program has no use for.
UINT VirtualKeyOf(const QKeyEvent& e);

// The high bit (KEY_DOWN_BIT) is set while the key is down.
short GetKeyState(int vk);

// Records a key going down or up (called by the window layer).
void NoteKeyState(UINT vk, bool down);
