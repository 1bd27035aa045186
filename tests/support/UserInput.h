#pragma once
// Input as the window system delivers it: every event enters at the top-level
// window, which routes it as for a real user (the widget under the pointer,
// the implicit grab of a pressed button, click focus, double clicks by their
// timing, wheel and key propagation to the parent), as spontaneous events.
// Points are in the client coordinates of the window named. As for a user, a
// move to where the pointer already is delivers nothing.
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>

#include <initializer_list>

namespace user {

namespace detail {

struct WindowPoint {
    QWindow* window;
    QPoint pos; // in the window
};

inline QWindow* TopWindow(CWnd& wnd)
{
    QWidget* top = wnd.GetWidget()->window();
    top->winId(); // the native window exists
    return top->windowHandle();
}

inline WindowPoint At(CWnd& wnd, CPoint at)
{
    QWidget* widget = wnd.GetWidget();
    return {TopWindow(wnd), widget->mapTo(widget->window(), QPoint(at))};
}

inline void Key(CWnd& wnd, QEvent::Type type, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods)
{
    qt_handleKeyEvent(TopWindow(wnd), type, key, mods, text);
    QApplication::processEvents();
}

} // namespace detail

inline void Press(CWnd& wnd, CPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const detail::WindowPoint p = detail::At(wnd, at);
    QTest::mousePress(p.window, button, Qt::NoModifier, p.pos);
}

inline void Release(CWnd& wnd, CPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const detail::WindowPoint p = detail::At(wnd, at);
    QTest::mouseRelease(p.window, button, Qt::NoModifier, p.pos);
}

inline void Click(CWnd& wnd, CPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const detail::WindowPoint p = detail::At(wnd, at);
    QTest::mouseClick(p.window, button, Qt::NoModifier, p.pos);
}

// Press, release, press (delivered as a double click), release.
inline void DoubleClick(CWnd& wnd, CPoint at)
{
    const detail::WindowPoint p = detail::At(wnd, at);
    QTest::mouseDClick(p.window, Qt::LeftButton, Qt::NoModifier, p.pos);
}

inline void Move(CWnd& wnd, CPoint at)
{
    const detail::WindowPoint p = detail::At(wnd, at);
    QTest::mouseMove(p.window, p.pos);
}

// A drag with the left button: pressed at `from`, moved along `path`,
// released at its last point.
inline void Drag(CWnd& wnd, CPoint from, std::initializer_list<CPoint> path)
{
    Move(wnd, from);
    Press(wnd, from);
    for (CPoint at : path)
        Move(wnd, at);
    Release(wnd, path.size() ? *(path.end() - 1) : from);
}

// One notch is 120; positive turns away from the user.
inline void Wheel(CWnd& wnd, int delta, CPoint at)
{
    const detail::WindowPoint p = detail::At(wnd, at);
    QWheelEvent e(p.pos, p.window->mapToGlobal(p.pos), QPoint(), QPoint(0, delta), QGuiApplication::mouseButtons(),
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(p.window, &e); // as the window system sends it: spontaneous
    QApplication::processEvents();
}

// Keys go to the focus widget of wnd's top-level window; text is what the key
// types (empty for keys that type nothing).
inline void KeyDown(CWnd& wnd, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    detail::Key(wnd, QEvent::KeyPress, key, text, mods);
}

inline void KeyUp(CWnd& wnd, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    detail::Key(wnd, QEvent::KeyRelease, key, text, mods);
}

inline void Key(CWnd& wnd, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    KeyDown(wnd, key, text, mods);
    KeyUp(wnd, key, text, mods);
}

// Each character typed as one key.
inline void Type(CWnd& wnd, const QString& text)
{
    for (QChar ch : text) {
        const char16_t upper = ch.toUpper().unicode();
        const bool plain = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
        Key(wnd, plain ? static_cast<Qt::Key>(upper) : Qt::Key_unknown, QString(ch));
    }
}

} // namespace user
