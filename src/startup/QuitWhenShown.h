#pragma once
// A hook for measuring start-up from outside: when the environment variable
// QUOREND_QUIT_WHEN_SHOWN is set (to anything but empty), the program ends,
// with status 0, as soon as `window` has been shown and painted once. The
// start-up benchmark runs the program so, beside a bare Qt program that uses
// the same hook on its one window. Without the variable it does nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

inline void quitWhenShownIfAsked(QWidget* window) {
    if (!window || qEnvironmentVariableIsEmpty("QUOREND_QUIT_WHEN_SHOWN")) return;
    struct QuitAfterPaint : QObject {
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* e) override {
            // Queued: the event loop ends once this paint has been done. exit()
            // and not quit(): quit() first closes the windows, and the login
            // window's close is the program's own way out (the suite launcher).
            if (e->type() == QEvent::Paint)
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                          Qt::QueuedConnection);
            return false;
        }
    };
    window->installEventFilter(new QuitAfterPaint(window));
}
