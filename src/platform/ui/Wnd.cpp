// Window lifetime: creating a window over its widget and destroying it.
#include "platform/ui/Wnd.h"

#include "platform/ui/WndBridge.h"
#include "platform/ui/WndInternal.h"

#include <QCoreApplication>

using namespace wnd_internal;

// A plain global; DestroyWindow of the window it names also quits the application's event loop.
CWnd* AfxGetMainWnd()
{
    return g_pMainWnd;
}

void AfxSetMainWnd(CWnd* pWnd)
{
    g_pMainWnd = pWnd;
}

bool CWndBridge::Dispatch(CWnd& owner, CWndBridge& bridge, QEvent* e)
{
    // Events reach HandleEvent only while this bridge is still the owner's; otherwise, as after
    // DestroyWindow clears m_pBridge, the Qt base class handles them.
    return owner.m_pBridge == &bridge ? owner.HandleEvent(e) : bridge.CallBase(e);
}

void CWndBridge::WidgetGone(CWnd& owner)
{
    owner.OnWidgetGone();
}

// These never get a widget; only their addresses matter, as the insert-after markers of
// SetWindowPos.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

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
    return CreateEx(0, pParent, rect, nID, dwStyle, text);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, CWnd* pParent, const CRect& rect, UINT nID, DWORD dwStyle,
                    const std::string& text)
{
    if (m_widget)
        return FALSE;
    QWidget* parentWidget = pParent ? pParent->GetWidget() : nullptr;
    m_dwStyle = dwStyle; // CreateWidget may read them
    m_dwExStyle = dwExStyle;
    m_strText = text;
    AttachWidget(CreateWidget(parentWidget), pParent, nID, dwStyle, text, rect);
    PreSubclassWindow();
    // OnCreate answering -1 undoes the creation, child windows included, and Create fails.
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    // WM_SHOWWINDOW comes before the widget shows; m_widget is checked again because a handler may
    // have destroyed the window, and the result reports that.
    if (m_dwStyle & WS_VISIBLE)
        SendMessage(WM_SHOWWINDOW, TRUE, 0);
    if (m_widget)
        m_widget->setVisible(m_dwStyle & WS_VISIBLE);
    return m_widget != nullptr;
}

void CWnd::AttachWidget(QWidget* pWidget, CWnd* pParent, UINT nID, DWORD dwStyle, const std::string& text,
                        const CRect& rect)
{
    m_widget = pWidget;
    m_pBridge = dynamic_cast<CWndBridge*>(pWidget);
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_strText = text;
    // A top-level window with a parent widget stays above its owner; WS_POPUP
    // makes one even together with WS_CHILD.
    const bool topLevel = (dwStyle & WS_POPUP) || !(dwStyle & WS_CHILD) || !pWidget->parentWidget();
    m_pOwner = topLevel ? pParent : nullptr;
    pWidget->setMouseTracking(true);
    if (topLevel) {
        // m_dwExStyle is not a parameter here, so CreateEx sets it before the call.
        Qt::WindowFlags flags = m_dwExStyle & WS_EX_TOOLWINDOW ? Qt::Tool : Qt::Window;
        // A title needs both caption bits; with one or none the window is frameless.
        if ((dwStyle & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        else
            flags |= Qt::WindowTitleHint | (dwStyle & WS_SYSMENU ? Qt::WindowCloseButtonHint : Qt::WindowType(0));
        if (m_dwExStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
        pWidget->setWindowFlags(flags);
        pWidget->setWindowTitle(QString::fromStdString(text));
    }
    // The layer gives the click focus itself, after the window's button-down
    // handler; Qt gives none.
    const Qt::FocusPolicy policy = pWidget->focusPolicy();
    // Qt's click focus is taken off and remembered while tab focus stays: a StrongFocus widget
    // ends with TabFocus and m_bClickFocus true, a ClickFocus-only one with NoFocus.
    m_bClickFocus = policy & Qt::ClickFocus;
    pWidget->setFocusPolicy(policy & Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
    if (pWidget->testAttribute(Qt::WA_SetCursor))
        m_cursor = pWidget->cursor();
    pWidget->setGeometry(rect);
    pWidget->setEnabled(!(dwStyle & WS_DISABLED));
    // The handle comes last, so IsWindow is true only once the widget is set up.
    m_hWnd = RegisterHandle(this, pWidget);
}

void CWnd::OnWidgetGone()
{
    // The widget was deleted from under the window: the pointers are cleared without OnDestroy and
    // without touching children.
    Unregister();
    m_pBridge = nullptr;
    m_widget = nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_widget)
        return FALSE;
    OnDestroy();
    // Only direct child widgets that are bridges with an owner are destroyed here; each one's
    // DestroyWindow recurses further down.
    for (QObject* child : m_widget->children()) {
        auto* bridge = dynamic_cast<CWndBridge*>(child);
        if (bridge && bridge->Owner())
            bridge->Owner()->DestroyWindow();
    }
    const bool wasMain = g_pMainWnd == this;
    QWidget* widget = m_widget;
    Unregister();
    // Detaching sends any later event of the widget to its Qt base rather than to this object.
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
