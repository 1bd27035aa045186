/*
 * Translates Qt key events to virtual-key codes and answers key-state queries. Letters, digits and
 * function keys map by offset and the rest through two tables. The keypad table is searched first,
 * so a keypad Plus, Minus or Period gives its keypad code rather than the main-keyboard one.
 * Shift, Control and Alt come from Qt's live modifier state; every other key comes from flags that
 * NoteKeyState writes.
 */
#include "platform/ui/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <atomic>
#include <utility>

namespace {

// One flag per virtual-key code, indexed by the code; codes of 256 and above are never stored or
// read.
std::array<std::atomic<bool>, 256> g_keysDown{};

// Shift+Tab arrives as Key_Backtab, so both Tab keys map to VK_TAB.
constexpr std::pair<int, UINT> kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},        {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
};

constexpr std::pair<int, UINT> kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

UINT VirtualKeyOf(const QKeyEvent& e)
{
    const int key = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? VK_NUMPAD0 : UINT('0')) + static_cast<UINT>(key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    if (keypad) {
        for (auto [qt, vk] : kKeypadKeys)
            if (qt == key)
                return vk;
    }
    for (auto [qt, vk] : kKeys)
        if (qt == key)
            return vk;
    return 0;
}

short GetKeyState(int vk)
{
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    bool down = false;
    if (vk == VK_SHIFT)
        down = mods & Qt::ShiftModifier;
    else if (vk == VK_CONTROL)
        down = mods & Qt::ControlModifier;
    else if (vk == VK_MENU)
        down = mods & Qt::AltModifier;
    else if (vk > 0 && vk < 256)
        down = g_keysDown[static_cast<std::size_t>(vk)].load();
    // Only the down bit is ever reported; no toggle state is kept.
    return down ? KEY_DOWN_BIT : 0;
}

void NoteKeyState(UINT vk, bool down)
{
    if (vk > 0 && vk < 256)
        g_keysDown[vk].store(down);
}
