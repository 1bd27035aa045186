#pragma once
// Helpers of the user-interface tests: a window that records the messages it
// gets, bounded waits on the event loop, input events sent straight to a
// window's widget (support/UserInput.h sends them as a user does), and the
// fixture that resets every responder.
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxRoute.h"
#include "platform/ui/Wnd.h"
#include "support/ModalWatchdog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

struct UiMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const UiMessage&) const = default;
};

// A top-level or child window that records every message it is given.
class CRecordingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UiMessage> Of(UINT message) const
    {
        std::vector<UiMessage> out;
        for (const UiMessage& m : m_messages)
            if (m.message == message)
                out.push_back(m);
        return out;
    }
    // The notification codes of the WM_COMMANDs received, in order.
    std::vector<UINT> CommandCodes() const
    {
        std::vector<UINT> codes;
        for (const UiMessage& m : Of(WM_COMMAND))
            codes.push_back(HIWORD(m.wParam));
        return codes;
    }
    std::vector<UiMessage> m_messages;
};

// Runs the event loop until pred holds or limitMs pass; returns pred().
inline bool WaitUntil(const std::function<bool()>& pred, int limitMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

// Runs the event loop for ms, as the program runs while the user waits.
inline void RunEventsFor(int ms)
{
    WaitUntil([] { return false; }, ms);
}

// Delivers the events already queued.
inline void Pump()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

inline void SendMouse(CWnd& wnd, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::NoButton)
{
    QWidget* widget = wnd.GetWidget();
    QMouseEvent e(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

inline void Press(CWnd& wnd, QPoint at)
{
    SendMouse(wnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
inline void Move(CWnd& wnd, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
{
    SendMouse(wnd, QEvent::MouseMove, at, Qt::NoButton, buttons);
}
inline void Release(CWnd& wnd, QPoint at)
{
    SendMouse(wnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void SendWheel(CWnd& wnd, int delta, QPoint at = QPoint(1, 1))
{
    QWidget* widget = wnd.GetWidget();
    QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
}

// A key press (and release) to the window that has the focus, or to wnd.
inline void SendKey(CWnd& wnd, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : wnd.GetWidget();
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &up);
}

// Makes wnd's top window the active one, so focus changes are delivered.
inline void Activate(CWnd& wnd)
{
    QWidget* top = wnd.GetWidget()->window();
    top->show();
    QApplication::setActiveWindow(top);
    Pump();
}

// Every test starts and ends without responders (modal dialogs, popup menus,
// file dialogs, message boxes) or a timer or posted-message observer, without
// a mouse capture, and with the modal watchdog's default limit.
inline void ResetResponders()
{
    CDialog::SetModalResponder(nullptr);
    CMenu::SetTrackResponder(nullptr);
    CFileDialog::SetResponder(nullptr);
    SetMessageBoxResponder(nullptr);
    CWnd::SetTimerObserver(nullptr);
    CWnd::SetPostedObserver(nullptr);
    CWnd::ReleaseCapture();
    ModalWatchdog().SetLimit(0);
}

class UiTest : public testing::Test {
protected:
    void SetUp() override { ResetResponders(); }
    void TearDown() override { ResetResponders(); }
};
