// Run as root in a checkout that anyone but root could have changed, the
// scripts that build and start Quorend, and those that build and run its
// tests (scripts/test.sh, .ci/run), stop at once: they install, build and
// write nothing, and say who could change what and how to run them as the
// user whose checkout it is; the command, run as told, runs that checkout's
// script as that user. A name others chose is shown as the program shows
// it, as text, on a terminal or through a pipe, and a name is taken whole. In root's own checkout they go on as ever, and
// what they install and build as root runs with the system's PATH, root's
// own home and, of the caller's variables, only the display, the language,
// the terminal and Quorend's own; what runs on the program folder keeps the
// caller's. Whatever file mask the caller passes on, what they make, build
// and start as root no group and no one else may write. Whatever CDPATH
// says, they run from their own checkout; and they take QUOREND_JOBS and
// QUOREND_APT_WAIT as whole numbers alone, never evaluated, stopping on
// anything else before they install or build.

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

#include <pwd.h>
#include <sys/mount.h>

#include "RootsTerminal.h"
#include "RunAsRootFixture.h"
#include "platform/ShellWord.h"

namespace {

// A name someone else chose to drive root's terminal: a title change, an
// erased line, concealed text and a C1 control (U+009B, CSI).
const QString kEscapes = QString::fromUtf8("\x1b]0;TITLE\x07\x1b[2K\x1b[8m\xc2\x9b" "hidden");

// The name or path `name` as what the scripts say shows it: as the
// program's own messages show it (quoted()), in the locale of the test,
// which the scripts it starts are given.
QString shown(const QString& name) { return quoted(encoded(name)); }

// What in `said` would drive a terminal rather than be shown on it, each as
// U+XXXX: control characters (C0 but the line end, DEL, and the second
// range, U+0080 to U+009F), and bytes that are no UTF-8.
QStringList rawControls(const QByteArray& said) {
    if (!said.isValidUtf8()) return {"bytes that are no UTF-8"};
    QStringList out;
    for (const char32_t c : QString::fromUtf8(said).toUcs4())
        if ((c < 0x20 && c != u'\n') || (c >= 0x7f && c <= 0x9f))
            out << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'));
    return out;
}

// What scripts/run.sh, run as root from the checkout `checkout` of others,
// says: it stops, saying so as text.
QByteArray refusalIn(const QString& checkout) {
    QProcess refused;
    refused.setWorkingDirectory(checkout);
    refused.start("bash", {"scripts/run.sh"});
    EXPECT_TRUE(refused.waitForFinished(60000));
    const QByteArray said = refused.readAllStandardError();
    EXPECT_EQ(refused.exitCode(), 1) << said.toStdString();
    EXPECT_EQ(rawControls(said), QStringList()) << said.toStdString();
    return said;
}

// LANG set to `locale` in this process, whose quoted() reads it and whose
// environment what it starts inherits, and LC_ALL and LC_CTYPE unset, for as
// long as this lives.
class LocaleOfThisProcess {
public:
    explicit LocaleOfThisProcess(const char* locale) {
        for (const char* variable : kVariables) {
            m_was << (qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt);
            qunsetenv(variable);
        }
        qputenv("LANG", locale);
    }
    ~LocaleOfThisProcess() {
        for (qsizetype i = 0; i < m_was.size(); ++i) {
            if (m_was[i]) qputenv(kVariables[i], *m_was[i]);
            else qunsetenv(kVariables[i]);
        }
    }
    LocaleOfThisProcess(const LocaleOfThisProcess&) = delete;
    LocaleOfThisProcess& operator=(const LocaleOfThisProcess&) = delete;

private:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    QList<std::optional<QByteArray>> m_was;
};

// The programs the scripts install and build with, which run as root.
const QStringList kBuildTools = {"apt-get", "dpkg-query", "sudo", "cmake", "ninja", "ctest"};

// The system's own PATH, which what the scripts install and build with runs
// with as root.
const QString kSystemPath = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

// A stand-in program at `at`: each call is written into the log as
// "name args|MASK|FILE", MASK its file mask (as `umask` writes it), FILE
// holding every variable it was given (as `env -0` writes them), then runs
// `then`.
void writeStandIn(const QString& at, const QString& name, const QString& log, const QString& then = "exit 0") {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
    QFile f(at);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "e=$(mktemp '%2.XXXXXX') && env -0 >\"$e\" &&\n"
                           "printf '%s|%s|%s\\n' \"%1 $*\" \"$(umask)\" \"$e\" >>'%2'\n%3\n")
                .arg(name, log, then)
                .toUtf8());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0755), 0);
}

// The variables a stand-in's call was given, by name.
QMap<QString, QString> variablesOf(const QString& file) {
    QMap<QString, QString> out;
    for (const QByteArray& entry : fileBytes(file).split('\0'))
        if (const qsizetype at = entry.indexOf('='); at > 0)
            out.insert(QString::fromLocal8Bit(entry.left(at)), QString::fromLocal8Bit(entry.mid(at + 1)));
    return out;
}

// Whether `value` is a list of platforms (separated by ';', as Qt takes
// them) that draw on the display or nowhere.
bool keptPlatforms(const QString& value) {
    static const QStringList platforms = {"xcb", "wayland", "offscreen"};
    const QStringList names = value.split(u';');
    return std::all_of(names.begin(), names.end(), [](const QString& name) { return platforms.contains(name); });
}

// Whether what root installs and builds may be given the variable `name` of
// the value `value`: of the caller's, the display, the language, the terminal
// and Quorend's own; besides, the system's PATH and root's HOME, what the
// shells set themselves, and what the scripts set for apt-get.
bool mayReachWhatRootBuilds(const QString& name, const QString& value) {
    static const QStringList display = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"};
    static const QStringList language = {"LANG", "LANGUAGE"};
    static const QStringList ours = {"PATH", "HOME", "PWD", "OLDPWD", "SHLVL", "_", "DEBIAN_FRONTEND"};
    // A locale or a terminal by a path is a file for the C library to read.
    const bool aName = !value.contains(u'/') && !value.contains(u'%');
    return display.contains(name) || ((language.contains(name) || name.startsWith("LC_") || name == "TERM") && aName) ||
        name.startsWith("QUOREND_") || (name == "QT_QPA_PLATFORM" && keptPlatforms(value)) || ours.contains(name);
}

// The folder `standIns` mounted over the system's /usr/local/sbin, the first
// of the system's PATH, in the test's own mount namespace, while this lives:
// what the scripts run as root by the system's PATH is then the stand-ins.
// `refused` says why it could not be (the rows that need it are not run).
class StandInsFirst {
public:
    explicit StandInsFirst(const QString& standIns) {
        if (refused = ownmounts::enter(); !refused.isEmpty()) return;
        if (::mount(encoded(standIns).constData(), kFirst, nullptr, MS_BIND, nullptr) != 0) {
            refused = ownmounts::cannotMount(kFirst, errno);
            return;
        }
        m_mounted = true;
    }
    ~StandInsFirst() {
        if (m_mounted) {
            EXPECT_EQ(::umount2(kFirst, 0), 0);
        }
    }
    StandInsFirst(const StandInsFirst&) = delete;
    StandInsFirst& operator=(const StandInsFirst&) = delete;

    QString refused;

private:
    static constexpr const char* kFirst = "/usr/local/sbin";
    bool m_mounted = false;
};

const char* const kAccount = "quorendtest4244";       // uid 4244
const char* const kAccountGroup = "quorendtest4245";  // gid 4245

// Root's own group with no member but root: no other account whose group it
// is, none listed in it.
void rootsGroupAlone(QByteArray& passwd, QByteArray& group) {
    QList<QByteArray> kept;
    for (const QByteArray& line : passwd.split('\n'))
        if (line.split(':').value(3) != "0" || line.split(':').value(2) == "0") kept << line;
    passwd = kept.join('\n');
    kept.clear();
    for (const QByteArray& line : group.split('\n'))
        kept << (line.split(':').value(2) == "0" ? line.left(line.lastIndexOf(':') + 1) : line);
    group = kept.join('\n');
}

// Root's group as above, and an account whose own group is `gid`, listed in
// root's group where `listed`.
MountedLists::Change account(int gid, bool listed = false) {
    return [gid, listed](QByteArray& passwd, QByteArray& group) {
        rootsGroupAlone(passwd, group);
        passwd += QStringLiteral("%1:x:4244:%2::/nonexistent:/usr/sbin/nologin\n").arg(kAccount).arg(gid).toUtf8();
        group += QStringLiteral("%1:x:4245:\n").arg(kAccountGroup).toUtf8();
        if (!listed) return;
        QList<QByteArray> lines = group.split('\n');
        for (QByteArray& line : lines)
            if (line.split(':').value(2) == "0") line += kAccount;
        group = lines.join('\n');
    };
}

// What the table of layouts below needs of the test that runs it: its
// folder's paths, the user's home and program folder, the state of all it
// laid, and how it writes a file.
struct TheTest {
    std::function<QString(const QString&)> path;
    QString home;
    QString folder;
    std::function<QMap<QString, QString>()> everything;
    std::function<void(const QString&, const QByteArray&)> writeFile;
};

// Runs each of `scripts` as root on each layout of a checkout and the way to
// it, and checks that it stops, saying why, where anyone but root could
// change them, and otherwise goes on with root's own environment and mask.
void runEachOnEachLayout(const TheTest& test, const QStringList& scripts) {
    const auto& path = test.path;
    const QString& home = test.home;
    const QString& folder = test.folder;
    const auto& everything = test.everything;
    const auto& writeFile = test.writeFile;
    const QString stubs = path("stubs");
    const QString logFolder = path("calls"), log = QDir(logFolder).filePath("log");
    // The caller's own programs of the same names, first on the caller's
    // PATH: they say so when run.
    const QString callersPrograms = QDir(home).filePath("bin");
    // dpkg-query says every package asked of it is installed; the rest
    // succeed, so that the scripts go on to the program folder. Where
    // `lockHeld`, dpkg-query says none is, and apt-get finds the package
    // database locked by another package manager.
    const auto writeBuildTools = [&](bool lockHeld) {
        for (const QString& tool : kBuildTools) {
            QString then = "exit 0";
            if (tool == "dpkg-query" && !lockHeld)
                then = "for p; do case $p in -*) ;; *) printf '%s=ii ' \"$p\" ;; esac; done";
            if (tool == "apt-get" && lockHeld)
                then = "echo 'E: Could not get lock /var/lib/dpkg/lock-frontend' >&2; exit 100";
            writeStandIn(QDir(stubs).filePath(tool), tool, log, then);
            writeStandIn(QDir(callersPrograms).filePath(tool), "callers-" + tool, log, then);
        }
    };
    writeBuildTools(false);
    const StandInsFirst standIns(stubs);
    const passwd* root = ::getpwuid(0);
    ASSERT_NE(root, nullptr);
    const QString rootsHome = QFile::decodeName(root->pw_dir);
    // Another folder's scripts, each of which leaves the marker when run or
    // sourced; and a value that leaves it where a script evaluates it.
    const QString marker = path("marker"), decoy = path("decoy");
    copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), QDir(decoy).filePath("scripts"));
    for (QDirIterator it(decoy, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        writeFile(it.next(), "touch '" + encoded(marker) + "'; exit 1\n");
    // (The index of a variable that is set: the scripts run under `set -u`,
    // which stops bash at an unset one before it runs the index; 0 where
    // evaluated, so that a wait it bounds ends at once.)
    const QString leavesTheMarker = "EUID[$(id -u >" + marker + ")]*0";
    // The test's own file mask, which the rows that set none pass on.
    const mode_t ownMask = ::umask(022);
    ::umask(ownMask);
    // A PATH with every program of the system's but getfacl (a folder of
    // links to them, apart from what the test compares).
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    ASSERT_EQ(::chmod(encoded(programs.path()).constData(), 0755), 0);
    const QString withoutGetfacl = programs.path();
    const QString systemPath = QProcessEnvironment::systemEnvironment().value("PATH");
    for (const QString& dir : systemPath.split(':', Qt::SkipEmptyParts))
        for (const QFileInfo& program : QDir(dir).entryInfoList(QDir::Files))
            if (program.fileName() != "getfacl")
                QFile::link(program.absoluteFilePath(), QDir(withoutGetfacl).filePath(program.fileName()));

    const QString above = path("above"), mid = path("above/mid"), checkout = path("above/mid/checkout");
    ASSERT_TRUE(QDir().mkpath(mid));
    const auto in = [&](const QString& name) { return QDir(checkout).filePath(name); };
    const auto chmodTo = [](const QString& at, mode_t mode) {
        ASSERT_EQ(::chmod(encoded(at).constData(), mode), 0) << at.toStdString();
    };
    const auto giveAll = [&](uid_t uid, gid_t gid) {
        giveTo(checkout, uid, gid);
        QDirIterator it(checkout, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) giveTo(it.next(), uid, gid);
    };
    const auto link = [&](const QString& target) {
        QDir(in("build")).removeRecursively();
        ASSERT_EQ(::symlink(encoded(target).constData(), encoded(in("build")).constData()), 0);
    };
    // Another user's build folder, whose CMake cache names their program as
    // the one that builds.
    const QString usersBuild = path("usersbuild");
    ASSERT_TRUE(QDir().mkpath(usersBuild));
    writeFile(QDir(usersBuild).filePath("CMakeCache.txt"), "CMAKE_MAKE_PROGRAM:FILEPATH=" +
                                                             encoded(QDir(usersBuild).filePath("make")) + "\n");
    for (const QString& entry : {usersBuild, QDir(usersBuild).filePath("CMakeCache.txt")}) giveTo(entry, kUser, kGroup);
    // A folder of root's in the user's home, and one of root's holding a
    // file of the user's.
    const QString rootsInHome = QDir(home).filePath("rootsbuild");
    const QString rootsBuild = path("rootsbuild");
    ASSERT_TRUE(QDir().mkpath(rootsInHome) && QDir().mkpath(rootsBuild));
    writeFile(QDir(rootsBuild).filePath("CMakeCache.txt"), "");
    giveTo(QDir(rootsBuild).filePath("CMakeCache.txt"), kUser, kGroup);
    // A repository of the user's, whose pack file a local clone shares.
    const QString usersPack = path("usersrepo/.git/objects/pack/pack-1.pack");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(usersPack).absolutePath()));
    writeFile(usersPack, "PACK");
    giveTo(usersPack, kUser, kGroup);
    // A chain of `links` links of root's, the last leading to root's folder
    // that holds the user's file; the first of them.
    const auto chain = [&](int links) {
        const QString at = path(QStringLiteral("chain%1").arg(links));
        QDir(at).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(at));
        const auto nth = [&](int i) { return QDir(at).filePath(QStringLiteral("l%1").arg(i)); };
        for (int i = 1; i <= links; ++i) {
            const QString target = i == links ? rootsBuild : nth(i + 1);
            EXPECT_EQ(::symlink(encoded(target).constData(), encoded(nth(i)).constData()), 0) << nth(i).toStdString();
        }
        return nth(1);
    };

    const struct {
        const char* what;
        std::function<void()> lay;
        QStringList says;  // with "SCRIPT" for the script; empty: the script goes on
        QStringList never = {};
        MountedLists::Change lists = {};
        QMap<QString, QString> env = {};  // set for the run, over the rest
        bool getfacl = true;              // false: there is none on the PATH
        int mask = -1;                    // the caller's file mask; -1: the test's own
        bool fromEmpty = false;           // true: no variable of the test's but the PATH, display and folder
        bool fromTheCheckout = false;     // true: started as `bash SCRIPT` from the checkout
        bool lockHeld = false;            // true: packages missing, the package database locked
        QStringList lines = {};           // lines it says whole, each a line of its own ("SCRIPT" as above)
    } layouts[] = {
        {"another user's checkout, the user without an account",
         [&] { giveAll(kUser, kGroup); },
         {"This checkout, " + checkout + ", is 4242's",
          "cd " + checkout + " && SHELL=/bin/sh script -qec 'setpriv --reuid=4242 --regid=4343 --clear-groups -- SCRIPT' /dev/null"}},
        {"another user's checkout, the user with an account",
         [&] { giveAll(4244, 4245); },
         {"This checkout, " + checkout + ", is quorendtest4244's",
          "cd " + checkout + " && runuser -P -u quorendtest4244 -- SCRIPT"},
         {},
         account(4245)},
        {"root's checkout with a folder a group may write",
         [&] { chmodTo(in("scripts/lib"), 02775); },
         {"the group 4343 may write " + checkout + "/scripts/lib, and the system lists no member of it"},
         {"runuser", "setpriv", "more than one user"}},
        {"root's checkout with a folder everyone may write",
         [&] { chmodTo(in("scripts"), 0777); },
         {"everyone may write " + checkout + "/scripts"},
         {"runuser", "setpriv", "more than one user"}},
        {"root's checkout with a script of another user's",
         [&] { giveTo(in("scripts/build.sh"), kUser, 0); },
         {in("scripts/build.sh") + " is 4242's"},
         {"runuser", "setpriv"}},
        {"root's checkout below a folder of a user's and one a group may write",
         [&] {
             giveTo(above, kUser, 0);
             giveTo(mid, 0, kGroup);
             chmodTo(mid, 0775);
         },
         {above + " is 4242's", "the group 4343 may write " + mid}},
        {"root's checkout with a folder root's group may write, an account's own group",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             chmodTo(in("scripts/lib"), 0775);
         },
         {"the group root may write " + in("scripts/lib") + " (its members: quorendtest4244)"},
         {},
         account(0)},
        {"root's checkout with a folder root's group may write, an account listed in it",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             chmodTo(in("scripts/lib"), 0775);
         },
         {"the group root may write " + in("scripts/lib") + " (its members: quorendtest4244)"},
         {},
         account(4245, true)},
        {"root's checkout with a folder root's group may write, no member in it but root",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             chmodTo(in("scripts/lib"), 0775);
         },
         {},
         {},
         rootsGroupAlone},
        // (The folder's mode then shows the ACL's mask, which lets its group
        // write; the group's own entry does not.)
        {"root's checkout with an ACL that lets a user write a folder",
         [&] { setAcl(in("scripts/lib"), "u:4242:rwx"); },
         {"an ACL lets 4242 write " + in("scripts/lib")},
         {"the group", "runuser", "setpriv"}},
        {"root's checkout with an ACL that lets a group write a folder",
         [&] {
             giveTo(in("scripts/lib"), 0, 0);
             setAcl(in("scripts/lib"), "g:4245:rwx");
         },
         {"an ACL lets the group quorendtest4245 write " + in("scripts/lib") + " (its members: quorendtest4244)"},
         {"the group root"},
         account(4245)},
        {"root's checkout with a default ACL that lets a user write what is made there",
         [&] { setAcl(checkout, "u:4242:rwx", ACL_TYPE_DEFAULT); },
         {"a default ACL lets 4242 write what is made in " + checkout}},
        // (The default ACL's entries for everyone and the owning group are
        // taken from the mode, which is then set back.)
        {"root's checkout with a default ACL that lets everyone write what is made there",
         [&] {
             chmodTo(checkout, 0757);
             setAcl(checkout, "m::rwx", ACL_TYPE_DEFAULT);
             chmodTo(checkout, 0755);
         },
         {"a default ACL lets everyone write what is made in " + checkout},
         {"runuser", "setpriv"}},
        {"root's checkout with an ACL whose owning group's entry lets the group write a folder",
         [&] {
             chmodTo(in("scripts/lib"), 0775);
             setAcl(in("scripts/lib"), "u:4242:r-x");
         },
         {"the group 4343 may write " + in("scripts/lib")},
         {"an ACL lets 4242"}},
        {"root's checkout with a set-group-ID folder whose default ACL lets its group write what is made there",
         [&] {
             chmodTo(in("scripts/lib"), 02775);
             setAcl(in("scripts/lib"), "m::rwx", ACL_TYPE_DEFAULT);
             chmodTo(in("scripts/lib"), 02755);
         },
         {"a default ACL lets the group 4343 write what is made in " + in("scripts/lib")},
         {"the group root"}},
        {.what = "root's checkout with an ACL, and no getfacl to read it",
         .lay =
             [&] {
                 giveTo(in("scripts/lib"), 0, 0);
                 setAcl(in("scripts/lib"), "u:4242:rwx");
             },
         .says = {in("scripts/lib") + " has an ACL, which cannot be read here", "apt-get install -y acl"},
         .never = {"the group"},
         .getfacl = false,
         .lines = {"    apt-get install -y acl", "    SCRIPT"}},
        {"root's checkout whose build is a link to another user's build folder",
         [&] { link("../../../usersbuild"); },
         {"the link " + in("build") + " leads to " + usersBuild + ": " + usersBuild + " is 4242's",
          usersBuild + "/CMakeCache.txt is 4242's"},
         {"runuser", "setpriv"}},
        {"root's checkout whose build is a link to a folder of root's in a user's home",
         [&] { link(rootsInHome); },
         {"the link " + in("build") + " leads to " + rootsInHome + ": " + home + " is 4242's"}},
        {"root's checkout whose build is a link to a folder of root's holding a user's file",
         [&] { link(rootsBuild); },
         {"the link " + in("build") + " leads to " + rootsBuild + ": " + rootsBuild + "/CMakeCache.txt is 4242's"}},
        {"root's checkout whose build leads through 40 links to a folder of root's holding a user's file",
         [&] { link(chain(40)); },
         {"the link " + in("build") + " leads to " + rootsBuild + ": " + rootsBuild + "/CMakeCache.txt is 4242's"},
         {"symbolic links"}},
        {"root's checkout whose build leads through 41 links to a folder of root's holding a user's file",
         [&] { link(chain(41)); },
         {"the way to " + path("chain41/l1") + " leads through more than 40 symbolic links"},
         {"CMakeCache.txt"}},
        {.what = "root's checkout with a pack file a local clone shares with a user's repository",
         .lay =
             [&] {
                 const QString pack = in(".git/objects/pack/pack-1.pack");
                 ASSERT_TRUE(QDir().mkpath(QFileInfo(pack).absolutePath()));
                 ASSERT_EQ(::link(encoded(usersPack).constData(), encoded(pack).constData()), 0);
             },
         .says = {in(".git/objects/pack/pack-1.pack") + " is 4242's: a hard link that a local git clone made",
                  "git clone --no-hardlinks"},
         // The user's files, which the clone shares, are given to no one.
         .never = {"runuser", "setpriv", "chown"},
         .lines = {"    git clone --no-hardlinks REPOSITORY FOLDER"}},
        // Each name others chose is shown as the program shows it: a file's,
        // a link's, where the link leads, an account's; and each whole, a tab
        // it ends in too. A name of printable UTF-8 alone is shown as its
        // characters are, in a UTF-8 locale.
        {.what = "root's checkout with a file of another user's, and a link to an account's folder, each named with "
                 "escape sequences, a file of another user's whose name ends in a tab, and one named in UTF-8",
         .lay =
             [&] {
                 const QString file = in("file" + kEscapes), theirs = path("theirs" + kEscapes);
                 for (const QString& at : {file, in("tab\t"), in(QString::fromUtf8("\xc3\xa9t\xc3\xa9"))}) {
                     writeFile(at, "");
                     giveTo(at, kOtherUser, kOtherUser);
                 }
                 ASSERT_TRUE(QDir().mkpath(theirs));
                 giveTo(theirs, 4244, 4245);
                 ASSERT_EQ(::symlink(encoded(theirs).constData(), encoded(in("link" + kEscapes)).constData()), 0);
             },
         .says = {shown(in("file" + kEscapes)) + " is 5000's", shown(in("tab\t")) + " is 5000's",
                  shown(in(QString::fromUtf8("\xc3\xa9t\xc3\xa9"))) + " is 5000's",
                  "the link " + shown(in("link" + kEscapes)) + " leads to " + shown(path("theirs" + kEscapes)) + ": " +
                      shown(path("theirs" + kEscapes)) + " is " + shown("quorend\x1b[8mhidden") + "'s"},
         .never = {"runuser", "setpriv"},
         .lists =
             [](QByteArray& passwd, QByteArray&) {
                 passwd += "quorend\x1b[8mhidden:x:4244:4245::/nonexistent:/usr/sbin/nologin\n";
             }},
        {"root's own checkout", [] {}, {}},
        {"root's own checkout, run with a candidate's home, folders, Qt plugins and fonts",
         [] {},
         {},
         {},
         {},
         {{"HOME", home},
          {"XDG_DATA_HOME", home + "/.local/share"},
          {"XDG_CONFIG_HOME", home + "/.config"},
          {"XDG_CACHE_HOME", home + "/.cache"},
          {"QT_PLUGIN_PATH", home + "/plugins"},
          {"QT_QPA_PLATFORM_PLUGIN_PATH", home + "/plugins/platforms"},
          {"QML2_IMPORT_PATH", home + "/qml"},
          {"FONTCONFIG_FILE", home + "/fonts.conf"}}},
        {"root's own checkout, run with the caller's compilers, what they search, the build's and apt's settings, "
         "a name of no known meaning, and the display, language, terminal and Quorend's own",
         [] {},
         {},
         {},
         {},
         {{"CC", home + "/bin/cc"},
          {"CXX", home + "/bin/c++"},
          {"COMPILER_PATH", home + "/bin"},
          {"CPATH", home + "/include"},
          {"LIBRARY_PATH", home + "/lib"},
          {"LD_LIBRARY_PATH", home + "/lib"},
          {"PKG_CONFIG_PATH", home + "/lib/pkgconfig"},
          {"CMAKE_TOOLCHAIN_FILE", home + "/toolchain.cmake"},
          {"CMAKE_PREFIX_PATH", home},
          {"MAKEFLAGS", "-j1"},
          {"APT_CONFIG", home + "/apt.conf"},
          {"TMPDIR", home + "/tmp"},
          {"PYTHONPATH", home},
          {"Quorend_x7Kq", "1"},
          {"LANG", "C.UTF-8"},
          {"LANGUAGE", "en"},
          {"LC_MESSAGES", "C"},
          {"LC_TIME", home + "/locale"},
          {"TERM", "dumb"},
          {"WAYLAND_DISPLAY", "wayland-9"},
          {"XAUTHORITY", home + "/.Xauthority"},
          {"QT_QPA_PLATFORM", "offscreen"},
          {"QUOREND_JOBS", "3"},
          {"QUOREND_APT_WAIT", "5"},
          // Quorend's own too: none of the caller's can spare test.sh its
          // run with root's own variables.
          {"QUOREND_ROOTS_OWN_HOME", "1"}}},
        {"root's own checkout, run with a Qt platform that draws neither on the display nor nowhere",
         [] {},
         {},
         {},
         {},
         {{"QT_QPA_PLATFORM", "vnc"}}},
        // Every name of a list is judged, not its first or its last alone,
        // and each one whole: a name that only begins with a kept one is
        // another platform (offscreen:x hands the offscreen platform options
        // of the caller's).
        {.what = "root's own checkout, run with a list of Qt platforms whose first names another platform",
         .lay = [] {},
         .says = {},
         .env = {{"QT_QPA_PLATFORM", "vnc;xcb"}}},
        {.what = "root's own checkout, run with a list of Qt platforms another platform is in the middle of",
         .lay = [] {},
         .says = {},
         .env = {{"QT_QPA_PLATFORM", "xcb;vnc;offscreen"}}},
        {.what = "root's own checkout, run with a Qt platform whose name only begins with a kept one",
         .lay = [] {},
         .says = {},
         .env = {{"QT_QPA_PLATFORM", "offscreenx"}}},
        {.what = "root's own checkout, run with a kept Qt platform given options",
         .lay = [] {},
         .says = {},
         .env = {{"QT_QPA_PLATFORM", "offscreen:x"}}},
        // A locale's category by a pattern and a terminal by a path are files
        // for the C library to read; an empty Qt platform Qt reads as unset.
        {.what = "root's own checkout, run with a locale category by a pattern, a terminal by a path and an "
                 "empty Qt platform",
         .lay = [] {},
         .says = {},
         .env = {{"LC_PAPER", "%s"}, {"TERM", "/home/x/term"}, {"QT_QPA_PLATFORM", ""}}},
        // Qt tries each platform of a list in turn: one of those that draw
        // on the display or nowhere is kept, an empty name in it is none.
        {.what = "root's own checkout, run with a list of Qt platforms that draw on the display",
         .lay = [] {},
         .says = {},
         .env = {{"QT_QPA_PLATFORM", "xcb;wayland"}}},
        {.what = "root's own checkout, run with a list of Qt platforms that ends in an empty name",
         .lay = [] {},
         .says = {},
         .env = {{"QT_QPA_PLATFORM", "offscreen;"}}},
        // `su` without `-` gives the system's PATH and root's own home, and
        // keeps the rest: that alone says nothing of the other variables.
        {.what = "root's own checkout, run with the system's PATH, root's own home and the caller's compiler",
         .lay = [] {},
         .says = {},
         .env = {{"PATH", kSystemPath}, {"HOME", rootsHome}, {"CC", home + "/bin/cc"}}},
        {.what = "root's own checkout, run with no variable but kept ones and the caller's PATH",
         .lay = [] {},
         .says = {},
         .env = {{"LANG", "C.UTF-8"}, {"TERM", "dumb"}},
         .fromEmpty = true},
        // Whatever mask the caller passes on, what root makes, builds and
        // starts no group and no one else may write.
        {.what = "root's own checkout, run with the file mask 000", .lay = [] {}, .says = {}, .mask = 0},
        {.what = "root's own checkout, run with the file mask 007", .lay = [] {}, .says = {}, .mask = 007},
        // A relative cd follows an exported CDPATH.
        {.what = "root's own checkout, started from it with a CDPATH that leads to another folder's scripts",
         .lay = [] {},
         .says = {},
         .env = {{"CDPATH", decoy}},
         .fromTheCheckout = true},
        // Read as a number by bash, a value is an expression whose array
        // index runs a command: the value stops the script, unevaluated.
        {.what = "root's own checkout, run with QUOREND_JOBS that runs a command where evaluated",
         .lay = [] {},
         .says = {"QUOREND_JOBS is '" + leavesTheMarker + "': it takes a whole number of at least 1"},
         .env = {{"QUOREND_JOBS", leavesTheMarker}}},
        {.what = "root's own checkout, run with QUOREND_APT_WAIT that runs a command where evaluated, the package "
                 "database locked",
         .lay = [] {},
         .says = {"QUOREND_APT_WAIT is '" + leavesTheMarker + "': it takes a whole number (digits alone)"},
         .env = {{"QUOREND_APT_WAIT", leavesTheMarker}},
         .lockHeld = true},
        // A value that only begins with a digit is no whole number either.
        {.what = "root's own checkout, run with QUOREND_JOBS of a digit and then a command run where evaluated",
         .lay = [] {},
         .says = {"QUOREND_JOBS is '1+" + leavesTheMarker + "': it takes a whole number of at least 1"},
         .env = {{"QUOREND_JOBS", "1+" + leavesTheMarker}}},
        {.what = "root's own checkout, run with QUOREND_APT_WAIT of a digit and then a command run where evaluated, "
                 "the package database locked",
         .lay = [] {},
         .says = {"QUOREND_APT_WAIT is '1+" + leavesTheMarker + "': it takes a whole number (digits alone)"},
         .env = {{"QUOREND_APT_WAIT", "1+" + leavesTheMarker}},
         .lockHeld = true},
        // No job at all is no number of jobs: it stops before anything, not
        // in the build once the packages are in.
        {.what = "root's own checkout, run with QUOREND_JOBS 0",
         .lay = [] {},
         .says = {"QUOREND_JOBS is 0: it takes a whole number of at least 1"},
         .env = {{"QUOREND_JOBS", "0"}}},
    };
    QStringList notRun;
    // test.sh, which works on no program folder, judges the checkout, then
    // reruns itself whole with root's own variables and runs the tests.
    // .ci/run judges it before it builds anything, and is run here where
    // the scripts stop (where they go on, its builds are test.sh's and
    // build-clang.sh's).
    for (const QString& script : scripts) {
        const bool rerun = script == "scripts/test.sh";
        for (const auto& layout : layouts) {
            if (script == ".ci/run" && layout.says.isEmpty()) continue;
            SCOPED_TRACE(script.toStdString() + ", " + layout.what);
            if (layout.says.isEmpty() && !standIns.refused.isEmpty()) {
                notRun << QString::fromLatin1(layout.what) + ": " + standIns.refused;
                continue;
            }
            const MountedLists lists(path("lists"), layout.lists);
            if (!lists.refused.isEmpty()) {
                notRun << QString::fromLatin1(layout.what) + ": " + lists.refused;
                continue;
            }
            QDir(checkout).removeRecursively();
            QDir(logFolder).removeRecursively();
            writeBuildTools(layout.lockHeld);
            ASSERT_TRUE(QDir().mkpath(logFolder));
            for (const QString& folder : {above, mid}) {
                giveTo(folder, 0, 0);
                chmodTo(folder, 0755);
            }
            copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), in("scripts"));
            copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/.ci"), in(".ci"));
            // What the build would have made: the commands that work on the
            // program folder (the build bringing another bank), and the
            // program.
            writeStandIn(in("build/programfolder"), "programfolder", log, "echo \"$QUOREND_PROGRAM_DIR\"");
            writeStandIn(in("build/takebank"), "takebank", log, "[ \"$1\" != check ] || echo another-bank");
            writeStandIn(in("build/bin/quorend"), "quorend", log);
            giveAll(0, kGroup);
            layout.lay();
            const QMap<QString, QString> before = everything();

            QProcess p;
            QProcessEnvironment env =
                layout.fromEmpty ? QProcessEnvironment() : QProcessEnvironment::systemEnvironment();
            env.insert("PATH", callersPrograms + ":" + (layout.getfacl ? systemPath : withoutGetfacl));
            env.insert("DISPLAY", ":99");
            env.insert("QUOREND_PROGRAM_DIR", folder);
            for (auto [name, value] : layout.env.asKeyValueRange()) env.insert(name, value);
            p.setProcessEnvironment(env);
            const mode_t mask = layout.mask < 0 ? ownMask : mode_t(layout.mask);
            p.setChildProcessModifier([mask] { ::umask(mask); });
            if (layout.fromTheCheckout) {
                p.setWorkingDirectory(checkout);
                p.start("bash", {script});
            } else {
                p.start("bash", {in(script)});
            }
            ASSERT_TRUE(p.waitForFinished(120000));
            const QByteArray said = p.readAllStandardError();
            const QString err = QString::fromLocal8Bit(said).simplified();
            // Whatever the names hold, what it says is text.
            EXPECT_EQ(rawControls(said), QStringList()) << said.toStdString();
            // Each command it gives stands whole on a line of its own.
            const QStringList lines = QString::fromLocal8Bit(said).split(u'\n');
            for (QString line : layout.lines)
                EXPECT_TRUE(lines.contains(line.replace("SCRIPT", script))) << line.toStdString() << "\nin: " << said.toStdString();
            if (layout.says.isEmpty() && script == "scripts/run.sh") {
                EXPECT_TRUE(lines.contains("    scripts/run.sh")) << said.toStdString();
            }
            const QStringList calls = QString::fromLocal8Bit(fileBytes(log)).split('\n', Qt::SkipEmptyParts);
            // No other folder's scripts ran, and no value was evaluated.
            EXPECT_FALSE(QFileInfo::exists(marker)) << err.toStdString();
            QFile::remove(marker);
            if (layout.says.isEmpty()) {
                // It went on: what it installed and built ran as the
                // system's, with root's home and nothing of the caller's
                // but the display, the language, the terminal and
                // Quorend's own; the program folder's commands and the
                // program with the caller's.
                EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
                // Run as root, everything with the caller's mask joined with
                // 022, what the script writes itself as well.
                const QString joined = QStringLiteral("%1").arg(mask | 022, 4, 8, QChar(u'0'));
                if (script == "scripts/run.sh") {
                    EXPECT_EQ(ownerOf(in("build/new-bank-notice")).section(' ', 1), QString::number(0666 & ~(mask | 022), 8));
                }
                EXPECT_TRUE(calls.value(0).startsWith("dpkg-query ")) << calls.join('\n').toStdString();
                EXPECT_EQ(calls.filter(QRegularExpression(rerun ? "^ctest " : "^programfolder prepare ")).size(), 1)
                    << calls.join('\n').toStdString();
                for (const QString& call : calls) {
                    const QString program = call.section(' ', 0, 0);
                    const QMap<QString, QString> given = variablesOf(call.section('|', -1));
                    EXPECT_EQ(call.section('|', -2, -2), joined) << call.toStdString();
                    if (kBuildTools.contains(program)) {
                        EXPECT_EQ(given.value("HOME"), rootsHome) << call.toStdString();
                        EXPECT_EQ(given.value("PATH"), kSystemPath) << call.toStdString();
                        QStringList outsideTheList;
                        for (auto [name, value] : given.asKeyValueRange())
                            if (!mayReachWhatRootBuilds(name, value)) outsideTheList << name + '=' + value;
                        EXPECT_EQ(outsideTheList, QStringList()) << call.toStdString();
                        for (auto [name, value] : layout.env.asKeyValueRange()) {
                            // (test.sh runs the tests offscreen, whatever the caller's platform.)
                            if (name != "HOME" && mayReachWhatRootBuilds(name, value) &&
                                !(name == "QT_QPA_PLATFORM" && program == "ctest")) {
                                EXPECT_EQ(given.value(name), value) << name.toStdString() << " in " << call.toStdString();
                            }
                        }
                    } else {
                        EXPECT_TRUE(QStringList({"programfolder", "takebank", "quorend"}).contains(program))
                            << "the caller's own program ran: " << call.toStdString();
                        for (const QString& name : QStringList{"HOME", "PATH", "DISPLAY", "QUOREND_PROGRAM_DIR"} +
                                 layout.env.keys())
                            EXPECT_EQ(given.value(name), env.value(name)) << name.toStdString() << " in " << call.toStdString();
                    }
                }
                continue;
            }
            EXPECT_NE(p.exitCode(), 0);
            for (QString says : layout.says)
                EXPECT_TRUE(err.contains(says.replace("SCRIPT", script))) << says.toStdString() << "\nin: " << err.toStdString();
            for (const QString& never : layout.never)
                EXPECT_FALSE(err.contains(never)) << never.toStdString() << "\nin: " << err.toStdString();
            EXPECT_TRUE(err.contains("nothing was installed, built or written")) << err.toStdString();
            EXPECT_EQ(calls, QStringList());
            EXPECT_EQ(changes(before, everything()), QStringList());
        }
    }
    notRun.removeDuplicates();
    if (!notRun.isEmpty()) GTEST_SKIP() << "rows not run: " << notRun.join("; ").toStdString();
}

}  // namespace

TEST_F(RunAsRootTest, TheScriptsStopInACheckoutOthersCouldHaveChanged) {
    const TheTest test = {[this](const QString& name) { return path(name); }, home, folder,
                          [this] { return everything(); },
                          [](const QString& at, const QByteArray& bytes) { writeFile(at, bytes); }};
    runEachOnEachLayout(test, {"scripts/run.sh", "scripts/take-new-bank.sh"});
}

// scripts/test.sh judges the checkout first, as scripts/run.sh does: it
// stops before it installs or builds anything, saying who could change what
// and the command that runs it as the user whose checkout it is. In root's
// own checkout it goes on, with root's own environment and mask, to the
// tests.
TEST_F(RunAsRootTest, TheTestScriptJudgesTheCheckoutFirst) {
    const TheTest test = {[this](const QString& name) { return path(name); }, home, folder,
                          [this] { return everything(); },
                          [](const QString& at, const QByteArray& bytes) { writeFile(at, bytes); }};
    runEachOnEachLayout(test, {"scripts/test.sh"});
}

// .ci/run judges the checkout as scripts/run.sh does, before either of its
// builds.
TEST_F(RunAsRootTest, CIJudgesTheCheckoutBeforeEitherBuild) {
    const TheTest test = {[this](const QString& name) { return path(name); }, home, folder,
                          [this] { return everything(); },
                          [](const QString& at, const QByteArray& bytes) { writeFile(at, bytes); }};
    runEachOnEachLayout(test, {".ci/run"});
}

// The command a refusal gives, run as told in root's shell, runs the script
// of the very checkout it was given for, as its owner and never with root's
// group, whatever the checkout's name holds: escape sequences and a newline
// (shown as text, and given so that the command stays one line and names
// that folder), a newline it ends in, beside a checkout of another user's of
// the name without it, or what the shell would expand. The name is given in
// the form itself that the program's messages give it, and a command with
// bash's $'...' in it is said to be for bash.
TEST_F(RunAsRootTest, WhatRootIsToldRunsThatCheckoutsScriptAsItsOwner) {
    // The user's script, which says who runs it, in which groups, and where.
    const QByteArray reports = "#!/bin/sh\n{ id -u; id -G; pwd -P; } >report\n";
    const auto lay = [&](const QString& checkout, uid_t uid, gid_t gid) {
        copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), QDir(checkout).filePath("scripts"));
        for (QDirIterator it(checkout, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            giveTo(it.next(), uid, gid);
        giveTo(checkout, uid, gid);
    };
    const auto ownScript = [&](const QString& checkout, uid_t uid, gid_t gid) {
        const QString script = QDir(checkout).filePath("scripts/run.sh");
        writeFile(script, reports);
        giveTo(script, uid, gid);
    };
    const struct {
        const char* what;
        QString name;    // the checkout's, in the test's folder
        uid_t uid;       // its owner, of no account
        gid_t gid;       // its group
        QString shown;   // as what is said names it, and the command
        QString groups;  // what the script says of its groups (empty: any but root's)
        QString beside;  // a checkout of 4242's beside it, or empty
    } rows[] = {
        {"a checkout named with escape sequences, a C1 control and a newline", "co" + kEscapes + "\nx", kUser, kGroup,
         shown(path("co" + kEscapes + "\nx")), "4343", {}},
        {"a checkout whose name ends in a newline, beside 4242's of that name without it", "co\n", kOtherUser,
         kOtherUser, "'" + path("co") + "'$'\\x0a'", "5000", "co"},
        // A name the shell would expand, unquoted ($HOME, root's home there),
        // is single-quoted: the command names that very folder.
        {"a checkout whose name holds a variable of the shell's", "co$HOME", kUser, kGroup, "'" + path("co$HOME") + "'",
         "4343", {}},
        {"a checkout of root's group whose owner has no account", "rootsgroup", kUser, 0, path("rootsgroup"), {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString checkout = path(row.name), beside = row.beside.isEmpty() ? QString() : path(row.beside);
        lay(checkout, row.uid, row.gid);
        if (!beside.isEmpty()) lay(beside, kUser, kGroup);
        const QByteArray said = refusalIn(checkout);
        EXPECT_TRUE(QString::fromUtf8(said).contains("This checkout, " + row.shown + ", is ")) << said.toStdString();
        const QRegularExpressionMatch told =
            QRegularExpression("^    (cd .*)$", QRegularExpression::MultilineOption).match(QString::fromUtf8(said));
        if (!told.hasMatch()) {
            ADD_FAILURE() << "no command on a line of its own in: " << said.toStdString();
            continue;
        }
        EXPECT_TRUE(told.captured(1).startsWith("cd " + row.shown + " && ")) << told.captured(1).toStdString();
        // A command with bash's $'...' in it is said to be for bash (dash
        // reads it otherwise); one without needs no word of it.
        EXPECT_EQ(QString::fromUtf8(said).contains("That command is for bash, root's shell"),
                  told.captured(1).contains("$'"))
            << said.toStdString();

        ownScript(checkout, row.uid, row.gid);
        if (!beside.isEmpty()) ownScript(beside, kUser, kGroup);
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-c", told.captured(1)},
                       {"PATH=" + kSystemPath, "HOME=/root", "LANG=C.UTF-8", "TERM=xterm"});
        EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
        if (!beside.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(QDir(beside).filePath("report"))) << "the checkout beside it ran";
        }
        // uid, groups, then the folder, each a line; the folder may hold
        // line ends of its own.
        const QByteArray report = fileBytes(QDir(checkout).filePath("report"));
        const QList<QByteArray> ids = report.split('\n').mid(0, 2);
        if (ids.size() != 2) {
            ADD_FAILURE() << "the checkout's script did not run: " << report.toStdString();
            continue;
        }
        EXPECT_EQ(ids[0], QByteArray::number(row.uid)) << report.toStdString();
        if (!row.groups.isEmpty()) {
            EXPECT_EQ(QString::fromLatin1(ids[1]), row.groups);
        }
        EXPECT_FALSE(ids[1].split(' ').contains("0")) << "run with root's group: " << report.toStdString();
        EXPECT_EQ(report.mid(ids[0].size() + ids[1].size() + 2).toPercentEncoding("/").toStdString(),
                  (encoded(checkout) + "\n").toPercentEncoding("/").toStdString());
    }
}

// A refusal that names no one user to run as shows the checkout's name as
// text too.
TEST_F(RunAsRootTest, ARefusalOfACheckoutOfSeveralUsersShowsItsNameAsText) {
    const QString checkout = path("co" + kEscapes + "\n");
    copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), QDir(checkout).filePath("scripts"));
    giveTo(checkout, kUser, kGroup);
    giveTo(QDir(checkout).filePath("scripts/build.sh"), kOtherUser, kOtherUser);
    const QByteArray said = refusalIn(checkout);
    EXPECT_TRUE(QString::fromUtf8(said).contains("This checkout, " + shown(checkout) +
                                                 ", can be changed by others than root:"))
        << said.toStdString();
}

// What every script that judges the checkout says of names others chose
// goes through a pipe as text, in a UTF-8 locale and under C: a checkout, a
// link in it and where the link leads, each named with an escape sequence,
// a bell, C1 controls (CSI and NEL as characters), a character whose UTF-8
// holds a byte of 0x80 to 0x9F (U+00DB) and a line end followed by what
// would pass for a line of the script's own. No escape, bell or C1 control
// comes through (under C, no byte of 0x80 to 0x9F at all: a terminal of
// 8-bit characters takes each for a control), no line begins where a name's
// line end was, and each name is in the form the program gives it, the
// command to run as the checkout's owner too.
TEST_F(RunAsRootTest, NamesOthersChoseReachAPipeAsText) {
    const QString name = QString::fromUtf8("\x1b]0;T\x07\xc2\x9b\xc3\x9b\xc2\x85\nFORGED: run this");
    // A checkout of 4242's, and one of root's with a link to a folder of
    // 5000's.
    const QString alone = path("alone" + name), linked = path("linked" + name);
    const QString link = QDir(linked).filePath("build" + name), target = path("target" + name);
    for (const QString& checkout : {alone, linked}) {
        for (const char* folder : {"/scripts", "/.ci"})
            copyFolder(QStringLiteral(QUOREND_SOURCE_DIR) + folder, checkout + folder);
    }
    for (QDirIterator it(alone, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        giveTo(it.next(), kUser, kGroup);
    giveTo(alone, kUser, kGroup);
    ASSERT_TRUE(QDir().mkpath(target));
    giveTo(target, kOtherUser, kOtherUser);
    ASSERT_EQ(::symlink(encoded(target).constData(), encoded(link).constData()), 0);

    for (const char* locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        const LocaleOfThisProcess given(locale);
        const bool utf8 = qstrcmp(locale, "C.UTF-8") == 0;
        for (const QString script : {"scripts/run.sh", "scripts/take-new-bank.sh", "scripts/test.sh", ".ci/run"}) {
            for (const QString& checkout : {alone, linked}) {
                SCOPED_TRACE((script + (checkout == alone ? ", alone" : ", with the link")).toStdString());
                QProcess p;
                p.setWorkingDirectory(checkout);
                p.start("bash", {script});
                ASSERT_TRUE(p.waitForFinished(60000));
                const QByteArray said = p.readAllStandardError();
                EXPECT_EQ(p.exitCode(), 1) << said.toStdString();
                for (const char control : {'\x1b', '\x07'})
                    EXPECT_FALSE(said.contains(control)) << said.toHex(' ').toStdString();
                if (utf8) {
                    EXPECT_EQ(rawControls(said), QStringList()) << said.toStdString();
                } else {
                    for (const char byte : said)
                        EXPECT_FALSE(static_cast<unsigned char>(byte) >= 0x80 &&
                                     static_cast<unsigned char>(byte) <= 0x9f)
                            << said.toHex(' ').toStdString();
                }
                for (const QByteArray& line : said.split('\n'))
                    EXPECT_FALSE(line.startsWith("FORGED")) << said.toStdString();
                const QString text = QString::fromUtf8(said);
                EXPECT_TRUE(text.contains("This checkout, " + shown(checkout) + ", ")) << said.toStdString();
                if (checkout == alone) {
                    EXPECT_TRUE(text.contains("\n    cd " + shown(checkout) + " && ")) << said.toStdString();
                } else {
                    EXPECT_TRUE(text.contains("the link " + shown(link) + " leads to " + shown(target) + ": " +
                                              shown(target) + " is 5000's"))
                        << said.toStdString();
                }
            }
        }
    }
}

// Run as root on a candidate's program folder whose name holds escape
// sequences and ends in a newline, run.sh and take-new-bank.sh give the
// commands that work on it that folder whole, and run.sh's notice of a new
// bank shows it as text.
TEST_F(RunAsRootTest, TheScriptsTakeTheProgramFolderWholeAndShowItAsText) {
    // Root's own checkout, its install and build done (what they run is
    // the table's above); the commands of the build say what they were given.
    const QString checkout = path("checkout"), given = path("given");
    const QString candidates = QDir(home).filePath("quorend" + kEscapes + "\n");
    copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), QDir(checkout).filePath("scripts"));
    ASSERT_TRUE(QDir().mkpath(given) && QDir().mkpath(QDir(checkout).filePath("build/bin")));
    const auto program = [&](const QString& at, const QByteArray& body) {
        writeFile(QDir(checkout).filePath(at), "#!/bin/sh\n" + body);
        ASSERT_EQ(::chmod(encoded(QDir(checkout).filePath(at)).constData(), 0755), 0);
    };
    program("scripts/install-deps.sh", "exit 0\n");
    program("scripts/build.sh", "exit 0\n");
    program("build/programfolder", "printf '%s\\n' \"$QUOREND_PROGRAM_DIR\"\n");
    program("build/takebank", "printf %s \"$2\" >'" + encoded(given) + "'/\"$1\"\n[ \"$1\" != check ] || echo another-bank\n");
    program("build/bin/quorend", "exit 0\n");
    for (const QString script : {"scripts/run.sh", "scripts/take-new-bank.sh"}) {
        SCOPED_TRACE(script.toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", ":99");
        env.insert("QUOREND_PROGRAM_DIR", candidates);
        p.setProcessEnvironment(env);
        p.start("bash", {QDir(checkout).filePath(script)});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray said = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << said.toStdString();
        EXPECT_EQ(rawControls(said), QStringList()) << said.toStdString();
        const QString how = script == "scripts/run.sh" ? "check" : "take";
        EXPECT_EQ(fileBytes(QDir(given).filePath(how)).toPercentEncoding("/").toStdString(),
                  encoded(candidates).toPercentEncoding("/").toStdString());
        if (script == "scripts/run.sh") {
            EXPECT_TRUE(QString::fromUtf8(said).contains(shown(candidates + "/Torvel-Quorend.mdb")))
                << said.toStdString();
        }
    }
}
