#pragma once
// Starting another program detached, and ending this one; both through one
// seam so that tests can see what would be started without starting it.

#include <QString>
#include <QStringList>

#include <functional>

struct LaunchSeam {
    // Starts `program` detached in `workingDir`; returns false when it cannot.
    std::function<bool(const QString& program, const QString& workingDir)> start;
    // Ends the program at once with `code`.
    std::function<void(int code)> quit;
};

LaunchSeam& launchSeam();
// Restores the real behaviour (start a process, end the event loop).
void resetLaunchSeam();
