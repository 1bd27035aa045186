#include "platform/ui/Wnd.h"

#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UiThread.h"
#include "platform/ui/WndBridge.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <mutex>

namespace {

constexpr QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::User + 410);
constexpr UINT kMinTimerMs = 10;
constexpr UINT kMaxTimerMs = 0x7FFFFFFF;

class CMessageEvent : public QEvent {
public:
    CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(kMessageEvent), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

// Handles to windows, shared with the threads that post.
struct HandleEntry {
    CWnd* wnd;
    QWidget* widget;
};
struct HandleRegistry {
    std::mutex mutex;
    std::unordered_map<HWND, HandleEntry> entries;
    HWND next = 0;
};
HandleRegistry& Registry()
{
    static HandleRegistry registry;
    return registry;
}

// User-interface thread only.
CWnd* g_pCapture = nullptr;
CWnd* g_pLastFocus = nullptr;
CWnd* g_pMainWnd = nullptr;
int g_dispatchDepth = 0;

std::uint64_t CommandKey(UINT id, UINT code)
{
    return (static_cast<std::uint64_t>(id) << 32) | code;
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT flags = 0;
    flags |= buttons & Qt::LeftButton ? MK_LBUTTON : 0;
    flags |= buttons & Qt::RightButton ? MK_RBUTTON : 0;
    flags |= buttons & Qt::MiddleButton ? MK_MBUTTON : 0;
    flags |= mods & Qt::ShiftModifier ? MK_SHIFT : 0;
    flags |= mods & Qt::ControlModifier ? MK_CONTROL : 0;
    return flags;
}

UINT MouseMessage(const QMouseEvent& e)
{
    const bool left = e.button() == Qt::LeftButton;
    const bool right = e.button() == Qt::RightButton;
    switch (e.type()) {
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
        return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
    case QEvent::MouseButtonRelease:
        return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
    case QEvent::MouseButtonDblClick:
        return left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
    default:
        return 0;
    }
}

LPARAM KeyLParam(const QKeyEvent& e)
{
    LPARAM l = 1 | static_cast<LPARAM>((e.nativeScanCode() & 0xFF) << 16);
    if (e.isAutoRepeat())
        l |= 1 << 30;
    if (e.type() == QEvent::KeyRelease)
        l |= static_cast<LPARAM>(0xC0000000u);
    return l;
}

bool IsPrintable(const QString& text)
{
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
}

class DispatchScope {
public:
    DispatchScope(QEvent*& current, QEvent* e, int& depth) : m_current(current), m_saved(current), m_depth(depth)
    {
        m_current = e;
        ++m_depth;
        ++g_dispatchDepth;
    }
    ~DispatchScope()
    {
        m_current = m_saved;
        --m_depth;
        --g_dispatchDepth;
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    QEvent*& m_current;
    QEvent* m_saved;
    int& m_depth;
};

} // namespace

CWnd* AfxGetMainWnd()
{
    return g_pMainWnd;
}

void AfxSetMainWnd(CWnd* pWnd)
{
    g_pMainWnd = pWnd;
}

bool CWndBridge::Dispatch(CWnd& owner, QEvent* e)
{
    return owner.HandleEvent(e);
}

void CWndBridge::WidgetGone(CWnd& owner)
{
    owner.OnWidgetGone();
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_widget)
        DestroyWindow();
    Unregister();
}

QWidget* CWnd::CreateWidget(QWidget* parent)
{
    return new CWndWidget<QWidget>(this, parent);
}

BOOL CWnd::Create(CWnd* pParent, const CRect& rect, UINT nID, DWORD dwStyle, const std::string& text)
{
    if (m_widget)
        return FALSE;
    QWidget* parentWidget = pParent ? pParent->GetWidget() : nullptr;
    m_dwStyle = dwStyle; // CreateWidget may read it
    AttachWidget(CreateWidget(parentWidget), pParent, nID, dwStyle, text, rect);
    PreSubclassWindow();
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    m_widget->setVisible(m_dwStyle & WS_VISIBLE);
    return TRUE;
}

void CWnd::AttachWidget(QWidget* pWidget, CWnd* pParent, UINT nID, DWORD dwStyle, const std::string& text,
                        const CRect& rect)
{
    m_widget = pWidget;
    m_pBridge = dynamic_cast<CWndBridge*>(pWidget);
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_strText = text;
    // A top-level window with a parent widget stays above its owner.
    const bool topLevel = !(dwStyle & WS_CHILD) || !pWidget->parentWidget();
    m_pOwner = topLevel ? pParent : nullptr;
    pWidget->setMouseTracking(true);
    if (topLevel) {
        Qt::WindowFlags flags = Qt::Window;
        if ((dwStyle & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        else
            flags |= Qt::WindowTitleHint | (dwStyle & WS_SYSMENU ? Qt::WindowCloseButtonHint : Qt::WindowType(0));
        pWidget->setWindowFlags(flags);
        pWidget->setWindowTitle(QString::fromStdString(text));
    }
    pWidget->setGeometry(rect);
    pWidget->setEnabled(!(dwStyle & WS_DISABLED));
    std::lock_guard lock(Registry().mutex);
    HandleRegistry& registry = Registry();
    do
        m_hWnd = ++registry.next;
    while (m_hWnd == 0 || registry.entries.count(m_hWnd));
    registry.entries[m_hWnd] = {this, pWidget};
}

void CWnd::Unregister()
{
    if (m_hWnd) {
        std::lock_guard lock(Registry().mutex);
        Registry().entries.erase(m_hWnd);
        m_hWnd = 0;
    }
    if (g_pCapture == this)
        g_pCapture = nullptr;
    if (g_pLastFocus == this)
        g_pLastFocus = nullptr;
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
    m_timers.clear();
    m_nHoverTimer = 0;
}

void CWnd::OnWidgetGone()
{
    Unregister();
    m_pBridge = nullptr;
    m_widget = nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_widget)
        return FALSE;
    OnDestroy();
    for (QObject* child : m_widget->children()) {
        auto* bridge = dynamic_cast<CWndBridge*>(child);
        if (bridge && bridge->Owner())
            bridge->Owner()->DestroyWindow();
    }
    const bool wasMain = g_pMainWnd == this;
    QWidget* widget = m_widget;
    Unregister();
    if (m_pBridge)
        m_pBridge->Detach();
    m_pBridge = nullptr;
    m_widget = nullptr;
    if (g_dispatchDepth > 0) {
        // An event of this window or a descendant may still be on the stack.
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
    if (wasMain)
        QCoreApplication::quit();
    return TRUE;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    std::lock_guard lock(Registry().mutex);
    auto it = Registry().entries.find(hWnd);
    return it == Registry().entries.end() ? nullptr : it->second.wnd;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* bridge = dynamic_cast<const CWndBridge*>(widget); bridge && bridge->Owner())
            return bridge->Owner();
    }
    return nullptr;
}

// ---------------------------------------------------------------- messages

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

BOOL CWnd::PostMessageTo(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard lock(Registry().mutex);
    auto it = Registry().entries.find(hWnd);
    if (hWnd == 0 || it == Registry().entries.end())
        return FALSE;
    // Posting is thread-safe; the entry is removed before the widget goes.
    QCoreApplication::postEvent(it->second.widget, new CMessageEvent(message, wParam, lParam));
    return TRUE;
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

// ---------------------------------------------------------------- relatives, geometry

CWnd* CWnd::GetDlgItem(UINT nID) const
{
    if (!m_widget)
        return nullptr;
    for (QWidget* child : m_widget->findChildren<QWidget*>()) {
        auto* bridge = dynamic_cast<CWndBridge*>(child);
        if (bridge && bridge->Owner() && bridge->Owner()->m_nID == nID)
            return bridge->Owner();
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (!m_widget || m_widget->isWindow())
        return m_pOwner;
    return FromWidget(m_widget->parentWidget());
}

CWnd* CWnd::GetTopLevelParent() const
{
    return m_widget ? FromWidget(m_widget->window()) : nullptr;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    m_dwStyle = (m_dwStyle & ~remove) | add;
}

void CWnd::GetClientRect(CRect* rect) const
{
    *rect = m_widget ? CScrollBar::ClientArea(m_widget) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const
{
    if (!m_widget)
        *rect = CRect();
    else if (m_widget->isWindow())
        *rect = CRect(m_widget->frameGeometry());
    else
        *rect = CRect(CPoint(m_widget->mapToGlobal(QPoint(0, 0))), CSize(m_widget->size()));
}

void CWnd::ClientToScreen(CPoint* point) const
{
    if (m_widget)
        *point = m_widget->mapToGlobal(QPoint(*point));
}

void CWnd::ClientToScreen(CRect* rect) const
{
    CPoint topLeft = rect->TopLeft();
    ClientToScreen(&topLeft);
    rect->MoveToXY(topLeft.x, topLeft.y);
}

void CWnd::ScreenToClient(CPoint* point) const
{
    if (m_widget)
        *point = m_widget->mapFromGlobal(QPoint(*point));
}

void CWnd::ScreenToClient(CRect* rect) const
{
    CPoint topLeft = rect->TopLeft();
    ScreenToClient(&topLeft);
    rect->MoveToXY(topLeft.x, topLeft.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    SetWindowPos(x, y, width, height, SWP_NOZORDER);
    if (repaint)
        Invalidate();
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

BOOL CWnd::SetWindowPos(int x, int y, int cx, int cy, UINT flags)
{
    if (!m_widget)
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        m_widget->move(x, y);
    if (!(flags & SWP_NOSIZE))
        m_widget->resize(std::max(cx, 0), std::max(cy, 0));
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow()
{
    if (!m_widget)
        return;
    CRect area;
    if (m_pOwner && m_pOwner->GetWidget())
        m_pOwner->GetWindowRect(&area);
    else if (QScreen* screen = m_widget->screen())
        area = CRect(screen->availableGeometry());
    const QRect frame = m_widget->frameGeometry();
    m_widget->move(area.left + (area.Width() - frame.width()) / 2, area.top + (area.Height() - frame.height()) / 2);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasVisible = m_widget->isVisible();
    const bool top = m_widget->isWindow();
    switch (nCmdShow) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        top ? m_widget->showMinimized() : m_widget->show();
        break;
    case SW_MAXIMIZE:
        top ? m_widget->showMaximized() : m_widget->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        top ? m_widget->showNormal() : m_widget->show();
        break;
    default:
        m_widget->show();
        break;
    }
    m_dwStyle = nCmdShow == SW_HIDE ? m_dwStyle & ~WS_VISIBLE : m_dwStyle | WS_VISIBLE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable);
    m_dwStyle = enable ? m_dwStyle & ~WS_DISABLED : m_dwStyle | WS_DISABLED;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void CWnd::SetWindowRgn(const QRegion& region, BOOL redraw)
{
    if (!m_widget)
        return;
    if (region.isEmpty())
        m_widget->clearMask();
    else
        m_widget->setMask(region);
    if (redraw)
        m_widget->update();
}

// ---------------------------------------------------------------- text, font, painting

void CWnd::SetWindowText(const std::string& text)
{
    m_strText = text;
    if (m_widget && m_widget->isWindow())
        m_widget->setWindowTitle(QString::fromStdString(text));
    Invalidate();
}

std::string CWnd::GetWindowText() const
{
    return m_strText;
}

void CWnd::SetFont(CFont* pFont, BOOL redraw)
{
    m_pFont = pFont;
    if (m_widget)
        m_widget->setFont(pFont ? pFont->GetQFont() : QFont());
    if (redraw)
        Invalidate();
}

CFont* CWnd::GetFont() const
{
    for (const CWnd* wnd = this; wnd; wnd = wnd->GetWidget() && !wnd->GetWidget()->isWindow() ? wnd->GetParent() : nullptr) {
        if (wnd->m_pFont)
            return wnd->m_pFont;
    }
    return nullptr;
}

void CWnd::SetWindowCursor(const QCursor& cursor)
{
    if (m_widget)
        m_widget->setCursor(cursor);
}

void CWnd::SetBackgroundColor(COLORREF color)
{
    if (!m_widget)
        return;
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
}

void CWnd::Invalidate(BOOL)
{
    if (m_widget)
        m_widget->update();
}

void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    if (m_widget)
        rect ? m_widget->update(QRect(*rect)) : m_widget->update();
}

void CWnd::InvalidateParentArea()
{
    if (m_widget && !m_widget->isWindow() && m_widget->parentWidget())
        m_widget->parentWidget()->update(m_widget->geometry());
}

void CWnd::UpdateWindow()
{
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void CWnd::RedrawWindow(const CRect* rect, UINT flags)
{
    if (!m_widget)
        return;
    const QRect area = rect ? QRect(*rect) : m_widget->rect();
    if ((flags & RDW_UPDATENOW) && m_widget->isVisible())
        m_widget->repaint(area);
    else
        m_widget->update(area);
}

// ---------------------------------------------------------------- timers, capture, focus

void CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    if (!m_widget)
        return;
    KillTimer(nIDEvent);
    const int ms = static_cast<int>(std::clamp(nElapse, kMinTimerMs, kMaxTimerMs));
    m_timers[nIDEvent] = m_widget->startTimer(ms, Qt::PreciseTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return FALSE;
    if (m_widget)
        m_widget->killTimer(it->second);
    m_timers.erase(it);
    return TRUE;
}

void CWnd::HandleTimer(int qtTimerId)
{
    if (qtTimerId == m_nHoverTimer) {
        m_widget->killTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
        CPoint point = m_widget->mapFromGlobal(QCursor::pos());
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
            OnMouseHover(MouseFlags(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()), point);
        return;
    }
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == qtTimerId) {
            OnTimer(id);
            return;
        }
    }
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = g_pCapture;
    g_pCapture = this;
    return previous;
}

BOOL CWnd::ReleaseCapture()
{
    g_pCapture = nullptr;
    return TRUE;
}

CWnd* CWnd::GetCapture()
{
    return g_pCapture;
}

void CWnd::TrackMouseEvent(UINT flags, UINT hoverMs)
{
    if (!m_widget)
        return;
    if (flags & TME_LEAVE)
        m_bTrackLeave = true;
    if (flags & TME_HOVER) {
        if (m_nHoverTimer)
            m_widget->killTimer(m_nHoverTimer);
        m_nHoverTimer = m_widget->startTimer(static_cast<int>(std::clamp(hoverMs, 1u, kMaxTimerMs)));
    }
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromWidget(QApplication::focusWidget());
}

// ---------------------------------------------------------------- default handlers

void CWnd::Default()
{
    QEvent* e = m_pCurrentEvent;
    if (!e || !m_pBridge)
        return;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        // Tab belongs to the dialog; a character key is the edit's in OnChar.
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && IsPrintable(key->text()) == m_bCharPhase)
            m_pBridge->CallBase(e);
        e->accept();
        return;
    }
    case QEvent::Wheel:
        e->ignore(); // on to the parent
        return;
    default:
        m_pBridge->CallBase(e);
        if (dynamic_cast<QInputEvent*>(e))
            e->accept();
        return;
    }
}

void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    return FALSE;
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    switch (nID & 0xFFF0) {
    case SC_MINIMIZE:
        ShowWindow(SW_MINIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(SW_RESTORE);
        break;
    case SC_CLOSE:
        SendMessage(WM_CLOSE);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- event routing

bool CWnd::HandleEvent(QEvent* e)
{
    DispatchScope scope(m_pCurrentEvent, e, m_nDispatchDepth);
    if (e->type() == kMessageEvent) {
        auto* message = static_cast<CMessageEvent*>(e);
        WindowProc(message->m_message, message->m_wParam, message->m_lParam);
        return true;
    }
    switch (e->type()) {
    case QEvent::Paint:
        OnPaint();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        RouteMouse(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::Wheel:
        RouteWheel(static_cast<QWheelEvent*>(e));
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        RouteKey(static_cast<QKeyEvent*>(e));
        return true;
    case QEvent::FocusIn: {
        CWnd* previous = g_pLastFocus == this ? nullptr : g_pLastFocus;
        g_pLastFocus = this;
        OnSetFocus(previous);
        return true;
    }
    case QEvent::FocusOut:
        OnKillFocus(FromWidget(QApplication::focusWidget()));
        return true;
    case QEvent::Timer:
        HandleTimer(static_cast<QTimerEvent*>(e)->timerId());
        return true;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        m_pBridge->CallBase(e);
        ReportSize();
        return true;
    case QEvent::Leave:
        m_pBridge->CallBase(e);
        if (m_bTrackLeave) {
            m_bTrackLeave = false;
            OnMouseLeave();
        }
        return true;
    case QEvent::Close:
        e->ignore(); // the window decides in OnClose
        OnClose();
        return true;
    default:
        return m_pBridge->CallBase(e);
    }
}

void CWnd::ReportSize()
{
    if (!m_widget)
        return;
    const UINT type = m_widget->isMinimized() ? SIZE_MINIMIZED : m_widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const CRect client = CScrollBar::ClientArea(m_widget);
    OnSize(type, client.Width(), client.Height());
}

void CWnd::RouteMouse(QMouseEvent* e)
{
    e->accept();
    const UINT message = MouseMessage(*e);
    if (!message)
        return;
    const QPoint screen = e->globalPosition().toPoint();
    CWnd* target = this;
    if (g_pCapture && g_pCapture != this) {
        target = g_pCapture;
    } else if (!g_pCapture && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONUP) &&
               !m_widget->rect().contains(e->position().toPoint())) {
        // Without a capture the window under the pointer gets the input.
        target = FromWidget(QApplication::widgetAt(screen));
    }
    if (!target || !target->GetWidget())
        return;
    if (target == this) {
        DispatchMouse(message, MouseFlags(e->buttons(), e->modifiers()), e->position().toPoint());
        return;
    }
    const QPoint local = target->GetWidget()->mapFromGlobal(screen);
    QMouseEvent moved(e->type(), local, screen, e->button(), e->buttons(), e->modifiers());
    DispatchScope scope(target->m_pCurrentEvent, &moved, target->m_nDispatchDepth);
    target->DispatchMouse(message, MouseFlags(e->buttons(), e->modifiers()), local);
}

void CWnd::DispatchMouse(UINT message, UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    MSG msg{this, message, flags, MAKELPARAM(point.x, point.y), screen};
    if (WalkPreTranslateTree(msg) || RunInputHook(msg))
        return;
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        break;
    default:
        break;
    }
}

void CWnd::RouteWheel(QWheelEvent* e)
{
    e->accept();
    const QPoint delta = e->angleDelta();
    const short zDelta = static_cast<short>(delta.y() ? delta.y() : delta.x());
    const UINT flags = MouseFlags(e->buttons(), e->modifiers());
    const CPoint screen = e->globalPosition().toPoint();
    CWnd* target = g_pCapture && g_pCapture->GetWidget() ? g_pCapture : this;
    MSG msg{target, WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<unsigned>(zDelta)), MAKELPARAM(screen.x, screen.y), screen};
    if (target->WalkPreTranslateTree(msg))
        return;
    if (target == this) {
        OnMouseWheel(flags, zDelta, screen);
        return;
    }
    DispatchScope scope(target->m_pCurrentEvent, e, target->m_nDispatchDepth);
    target->OnMouseWheel(flags, zDelta, screen);
}

void CWnd::RouteKey(QKeyEvent* e)
{
    e->accept();
    const UINT vk = VirtualKeyOf(*e);
    const bool down = e->type() == QEvent::KeyPress;
    const UINT flags = HIWORD(static_cast<std::uintptr_t>(KeyLParam(*e)));
    NoteKeyState(vk, down);
    MSG msg{this, down ? WM_KEYDOWN : WM_KEYUP, vk, KeyLParam(*e), CPoint(QCursor::pos())};
    if (WalkPreTranslateTree(msg) || RunInputHook(msg))
        return;
    if (!down) {
        OnKeyUp(vk, 1, flags);
        return;
    }
    m_bCharPhase = false;
    if (vk)
        OnKeyDown(vk, 1, flags);
    for (QChar ch : e->text()) {
        MSG charMsg{this, WM_CHAR, ch.unicode(), KeyLParam(*e), msg.pt};
        if (!m_widget || WalkPreTranslateTree(charMsg) || RunInputHook(charMsg))
            return;
        m_bCharPhase = true;
        OnChar(ch.unicode(), 1, flags);
    }
    m_bCharPhase = false;
}
