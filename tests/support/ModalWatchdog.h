#pragma once
// Keeps a user-interface test from hanging on a modal window: a dialog,
// message box or popup menu that stays open longer than the limit (its
// responder never ended it) fails the running test and is closed.
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

class CModalWatchdog : public QObject {
public:
    static constexpr int kDefaultLimitMs = 5000;

    CModalWatchdog() { startTimer(kCheckMs); }
    // The limit from now on; the default when ms is 0.
    void SetLimit(int ms) { m_limitMs = ms > 0 ? ms : kDefaultLimitMs; }

protected:
    void timerEvent(QTimerEvent*) override
    {
        QWidget* open = QApplication::activePopupWidget();
        if (!open)
            open = QApplication::activeModalWidget();
        if (open != m_watched) {
            m_watched = open;
            m_since.start();
            return;
        }
        if (open && m_since.elapsed() > m_limitMs) {
            ADD_FAILURE() << "a modal window (\"" << open->windowTitle().toStdString() << "\") stayed open for "
                          << m_limitMs << " ms: its responder never ended it";
            m_watched = nullptr;
            Close(open);
        }
    }

private:
    static constexpr int kCheckMs = 50;

    static void Close(QWidget* window)
    {
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(window)))
            dialog->EndDialog(IDCANCEL);
        else if (auto* box = qobject_cast<QDialog*>(window))
            box->reject();
        else
            window->close();
    }

    int m_limitMs = kDefaultLimitMs;
    QPointer<QWidget> m_watched;
    QElapsedTimer m_since;
};

// The watchdog of the test program (made by its main).
CModalWatchdog& ModalWatchdog();
