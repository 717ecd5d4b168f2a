#include "programfolder/KeptEnvironment.h"

#include <QList>

#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace keptenvironment {

namespace {

// Kept by their whole name.
constexpr const char* kNames[] = {
    "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "LANG", "LANGUAGE", "TERM",
#ifdef QUOREND_SANITIZE
    // The sanitizers' own options, read by their runtime alone.
    "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
#endif
};

// Kept by the start of their name.
constexpr const char* kFamilies[] = {"LC_", "QUOREND_"};

// Kept only as a name, as sudo keeps them: with a '/' or a '%' in it, the
// value names a file for the C library or the terminal's library to read.
bool namesAFile(const QByteArray& name, const char* value) {
    const bool locale = name == "LANG" || name == "LANGUAGE" || name == "TERM" || name.startsWith("LC_");
    return locale && (std::strchr(value, '/') || std::strchr(value, '%'));
}

// The platforms that draw on the caller's display, or nowhere.
constexpr const char* kPlatforms[] = {"xcb", "wayland", "offscreen"};

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

}  // namespace

bool keeps(const QByteArray& name) {
    for (const char* kept : kNames)
        if (name == kept) return true;
    for (const char* family : kFamilies)
        if (name.startsWith(family) && name.size() > qsizetype(std::char_traits<char>::length(family))) return true;
    return false;
}

QString refusedPlatform(const QByteArray& platform) {
    const QList<QByteArray> names = platform.split(';');
    bool known = !platform.isEmpty();
    for (const QByteArray& name : names) {
        bool one = false;
        for (const char* kept : kPlatforms) one = one || name == kept;
        known = known && one;
    }
    if (known) return {};
    return QStringLiteral(
               "QT_QPA_PLATFORM is set to \"%1\". Run as root, Quorend draws only on the display it was started "
               "from (xcb, wayland) or nowhere (offscreen): another platform could load code of the caller's or "
               "show root's window to others. Unset QT_QPA_PLATFORM, or set it to xcb, wayland or offscreen; or "
               "run Quorend as the user whose folder it is.")
        .arg(QString::fromLocal8Bit(platform));
}

std::vector<std::string> kept(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const std::string& entry : entries) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        const QByteArray name(entry.data(), qsizetype(equals));
        if ((keeps(name) && !namesAFile(name, entry.c_str() + equals + 1)) || name == kPlatformVariable)
            out.push_back(entry);
    }
    return out;
}

QString keepOnlyWhatIsNeeded() {
    if (const char* platform = std::getenv(kPlatformVariable))
        if (QString why = refusedPlatform(platform); !why.isEmpty()) return why;
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    const std::vector<std::string> keep = kept(entries);
    ::clearenv();
    for (const std::string& entry : keep) {
        const size_t equals = entry.find('=');
        ::setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
    }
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
