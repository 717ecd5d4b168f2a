#include "programfolder/KeptEnvironment.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace keptenvironment {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

// The platforms that draw on the caller's display, or nowhere.
constexpr const char* kPlatforms[] = {"xcb", "wayland", "offscreen"};

// Kept as they are.
constexpr const char* kNames[] = {
    "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY",
#ifdef QUOREND_SANITIZE
    // The sanitizers' own options, read by their runtime alone.
    "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
#endif
};

// Whether the caller's variable `name`, of the value `value`, is kept (the
// display platform is judged apart, by refusedPlatform()).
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
// what works.
QString refusedPlatform(const QByteArray& platform) {
    bool known = !platform.isEmpty();
    for (const QByteArray& name : platform.split(';'))
        known = known && std::any_of(std::begin(kPlatforms), std::end(kPlatforms),
                                     [&](const char* kept) { return name == kept; });
    if (known) return {};
    return QStringLiteral(
               "QT_QPA_PLATFORM is set to \"%1\". Run as root, Quorend draws only on the display it was started "
               "from (xcb, wayland) or nowhere (offscreen): another platform could load code of the caller's or "
               "show root's window to others. Unset QT_QPA_PLATFORM, or set it to xcb, wayland or offscreen; or "
               "run Quorend as the user whose folder it is.")
        .arg(QString::fromLocal8Bit(platform));
}

}  // namespace

QString keepOnlyWhatIsNeeded() {
    if (const char* platform = std::getenv(kPlatformVariable))
        if (QString why = refusedPlatform(platform); !why.isEmpty()) return why;
    std::vector<std::pair<QByteArray, QByteArray>> keep;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray whole(*entry);
        const qsizetype equals = whole.indexOf('=');
        if (equals <= 0) continue;
        const QByteArray name = whole.left(equals), value = whole.mid(equals + 1);
        if (name == kPlatformVariable || keeps(name, value)) keep.emplace_back(name, value);
    }
    ::clearenv();
    for (const auto& [name, value] : keep) ::setenv(name.constData(), value.constData(), 1);
    ::setenv("PATH", kSystemPath, 1);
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
