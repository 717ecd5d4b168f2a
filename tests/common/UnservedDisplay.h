#pragma once
// An X display no server serves, chosen when the test runs: one whose socket
// (the file in /tmp/.X11-unix, and the abstract socket a server on Linux
// listens on beside it) and lock file are not there. A fixed number could be
// one a server on a shared machine has taken (xvfb-run -a takes the first
// free one from 99 up).

#include <QFile>
#include <QString>

#include <fstream>
#include <set>
#include <string>

inline QString unservedDisplay() {
    // The abstract sockets in use, as the kernel lists them ("@/tmp/...").
    std::set<std::string> abstract;
    std::ifstream sockets("/proc/net/unix");
    for (std::string line; std::getline(sockets, line);)
        if (const auto at = line.rfind(" @"); at != std::string::npos) abstract.insert(line.substr(at + 1));
    for (int n = 97; n < 10000; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            abstract.count("@" + socket.toStdString()))
            continue;
        return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":9999");
}
