#include "programfolder/KeptEnvironment.h"

#include "platform/PlainFile.h"
#include "platform/ShellWord.h"
#include "platform/WhoMayWrite.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace keptenvironment {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* kAuthorityVariable = "XAUTHORITY";

// The platforms that draw on the caller's display, or nowhere.
constexpr const char* kPlatforms[] = {"xcb", "wayland", "offscreen"};

// Kept as they are.
constexpr const char* kNames[] = {
    "DISPLAY", "WAYLAND_DISPLAY",
#ifdef QUOREND_SANITIZE
    // The sanitizers' own options, read by their runtime alone.
    "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
#endif
};

// Whether the caller's variable `name`, of the value `value`, is kept (the
// display platform and the authority file are judged apart, by
// refusedPlatform() and refusedAuthority()).
bool keeps(const QByteArray& name, const QByteArray& value) {
    if (name.startsWith("QUOREND_") && name.size() > 8) return true;
    for (const char* kept : kNames)
        if (name == kept) return true;
    // The locale and the terminal as names alone, as sudo keeps them: with a
    // '/' or a '%' in it, the value names a file for the C library or the
    // terminal's library to read.
    const bool locale =
        name == "LANG" || name == "LANGUAGE" || name == "TERM" || (name.startsWith("LC_") && name.size() > 3);
    return locale && !value.contains('/') && !value.contains('%');
}

// Empty where `platform`, the value of QT_QPA_PLATFORM (a list of names
// separated by ';'), names only platforms kept; else why it is refused and
// what works. An empty one is no platform: Qt reads it as unset.
QString refusedPlatform(const QByteArray& platform) {
    if (platform.isEmpty()) return {};
    bool known = true;
    for (const QByteArray& name : platform.split(';'))
        known = known && std::any_of(std::begin(kPlatforms), std::end(kPlatforms),
                                     [&](const char* kept) { return name == kept; });
    if (known) return {};
    return QStringLiteral(
               "QT_QPA_PLATFORM is set to %1. Run as root, Quorend draws only on the display it was started "
               "from (xcb, wayland) or nowhere (offscreen): another platform could load code of the caller's or "
               "show root's window to others. Unset QT_QPA_PLATFORM, or set it to xcb, wayland or offscreen; or "
               "run Quorend as the user whose folder it is.")
        .arg(quoted(platform));
}

// The file the display's library reads where XAUTHORITY is not set:
// .Xauthority in HOME; none where HOME is not set.
QByteArray authorityInHome() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    const QByteArray folder(home);
    return folder + (folder.endsWith('/') ? "" : "/") + ".Xauthority";
}

// Why XAUTHORITY, set to `path`, is refused, where it is `what`.
QString authorityRefused(const QByteArray& path, const QString& what) {
    return QStringLiteral(
               "XAUTHORITY is set to %1, which is %2. Run as root, Quorend reads the display's authority only "
               "from a plain file. Unset XAUTHORITY, or set it to the display's authority file (as xauth info "
               "names it); or run Quorend as the user whose folder it is.")
        .arg(quoted(path), what);
}

// Empty where `authority`, the value of XAUTHORITY, names a plain file (or
// is empty: none) outside the kernel's file systems; else why it is
// refused. The display's library opens it as it connects, with no bound: a
// pipe there would hold the program before its first window, a device
// would feed it without end, and so would a file of the kernel's
// (/proc/kmsg). It is looked at without opening it, its links followed, each
// step of the way.
QString refusedAuthority(const QByteArray& authority) {
    if (authority.isEmpty()) return {};
    const QString path = QFile::decodeName(authority);
    // A name that is no UTF-8 text would be judged as another.
    if (QFile::encodeName(path) != authority)
        return authorityRefused(authority, QStringLiteral("a name that is no UTF-8 text"));
    // A file of the kernel's (/proc/kmsg) is called a plain file, and would
    // hold the program as the kernel's log does its readers.
    QString what = whomaywrite::inKernelsFileSystem(path);
    if (!what.isEmpty()) what = QStringLiteral("no file of anyone's: ") + what;
    if (what.isEmpty()) what = plainfile::notPlain(path, plainfile::Links::Followed);
    struct stat st {};
    if (what.isEmpty() && ::stat(authority.constData(), &st) != 0)
        what = QStringLiteral("nothing that can be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (what.isEmpty()) return {};
    return authorityRefused(authority, what);
}

// The name under which this process reaches its own descriptor `fd`.
QByteArray ownDescriptor(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// Reads the authority file at `path` into `bytes`, with this process's
// rights, as the display's library would. It is first taken as a place
// alone (O_PATH: the file itself is not opened, so no FIFO's writer is let
// go and no device acts as it would on an open) and judged by what it is;
// only a plain file outside the kernel's file systems is then opened for
// reading, through that descriptor: the very file judged, whatever its path
// leads to by then. Of it, at most kMostAuthorityBytes are taken. Returns
// what it found that is no authority file, as a clause; else empty, with
// `bytes` empty where the file cannot be opened or read (another's, or
// gone).
QString readAuthority(const QByteArray& path, QByteArray* bytes) {
    bytes->clear();
    const int at = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (at < 0) return {};
    const auto closeAt = qScopeGuard([at] { ::close(at); });
    struct stat st {};
    if (::fstat(at, &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return plainfile::kindOf(st.st_mode) + QStringLiteral(" when it is opened");
    if (const QString kernels = whomaywrite::kernelsFileSystemOf(at); !kernels.isEmpty())
        return QStringLiteral("no file of anyone's when it is opened: it is in a file system of the kernel's (%1)")
            .arg(kernels);
    const int fd = ::open(ownDescriptor(at).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    // One byte past the bound tells a file too large, whatever its size
    // said before it was read.
    QByteArray read(kMostAuthorityBytes + 1, '\0');
    qsizetype got = 0;
    while (got < read.size()) {
        const ssize_t n = ::read(fd, read.data() + got, size_t(read.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        if (n == 0) break;
        got += n;
    }
    if (got > kMostAuthorityBytes)
        return QStringLiteral("a file of more than %1 bytes, larger than any display's authority")
            .arg(kMostAuthorityBytes);
    *bytes = read.left(got);
    return {};
}

}  // namespace

QString refusedArguments(int argc, char* argv[]) {
    if (::geteuid() != 0 || argc <= 1) return {};
    QStringList named;
    for (int i = 1; i < argc; ++i) named << quoted(QByteArray(argv[i]));
    return QStringLiteral(
               "Quorend was started as root with %1 %2. Run as root, it takes no argument: the toolkit reads "
               "options of its own from the command line (-platform, -platformpluginpath, -plugin, -stylesheet "
               "among them), which could load code of the caller's, listen on the network or read the caller's "
               "files with root's rights. Start it with no argument; or run Quorend as the user whose folder it "
               "is.")
        .arg(argc == 2 ? QStringLiteral("the argument") : QStringLiteral("the arguments"),
             named.join(QStringLiteral(" ")));
}

QString keepOnlyWhatIsNeeded() {
    if (const char* platform = std::getenv(kPlatformVariable))
        if (QString why = refusedPlatform(platform); !why.isEmpty()) return why;
    if (const char* authority = std::getenv(kAuthorityVariable))
        if (QString why = refusedAuthority(authority); !why.isEmpty()) return why;
    std::vector<std::pair<QByteArray, QByteArray>> keep;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray whole(*entry);
        const qsizetype equals = whole.indexOf('=');
        if (equals <= 0) continue;
        const QByteArray name = whole.left(equals), value = whole.mid(equals + 1);
        // An empty platform or authority file is none: it goes.
        const bool judgedApart = name == kPlatformVariable || name == kAuthorityVariable;
        if (judgedApart ? !value.isEmpty() : keeps(name, value)) keep.emplace_back(name, value);
    }
    ::clearenv();
    for (const auto& [name, value] : keep) ::setenv(name.constData(), value.constData(), 1);
    ::setenv("PATH", kSystemPath, 1);
    return {};
}

QString takePrivateAuthority() {
    const char* set = std::getenv(kAuthorityVariable);
    const bool given = set && *set;
    // Unset, the display's library would read the file HOME holds: it is
    // judged and copied as a file XAUTHORITY names is, and a copy is named
    // all the same (empty where there is none), so that nothing put there
    // later is read.
    const QByteArray authority = given ? QByteArray(set) : authorityInHome();
    const QString named = quoted(authority);
    QByteArray bytes;
    if (const QString what = authority.isEmpty() ? QString() : readAuthority(authority, &bytes); !what.isEmpty()) {
        if (given) return authorityRefused(authority, what);
        return QStringLiteral(
                   "XAUTHORITY is not set, so the display's library would read the authority file %1, which is "
                   "%2. Run as root, Quorend reads the display's authority only from a plain file. Remove %1, or "
                   "set XAUTHORITY to the display's authority file (as xauth info names it); or run Quorend as the "
                   "user whose folder it is.")
            .arg(named, what);
    }
    // Not closed on exec: what this process starts reads the same copy, at
    // the same number.
    const int copy = ::memfd_create("quorend-xauthority", 0);
    qsizetype written = 0;
    while (copy >= 0 && written < bytes.size()) {
        const ssize_t n = ::write(copy, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
    if (copy < 0 || written < bytes.size()) {
        const int code = errno;
        if (copy >= 0) ::close(copy);
        const QString error = QString::fromLocal8Bit(std::strerror(code));
        if (!given)
            return QStringLiteral(
                       "XAUTHORITY is not set. Run as root, Quorend gives the display's library a copy of its own "
                       "of %1 to read (empty where there is none), and the copy could not be made (%2). Run "
                       "Quorend as the user whose folder it is.")
                .arg(authority.isEmpty() ? QStringLiteral("the display's authority file") : named, error);
        return QStringLiteral(
                   "XAUTHORITY is set to %1. Run as root, Quorend gives the display's library a copy of that "
                   "file of its own to read, and the copy could not be made (%2). Unset XAUTHORITY, or run Quorend "
                   "as the user whose folder it is.")
            .arg(quoted(authority), error);
    }
    ::setenv(kAuthorityVariable, ownDescriptor(copy).constData(), 1);
    return {};
}

void setAccountsOwn(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    ::setenv("HOME", pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : "/", 1);
    // The runtime folder the system made for the account's session, where
    // a Wayland display's socket lies.
    const std::string runtime = "/run/user/" + std::to_string(uid);
    struct stat st {};
    if (::lstat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0)
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace keptenvironment
