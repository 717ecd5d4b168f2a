/*
 * Holds the launch seam for the whole process: a real one that starts programs detached and ends
 * the process, which tests may replace and resetLaunchSeam restores.
 */
#include "platform/Launcher.h"

#include "platform/Db.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

namespace {
LaunchSeam realSeam() {
    LaunchSeam s;
    s.start = [](const QString& program, const QString& dir) {
        return QProcess::startDetached(program, {}, dir);
    };
    s.quit = [](int code) {
        // The shared database is closed first; std::exit follows because QCoreApplication::exit
        // only asks the event loop to stop and then returns.
        gconDb().close();
        QCoreApplication::exit(code);
        std::exit(code);
    };
    return s;
}
}  // namespace

LaunchSeam& launchSeam() {
    static LaunchSeam seam = realSeam();
    return seam;
}

void resetLaunchSeam() { launchSeam() = realSeam(); }
