// Messages: sending, posting, the message map and the pre-translate chain.
#include "platform/ui/Wnd.h"

#include "platform/ui/UiThread.h"

namespace {

std::uint64_t CommandKey(UINT id, UINT code)
{
    return (static_cast<std::uint64_t>(id) << 32) | code;
}

} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsUiThread()) {
        PostMessage(message, wParam, lParam);
        return 0;
    }
    return WindowProc(message, wParam, lParam);
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessageTo(m_hWnd, message, wParam, lParam);
}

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

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto it = m_messageMap.find(message); it != m_messageMap.end())
        return it->second(wParam, lParam);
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
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DispatchCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (auto it = m_commandMap.find(CommandKey(id, code)); it != m_commandMap.end()) {
        CommandHandler handler = it->second; // the handler may change the map
        handler();
        return 0;
    }
    OnUnmappedCommand(id, code);
    return 0;
}

LRESULT CWnd::DispatchNotify(NMHDR* header)
{
    if (!header)
        return 0;
    auto it = m_notifyMap.find(CommandKey(static_cast<UINT>(header->idFrom), header->code));
    return it == m_notifyMap.end() ? 0 : it->second(header);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

bool CWnd::RunInputHook(MSG& msg)
{
    const InputHook hook = m_inputHook; // the hook may replace itself
    return hook && hook(&msg);
}

bool CWnd::WalkPreTranslateTree(MSG& msg)
{
    for (CWnd* wnd = msg.hwnd; wnd; wnd = wnd->GetWidget() && wnd->GetWidget()->isWindow() ? nullptr : wnd->GetParent()) {
        if (wnd->PreTranslateMessage(&msg))
            return true;
    }
    return false;
}

void CWnd::NotifyParent(UINT code)
{
    SendToParent(WM_COMMAND, MAKEWPARAM(m_nID, code), static_cast<LPARAM>(m_hWnd & 0xFFFF));
}

LRESULT CWnd::SendNotifyToParent(UINT code)
{
    NMHDR header{m_hWnd, m_nID, code};
    return SendToParent(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&header));
}

void CWnd::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(message, wParam, lParam);
}

LRESULT CWnd::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(message, wParam, lParam) : 0;
}
