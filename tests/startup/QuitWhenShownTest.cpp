// The start-up benchmark's hook: with QUOREND_QUIT_WHEN_SHOWN set the program
// ends once its window has been painted; without it nothing changes.

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "startup/QuitWhenShown.h"

namespace {

// Runs the application's event loop with a window shown and returns the
// loop's status. Once the window has been painted a guard gives the hook a
// moment, then ends the loop with status 7 (as a last resort it ends it
// with 8 when no paint ever comes).
int runWithWindowShown() {
    // Timers of this function alone: none of them outlives it to end a later test's loop.
    QTimer afterPaint;
    afterPaint.setSingleShot(true);
    QObject::connect(&afterPaint, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    QTimer lastResort;
    lastResort.setSingleShot(true);
    QObject::connect(&lastResort, &QTimer::timeout, [] { QCoreApplication::exit(8); });

    QWidget window;
    struct GuardAfterPaint : QObject {
        QTimer* timer = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !timer->isActive()) timer->start(100);
            return false;
        }
    } guard;
    guard.timer = &afterPaint;
    window.installEventFilter(&guard);
    window.resize(200, 100);
    window.show();
    quitWhenShownIfAsked(&window);
    lastResort.start(10000);
    return QCoreApplication::exec();
}

}  // namespace

TEST(QuitWhenShown, EndsTheProgramOnceTheWindowIsPaintedWhenAsked) {
    qputenv("QUOREND_QUIT_WHEN_SHOWN", "1");
    EXPECT_EQ(runWithWindowShown(), 0);
    qunsetenv("QUOREND_QUIT_WHEN_SHOWN");
}

TEST(QuitWhenShown, DoesNothingWithoutTheVariable) {
    qunsetenv("QUOREND_QUIT_WHEN_SHOWN");
    EXPECT_EQ(runWithWindowShown(), 7);  // painted, and only the guard ended the loop
}
