#pragma once
// The link between a Qt widget and the CWnd that owns it: every event of the
// widget goes to its CWnd, which calls back for the widget's own handling.
#include <QWidget>

class CWnd;
class QEvent;

class CWndBridge {
public:
    explicit CWndBridge(CWnd* owner) : m_owner(owner) {}
    virtual ~CWndBridge() = default;
    CWndBridge(const CWndBridge&) = delete;
    CWndBridge& operator=(const CWndBridge&) = delete;

    // The widget's own (Qt base class) handling of an event.
    virtual bool CallBase(QEvent* e) = 0;
    virtual QWidget* Widget() = 0;

    CWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

protected:
    // Events that arrive before the widget is the owner's window (while it is
    // being made) get the widget's own handling.
    static bool Dispatch(CWnd& owner, CWndBridge& bridge, QEvent* e);
    static void WidgetGone(CWnd& owner);

    CWnd* m_owner;
};

// A widget of Qt class QBase whose events go to its CWnd.
template <class QBase>
class CWndWidget : public QBase, public CWndBridge {
public:
    CWndWidget(CWnd* owner, QWidget* parent) : QBase(parent), CWndBridge(owner) {}
    ~CWndWidget() override
    {
        if (m_owner)
            WidgetGone(*m_owner);
    }

    bool CallBase(QEvent* e) override { return QBase::event(e); }
    QWidget* Widget() override { return this; }

protected:
    bool event(QEvent* e) override { return m_owner ? Dispatch(*m_owner, *this, e) : QBase::event(e); }
};
