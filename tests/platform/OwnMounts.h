#pragma once
// Mounts of a test's own: made in a mount namespace of the test's own thread,
// made private first, so that no other program sees them and nothing of them
// outlives the test program. Mounting needs the right to (root in most
// places); where it is refused, the test skips with the reason.

#include <QString>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace ownmounts {

// Why a test cannot mount `what`, given the system's error `code`.
inline QString cannotMount(const char* what, int code) {
    return QStringLiteral("this test cannot mount %1 (%2)")
        .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(code)));
}

// Enters the thread's own mount namespace, once; empty, or why it cannot.
inline QString enter() {
    static const QString failed = [] {
        if (::unshare(CLONE_NEWNS) != 0) return cannotMount("a mount namespace of its own", errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return cannotMount("private mounts", errno);
        return QString();
    }();
    return failed;
}

}  // namespace ownmounts
