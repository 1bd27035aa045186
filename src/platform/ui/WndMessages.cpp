// Messages: sending, posting, the message map, reflection of a control's
// notifications to itself, and the pre-translate chain.
#include "platform/ui/Wnd.h"

#include "platform/ui/UiThread.h"
#include "platform/ui/WndBridge.h"

#include <algorithm>

namespace {

// Called by HandlePosted for each posted message before WindowProc runs; when empty, nothing is
// called. SetPostedObserver replaces it.
CWnd::PostedObserver g_postedObserver;

// Puts the id in the high 32 bits and the code in the low 32, so each (id, code) pair gets its own
// key. For example, id 5 with code 1 gives 0x0000000500000001.
std::uint64_t CommandKey(UINT id, UINT code)
{
    return (static_cast<std::uint64_t>(id) << 32) | code;
}

// Messages in this range map to a CTLCOLOR index by subtracting WM_CTLCOLORMSGBOX, as
// DispatchCtlColor and OnChildNotify do.
bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

// Off the user-interface thread the message is posted instead of sent, and 0 is returned at once,
// not the handler's result.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsUiThread()) {
        PostMessage(message, wParam, lParam);
        return 0;
    }
    return WindowProc(message, wParam, lParam);
}

// When m_hWnd is 0 or no longer registered, PostEvent drops the message; its FALSE is ignored
// here.
void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessageTo(m_hWnd, message, wParam, lParam);
}

void CWnd::SetPostedObserver(PostedObserver observer)
{
    g_postedObserver = std::move(observer);
}

void CWnd::HandlePosted(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_postedObserver)
        g_postedObserver(*this, message);
    WindowProc(message, wParam, lParam);
}

// The text moves into the posted event; the result is FALSE when the handle has no window.
BOOL CWnd::PostTextMessage(UINT message, WPARAM wParam, std::string text)
{
    return PostTextMessageTo(m_hWnd, message, wParam, std::move(text));
}

// A second registration for the same message replaces the first. WindowProc checks this map before
// all built-in dispatch, so a handler here also overrides WM_COMMAND and WM_NOTIFY routing.
void CWnd::OnMessage(UINT message, MessageHandler handler)
{
    m_messageMap[message] = std::move(handler);
}

void CWnd::OnCommandCode(UINT id, UINT code, CommandHandler handler)
{
    m_commandMap[CommandKey(id, code)] = std::move(handler);
}

void CWnd::OnNotify(UINT id, UINT code, NotifyHandler handler)
{
    m_notifyMap[CommandKey(id, code)] = std::move(handler);
}

// Ranges are inclusive and kept in registration order. DispatchCommand uses the first range
// containing the id, and only for notification code 0.
void CWnd::OnCommandRange(UINT idFirst, UINT idLast, CommandRangeHandler handler)
{
    m_commandRanges.push_back({idFirst, idLast, std::move(handler)});
}

void CWnd::OnReflectedCommand(UINT code, ReflectedCommandHandler handler)
{
    m_reflectedCommands[code] = std::move(handler);
}

void CWnd::OnReflectedNotify(UINT code, ReflectedNotifyHandler handler)
{
    m_reflectedNotifies[code] = std::move(handler);
}

// Dispatch order: message-map handler, then the control-colour messages, then the built-in cases,
// then DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto it = m_messageMap.find(message); it != m_messageMap.end()) {
        MessageHandler handler = it->second; // the handler may change the map
        return handler(wParam, lParam);
    }
    if (IsCtlColor(message))
        return DispatchCtlColor(message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        return DispatchCommand(wParam, lParam);
    case WM_NOTIFY:
        return DispatchNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SETCURSOR:
        // wParam is the handle of the window under the cursor; lParam holds the hit-test code in
        // its low word and the mouse message in its high word.
        return OnSetCursor(FromHandle(static_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                           HIWORD(static_cast<std::uintptr_t>(lParam)));
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(static_cast<HWND>(lParam)));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_SETFONT:
        OnSetFont(reinterpret_cast<CFont*>(wParam), static_cast<BOOL>(lParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_pFont);
    case WM_HSCROLL:
        // The low word is the scroll code and the high word the position; no scroll-bar window is
        // passed.
        OnHScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        return 0;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

// Finds the direct child that sent a WM_COMMAND, matching by id and by the low 16 bits of its
// handle, as NotifyParent sends them. For example, a child with handle 0x10003 sends lParam 3. An
// lParam of 0 never matches a child.
CWnd* CWnd::ChildFromCommand(WPARAM wParam, LPARAM lParam) const
{
    if (!m_widget || lParam == 0)
        return nullptr;
    for (QObject* object : m_widget->children()) {
        auto* bridge = dynamic_cast<CWndBridge*>(object);
        CWnd* child = bridge ? bridge->Owner() : nullptr;
        if (child && child->m_nID == LOWORD(wParam) && static_cast<LPARAM>(child->m_hWnd & 0xFFFF) == lParam)
            return child;
    }
    return nullptr;
}

LRESULT CWnd::DispatchCommand(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A child that handles its own reflected notification keeps the command from this window's
    // maps.
    if (CWnd* child = ChildFromCommand(wParam, lParam); child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
        return result;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (auto it = m_commandMap.find(CommandKey(id, code)); it != m_commandMap.end()) {
        CommandHandler handler = it->second; // the handler may change the map
        handler();
        return 0;
    }
    // Ranges apply only to code 0. Any command no map takes goes to OnUnmappedCommand, and the
    // result is always 0.
    if (code == 0) {
        auto range = std::find_if(m_commandRanges.begin(), m_commandRanges.end(),
                                  [id](const CommandRange& r) { return id >= r.first && id <= r.last; });
        if (range != m_commandRanges.end()) {
            CommandRangeHandler handler = range->handler;
            handler(id);
            return 0;
        }
    }
    OnUnmappedCommand(id, code);
    return 0;
}

// A null header gives 0. Reflection is offered only to a direct child other than this window;
// otherwise the notify map is searched by idFrom and code, and an unmapped notification gives 0.
LRESULT CWnd::DispatchNotify(NMHDR* header)
{
    if (!header)
        return 0;
    LRESULT result = 0;
    CWnd* sender = FromHandle(header->hwndFrom);
    if (sender && sender != this && sender->GetParent() == this &&
        sender->OnChildNotify(WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header), &result))
        return result;
    auto it = m_notifyMap.find(CommandKey(static_cast<UINT>(header->idFrom), header->code));
    if (it == m_notifyMap.end())
        return 0;
    NotifyHandler handler = it->second; // the handler may change the map
    return handler(header);
}

LRESULT CWnd::DispatchCtlColor(UINT message, WPARAM wParam, LPARAM lParam)
{
    return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(wParam), FromHandle(static_cast<HWND>(lParam)),
                                                message - WM_CTLCOLORMSGBOX));
}

// By default the control is asked to colour itself through reflection. A null brush means it gave
// no answer.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT result = 0;
    if (pWnd && pWnd->OnChildNotify(WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(pDC),
                                    static_cast<LPARAM>(pWnd->m_hWnd.load()), &result))
        return reinterpret_cast<HBRUSH>(result);
    return nullptr;
}

// Control colours count as handled only when CtlColor returns a brush. For WM_COMMAND and
// WM_NOTIFY, the notification code selects the handler, *pResult is reset to 0 first, and the
// handler's return value decides. A notify handler may also set *pResult. WM_NOTIFY needs a
// non-null header here.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsCtlColor(message)) {
        HBRUSH brush = CtlColor(reinterpret_cast<CDC*>(wParam), message - WM_CTLCOLORMSGBOX);
        *pResult = reinterpret_cast<LRESULT>(brush);
        return brush != nullptr;
    }
    if (message == WM_COMMAND) {
        auto it = m_reflectedCommands.find(HIWORD(wParam));
        if (it == m_reflectedCommands.end())
            return FALSE;
        ReflectedCommandHandler handler = it->second;
        *pResult = 0;
        return handler();
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        auto it = m_reflectedNotifies.find(header->code);
        if (it == m_reflectedNotifies.end())
            return FALSE;
        ReflectedNotifyHandler handler = it->second;
        *pResult = 0;
        return handler(header, pResult);
    }
    return FALSE;
}

HBRUSH CWnd::SendCtlColor(CDC* pDC, UINT nCtlColor)
{
    // CTLCOLOR_DLG is asked of the window itself and every other kind of its parent. Going through
    // SendMessage lets message-map handlers run before reflection does.
    CWnd* asked = nCtlColor == CTLCOLOR_DLG ? this : GetParent();
    const WPARAM dc = reinterpret_cast<WPARAM>(pDC);
    const LPARAM self = static_cast<LPARAM>(m_hWnd.load());
    if (asked)
        return reinterpret_cast<HBRUSH>(asked->SendMessage(WM_CTLCOLORMSGBOX + nCtlColor, dc, self));
    LRESULT result = 0; // no parent: the control answers alone
    return OnChildNotify(WM_CTLCOLORMSGBOX + nCtlColor, dc, self, &result) ? reinterpret_cast<HBRUSH>(result) : nullptr;
}

// By default nothing is translated.
BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

bool CWnd::RunInputHook(MSG& msg)
{
    const InputHook hook = m_inputHook; // the hook may replace itself
    // An empty hook never consumes the message.
    return hook && hook(&msg);
}

bool CWnd::WalkPreTranslateTree(MSG& msg)
{
    // Walks from the message's window up through its parents, stopping after a window whose widget
    // is top-level or when there is no parent. The first PreTranslateMessage that returns TRUE
    // consumes the message.
    for (CWnd* wnd = msg.hwnd; wnd; wnd = wnd->GetWidget() && wnd->GetWidget()->isWindow() ? nullptr : wnd->GetParent()) {
        if (wnd->PreTranslateMessage(&msg))
            return true;
    }
    return false;
}

void CWnd::NotifyParent(UINT code)
{
    // The id goes in the low word and the code in the high word. Only the handle's low 16 bits are
    // sent, which is what ChildFromCommand compares against.
    SendToParent(WM_COMMAND, MAKEWPARAM(m_nID, code), static_cast<LPARAM>(m_hWnd & 0xFFFF));
}

LRESULT CWnd::SendNotifyToParent(UINT code)
{
    // The header lives on this stack frame, so handlers must not keep its pointer after the send
    // returns.
    NMHDR header{m_hWnd, m_nID, code};
    return SendToParent(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&header));
}

void CWnd::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With no parent, the message is dropped.
    if (CWnd* parent = GetParent())
        parent->PostMessage(message, wParam, lParam);
}

LRESULT CWnd::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    // With no parent, nothing is sent and the result is 0.
    return parent ? parent->SendMessage(message, wParam, lParam) : 0;
}
