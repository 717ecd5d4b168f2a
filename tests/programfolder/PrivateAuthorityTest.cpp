// Run as root, the display's authority file is judged by what is opened, not
// by its path: whatever the path leads to by the time the file is opened (a
// FIFO, a device, a file of the kernel's, a file too large, nothing), the
// start never waits on it and never takes anything but a plain file's bytes.
// Those bytes go into a private copy that XAUTHORITY then names, read with
// the rights the display is reached with: root's own key never reaches the
// user whose folder it is, and the display's library, in the program and in
// what it starts, reads the copy.

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "RootsTerminal.h"
#include "programfolder/KeptEnvironment.h"

namespace {

// What XAUTHORITY names a private copy by.
const QRegularExpression kPrivateCopy(QStringLiteral("^/proc/self/fd/[0-9]+$"));

// What a process of its own made of XAUTHORITY, judged first on its path,
// then changed, then taken.
struct Taken {
    bool ended = false;  // within the test's patience
    QString refused;     // why the take refused, or empty
    QString kept;        // the XAUTHORITY it then kept
    QByteArray read;     // what a program it started read through it
};

// Sets XAUTHORITY to `authority` in a child process, which judges it on its
// path (keepOnlyWhatIsNeeded(), as a start does first; an empty one goes,
// as though unset) and then waits while the test runs `change`; then, with
// HOME set to `home` where given (as the account's own is set after that
// check), as the user `uid` where given (else as root), takes the private
// copy (takePrivateAuthority()), and where it keeps it, runs cat on
// XAUTHORITY as the program starts its help reader. A child that does not
// end within 30 seconds is killed: it waited on what it opened.
Taken takenAfter(const QByteArray& authority, const std::function<void()>& change, uid_t uid = 0,
                 const QByteArray& home = {}) {
    int said[2], go[2];
    if (::pipe(said) != 0 || ::pipe(go) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(said[0]);
        ::close(go[1]);
        ::dup2(said[1], STDOUT_FILENO);
        const auto say = [](const QByteArray& line) {
            [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, line.constData(), size_t(line.size()));
        };
        ::setenv("XAUTHORITY", authority.constData(), 1);
        if (const QString why = keptenvironment::keepOnlyWhatIsNeeded(); !why.isEmpty()) {
            say("path " + why.toLocal8Bit() + "\n");
            ::_exit(2);
        }
        say("checked\n");
        if (!home.isEmpty()) ::setenv("HOME", home.constData(), 1);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1) ::_exit(4);
        if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kGroup, kGroup, kGroup) != 0 ||
                         ::setresuid(uid, uid, uid) != 0))
            ::_exit(5);
        if (const QString why = keptenvironment::takePrivateAuthority(); !why.isEmpty()) {
            say("refused " + why.toLocal8Bit() + "\n");
            ::_exit(3);
        }
        say("kept " + QByteArray(std::getenv("XAUTHORITY")) + "\n");
        ::execl("/bin/sh", "sh", "-c", "exec cat -- \"$XAUTHORITY\"", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(said[1]);
    ::close(go[0]);
    QByteArray out;
    bool changed = false;
    bool ended = false;
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < 30000) {
        pollfd in{said[0], POLLIN, 0};
        if (::poll(&in, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(said[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        out.append(buffer, qsizetype(n));
        if (!changed && out.startsWith("checked\n")) {
            changed = true;
            change();
            [[maybe_unused]] const ssize_t w = ::write(go[1], "g", 1);
        }
    }
    ::close(said[0]);
    ::close(go[1]);
    if (!ended) ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    Taken taken;
    taken.ended = ended;
    if (!out.startsWith("checked\n")) {
        taken.refused = QString::fromLocal8Bit(out);
        return taken;
    }
    out.remove(0, 8);
    const qsizetype line = out.indexOf('\n');
    const QByteArray first = out.left(line);
    if (first.startsWith("refused ")) taken.refused = QString::fromLocal8Bit(first.mid(8));
    if (first.startsWith("kept ")) {
        taken.kept = QString::fromLocal8Bit(first.mid(5));
        taken.read = out.mid(line + 1);
    }
    return taken;
}

// Points the link `link` at `target`, in one step (a new link renamed over
// it), so that it always leads somewhere.
void retarget(const QString& link, const QString& target) {
    const QByteArray next = encoded(link + ".next");
    ::unlink(next.constData());
    if (::symlink(encoded(target).constData(), next.constData()) == 0) ::rename(next.constData(), encoded(link).constData());
}

// A process of the user `uid` that holds a write lease on the file `path`
// (F_SETLEASE), as its owner may: an open for reading then breaks the
// lease, which the kernel tells the holder, and waits for the holder to
// give it up (it does once told), or 45 seconds, unless it is an open that
// does not wait. Ended and waited for as it goes.
class LeaseHolder {
public:
    LeaseHolder(const QString& path, uid_t uid) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            sigset_t told;
            ::sigemptyset(&told);
            ::sigaddset(&told, SIGIO);
            ::sigprocmask(SIG_BLOCK, &told, nullptr);
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kGroup, kGroup, kGroup) != 0 ||
                ::setresuid(uid, uid, uid) != 0)
                ::_exit(2);
            const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
            const bool held = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
            [[maybe_unused]] const ssize_t w = ::write(ready[1], held ? "y" : "n", 1);
            if (!held) ::_exit(3);
            siginfo_t info {};
            ::sigwaitinfo(&told, &info);
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            ::_exit(0);
        }
        ::close(ready[1]);
        char said = 0;
        held = m_pid > 0 && ::read(ready[0], &said, 1) == 1 && said == 'y';
        ::close(ready[0]);
    }
    ~LeaseHolder() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

    bool held = false;  // whether it took the lease

private:
    pid_t m_pid = -1;
};

}  // namespace

class PrivateAuthorityTest : public RunAsRootTest {
protected:
    void SetUp() override {
        RunAsRootTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        plain = QDir(home).filePath("Xauthority");
        writeFile(plain, kKey);
        giveTo(plain, kUser, kGroup);
        fifo = QDir(home).filePath("fifo");
        ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0644), 0);
        giveTo(fifo, kUser, kGroup);
        link = QDir(home).filePath("authority");
        makeLink(link, plain);
        rootsOwn = QDir(rootOnly).filePath("Xauthority");
        rootsInSight = QDir(rootReadable).filePath("Xauthority");
        for (const QString& file : {rootsOwn, rootsInSight}) {
            writeFile(file, kRootsKey);
            ASSERT_EQ(::chmod(encoded(file).constData(), 0600), 0);
        }
    }

    void makeLink(const QString& at, const QString& target) {
        ASSERT_EQ(::symlink(encoded(target).constData(), encoded(at).constData()), 0) << at.toStdString();
        giveTo(at, kUser, kGroup);
    }

    static constexpr const char* kKey = "the user's key to the display";
    static constexpr const char* kRootsKey = "root's own key to root's display";
    QString plain, fifo, link;
    QString rootsOwn, rootsInSight;  // root's own file, in a folder the user may not enter, and in one they may
};

// The path passes its check as a link to a plain file; by the time the file
// is opened, the link leads elsewhere. What is then found is refused, naming
// it, and nothing waits: a FIFO that no one writes, a device (never opened),
// a plain file of the kernel's (proc, sysfs), a file larger than any
// authority. What is gone since gives an empty copy, as does a file of
// root's read as the user. Else the copy holds the file's bytes, for the
// process and what it starts, whoever reads it.
TEST_F(PrivateAuthorityTest, WhatIsOpenedIsJudged) {
    const QString large = QDir(home).filePath("large"), largest = QDir(home).filePath("largest");
    for (const auto& [file, size] : {std::pair{large, keptenvironment::kMostAuthorityBytes + 1},
                                     std::pair{largest, keptenvironment::kMostAuthorityBytes}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    std::unique_ptr<LeaseHolder> lease;
    const QString sys = "/sys/kernel/uevent_seqnum";
    ASSERT_TRUE(QFileInfo(sys).isFile()) << "no sysfs at /sys";
    const struct {
        const char* what;
        QString authority;
        std::function<void()> change;
        uid_t uid;
        QString refused = {};  // what the refusal says, after the path; empty where it keeps a copy
        QByteArray read = {};  // what the copy holds, where kept
    } cases[] = {
        {"a link to a plain file, as it was", link, [] {}, 0, {}, kKey},
        {"the same, read as the user", link, [] {}, kUser, {}, kKey},
        {"root's own file, read as the user", rootsOwn, [] {}, kUser, {}, {}},
        {"root's own file in a folder the user may enter, read as the user", rootsInSight, [] {}, kUser, {}, {}},
        {"root's own file, read as root", rootsOwn, [] {}, 0, {}, kRootsKey},
        {"a link to a FIFO by the time it is opened", link, [&] { retarget(link, fifo); }, 0,
         "which is a FIFO (a named pipe) when it is opened"},
        {"the same, read as the user", link, [&] { retarget(link, fifo); }, kUser,
         "which is a FIFO (a named pipe) when it is opened"},
        {"a FIFO in the file's place by the time it is opened", plain,
         [&] {
             ASSERT_EQ(::unlink(encoded(plain).constData()), 0);
             ASSERT_EQ(::mkfifo(encoded(plain).constData(), 0644), 0);
         },
         0, "which is a FIFO (a named pipe) when it is opened"},
        {"a link to a device by the time it is opened", link, [&] { retarget(link, "/dev/zero"); }, 0,
         "which is a character device when it is opened"},
        {"a link to a file of the kernel's (proc)", link, [&] { retarget(link, "/proc/version"); }, 0,
         "which is no file of anyone's when it is opened: it is in a file system of the kernel's (proc)"},
        {"a link to a file of the kernel's (sysfs)", link, [&] { retarget(link, sys); }, 0,
         "which is no file of anyone's when it is opened: it is in a file system of the kernel's (sysfs)"},
        {"a link to a file larger than any authority", link, [&] { retarget(link, large); }, 0,
         QStringLiteral("which is a file of more than %1 bytes, larger than any display's authority")
             .arg(keptenvironment::kMostAuthorityBytes)},
        {"a link to a file of exactly the largest size an authority may have", link,
         [&] { retarget(link, largest); }, 0, {}, QByteArray(keptenvironment::kMostAuthorityBytes, '\0')},
        {"gone since it was looked at", link, [&] { ASSERT_EQ(::unlink(encoded(link).constData()), 0); }, 0, {}, {}},
        // Read at once or not at all: the open does not wait for the holder
        // to give the lease up (it would, and then read the key).
        {"a plain file under a write lease its owner holds", link,
         [&] {
             lease = std::make_unique<LeaseHolder>(plain, kUser);
             ASSERT_TRUE(lease->held) << "the user could not take a lease on their file";
         },
         0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case from the same start.
        QFile::remove(plain);
        writeFile(plain, kKey);
        giveTo(plain, kUser, kGroup);
        QFile::remove(link);
        makeLink(link, plain);

        const Taken taken = takenAfter(encoded(c.authority), c.change, c.uid);
        lease.reset();
        EXPECT_TRUE(taken.ended) << "it waited on what it opened";
        if (!c.refused.isEmpty()) {
            EXPECT_TRUE(taken.refused.simplified().contains("XAUTHORITY is set to " + c.authority + ", " + c.refused))
                << taken.refused.toStdString();
            EXPECT_TRUE(taken.refused.simplified().contains("or run Quorend as the user whose folder it is"))
                << taken.refused.toStdString();
            EXPECT_EQ(taken.kept, QString());
        } else {
            EXPECT_EQ(taken.refused, QString());
            EXPECT_TRUE(kPrivateCopy.match(taken.kept).hasMatch()) << taken.kept.toStdString();
            // Compared whole, shown by its size alone (1 MiB at most).
            EXPECT_EQ(taken.read.size(), c.read.size());
            EXPECT_TRUE(taken.read == c.read) << taken.read.left(64).toStdString();
        }
    }
}

// A link in a folder of the user's, swapped between a plain authority file
// and a FIFO all the while, by a thread of the test's: each start, on the
// user's folder (as the user) or on root's (as root), ends within its
// bound, either refusing the FIFO or with the plain file's bytes in its
// copy, whatever the moment each step met.
TEST_F(PrivateAuthorityTest, ALinkSwappedAllTheWhileNeverHoldsAStart) {
    const QString usersFolder = folder;
    ASSERT_EQ(prepare().exitCode, 0);
    folder = path("rootdata");
    ASSERT_EQ(prepare().exitCode, 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            retarget(link, fifo);
            retarget(link, plain);
        }
    });
    const std::unique_ptr<std::thread, std::function<void(std::thread*)>> joined(&swapper, [&](std::thread* t) {
        stop = true;
        t->join();
    });
    alsoSet["XAUTHORITY"] = link;
    for (const QString& on : {usersFolder, path("rootdata")}) {
        folder = on;
        for (int start = 0; start < 12; ++start) {
            SCOPED_TRACE(QStringLiteral("%1, start %2").arg(on).arg(start).toStdString());
            QProcess p;
            p.setProcessEnvironment(environment());
            const Ran ran = runtoend::run(p, QStringLiteral(QUOREND_START_PROBE), {}, QString(), 30000);
            ASSERT_NE(ran.exitCode, -2) << "the start waited: " << ran.out.toStdString() << ran.err.toStdString();
            if (ran.exitCode == 1) {
                EXPECT_TRUE(ran.err.simplified().contains("XAUTHORITY is set to " + link + ", which is"))
                    << ran.err.toStdString();
                continue;
            }
            ASSERT_EQ(ran.exitCode, 0) << ran.err.toStdString();
            EXPECT_TRUE(ran.out.contains(QStringLiteral("\nauthority %1\n").arg(QLatin1String(QByteArray(kKey).toHex()))))
                << ran.out.toStdString();
            EXPECT_TRUE(QRegularExpression("\nenv XAUTHORITY=/proc/self/fd/[0-9]+\n").match(ran.out).hasMatch())
                << ran.out.toStdString();
        }
    }
}

// The program shown on a display that lets in only a client with its key:
// run as root on the user's folder, with the user's authority file holding
// the key, it reads its private copy and is shown; with root's own file, the
// user may not read it, the copy is empty, and the display turns the user
// away, as the program then says. On root's folder, root reads its own file
// and is shown.
TEST_F(PrivateAuthorityTest, TheDisplaysLibraryReadsThePrivateCopy) {
    for (const char* tool : {"Xvfb", "xauth"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
            << tool << " is missing: scripts/install-deps.sh installs it";
    const QString usersFolder = folder;
    ASSERT_EQ(prepare().exitCode, 0);
    const QString rootsFolder = path("rootdata");
    folder = rootsFolder;
    ASSERT_EQ(prepare().exitCode, 0);
    // The display's own list of keys, a key of its own in it.
    const QString served = path("served");
    QFile::remove(served);
    QProcess added;
    added.start("xauth", {"-q", "-f", served, "add", ":0", ".", "00112233445566778899aabbccddeeff"});
    ASSERT_TRUE(added.waitForFinished(60000) && added.exitCode() == 0) << added.readAllStandardError().toStdString();
    const VirtualDisplay display({"-auth", served});
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb did not start";
    // The key for this display, in the user's file and in root's.
    const auto keyIn = [&](const QString& file, uid_t uid, gid_t gid) {
        QFile::remove(file);
        QProcess xauth;
        xauth.start("xauth", {"-q", "-f", file, "add", display.name, ".", "00112233445566778899aabbccddeeff"});
        ASSERT_TRUE(xauth.waitForFinished(60000) && xauth.exitCode() == 0) << xauth.readAllStandardError().toStdString();
        giveTo(file, uid, gid);
    };
    keyIn(plain, kUser, kGroup);
    keyIn(rootsOwn, 0, 0);
    const struct {
        const char* what;
        QString folder, authority;
        int exits;
        QString says;
    } cases[] = {
        {"the user's folder, the user's file", usersFolder, link, 0, {}},
        {"the user's folder, root's own file", usersFolder, rootsOwn, 1,
         "but the display " + display.name + " does not let 4242 in"},
        {"root's folder, root's own file", rootsFolder, rootsOwn, 0, {}},
    };
    alsoSet["DISPLAY"] = display.name;
    alsoSet["QT_QPA_PLATFORM"] = "xcb";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder = c.folder;
        alsoSet["XAUTHORITY"] = c.authority;
        const Ran shown = program(QString());
        EXPECT_EQ(shown.exitCode, c.exits) << shown.err.toStdString();
        EXPECT_TRUE(shown.err.simplified().contains(c.says)) << shown.err.toStdString();
    }
}

// Where XAUTHORITY is not set, the display's library reads .Xauthority in
// HOME (the home of the account whose rights the start has by then): that
// file is judged and copied as one XAUTHORITY names, with those rights, and
// XAUTHORITY then names the copy, empty where there is no such file (so
// that nothing put there later is read). What stands there that is no
// authority file is refused, saying what it is and where, with what to do
// about it (not to unset what is not set); nothing waits on it.
TEST_F(PrivateAuthorityTest, WhereXauthorityIsUnsetTheFileInHomeIsJudged) {
    const QString inHome = QDir(home).filePath(".Xauthority");
    const auto linkTo = [&](const QString& target) {
        return [&, target] { makeLink(inHome, target); };
    };
    const struct {
        const char* what;
        std::function<void()> lay;  // what is laid at .Xauthority in HOME
        uid_t uid;
        QString refused = {};  // what the refusal says it is; empty where it keeps a copy
        QByteArray read = {};  // what the copy holds, where kept
    } cases[] = {
        {"nothing there", [] {}, kUser, {}, {}},
        {"the user's own file", [&] { writeFile(inHome, kKey); }, kUser, {}, kKey},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(encoded(inHome).constData(), 0644), 0); }, kUser,
         "a FIFO (a named pipe) when it is opened"},
        {"a link to a device that never ends", linkTo("/dev/zero"), kUser, "a character device when it is opened"},
        {"a link to a file of the kernel's", linkTo("/proc/version"), kUser,
         "no file of anyone's when it is opened: it is in a file system of the kernel's (proc)"},
        {"a link to root's own file, read as the user", linkTo(rootsOwn), kUser, {}, {}},
        {"root's own file, read as root", linkTo(rootsOwn), 0, {}, kRootsKey},
        {"a FIFO, read as root", [&] { ASSERT_EQ(::mkfifo(encoded(inHome).constData(), 0644), 0); }, 0,
         "a FIFO (a named pipe) when it is opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(inHome);
        c.lay();
        const Taken taken = takenAfter({}, [] {}, c.uid, encoded(home));
        EXPECT_TRUE(taken.ended) << "it waited on what it opened";
        if (!c.refused.isEmpty()) {
            const QString said = taken.refused.simplified();
            EXPECT_TRUE(said.contains("XAUTHORITY is not set, so the display's library would read the authority file " +
                                      inHome + ", which is " + c.refused + "."))
                << said.toStdString();
            EXPECT_TRUE(said.contains("Remove " + inHome + ", or set XAUTHORITY to the display's authority file"))
                << said.toStdString();
            EXPECT_TRUE(said.contains("or run Quorend as the user whose folder it is")) << said.toStdString();
            EXPECT_FALSE(said.contains("Unset XAUTHORITY")) << said.toStdString();
            EXPECT_EQ(taken.kept, QString());
        } else {
            EXPECT_EQ(taken.refused, QString());
            EXPECT_TRUE(kPrivateCopy.match(taken.kept).hasMatch()) << taken.kept.toStdString();
            EXPECT_EQ(taken.read, c.read);
        }
    }
}

// A start run as root with XAUTHORITY unset: on the user's folder it takes
// the file in the home of the user's account once it works as the user
// (the user's key, or nothing of root's where that file leads to root's),
// on root's own folder the one in root's home, as root; a FIFO in either
// place is refused, naming it, and the start ends without waiting on it.
// The accounts' homes are the test's, in account lists of the test's own.
TEST_F(PrivateAuthorityTest, AStartTakesTheFileInTheHomeOfTheAccountItWorksAs) {
    const QString rootsHome = path("roots-home");
    ASSERT_TRUE(QDir().mkpath(rootsHome));
    ASSERT_EQ(::chmod(encoded(rootsHome).constData(), 0700), 0);
    MountedLists lists(path("lists"), [&](QByteArray& passwd, QByteArray&) {
        // Root's home is the test's; the user has an account, its home the
        // test's home of the user's.
        QList<QByteArray> lines = passwd.split('\n');
        for (QByteArray& line : lines) {
            QList<QByteArray> fields = line.split(':');
            if (fields.size() == 7 && fields[2] == "0") {
                fields[5] = encoded(rootsHome);
                line = fields.join(':');
            }
        }
        passwd = lines.join('\n') +
            QStringLiteral("quorendtest4242:x:%1:%2::%3:/usr/sbin/nologin\n").arg(kUser).arg(kGroup).arg(home).toUtf8();
    });
    if (!lists.refused.isEmpty()) GTEST_SKIP() << lists.refused.toStdString();
    const QString usersFolder = folder;
    ASSERT_EQ(prepare().exitCode, 0);
    const QString rootsFolder = path("rootdata");
    folder = rootsFolder;
    ASSERT_EQ(prepare().exitCode, 0);
    const QString usersFile = QDir(home).filePath(".Xauthority"), rootsFile = QDir(rootsHome).filePath(".Xauthority");
    const struct {
        const char* what;
        QString folder, file;
        std::function<void()> lay;
        int exits;
        QByteArray read = {};  // what the start read through XAUTHORITY, where it went on
    } cases[] = {
        {"the user's folder, the user's file", usersFolder, usersFile, [&] { writeFile(usersFile, kKey); }, 0, kKey},
        {"the user's folder, a link to root's own file", usersFolder, usersFile, [&] { makeLink(usersFile, rootsOwn); },
         0, {}},
        {"the user's folder, a FIFO", usersFolder, usersFile,
         [&] { ASSERT_EQ(::mkfifo(encoded(usersFile).constData(), 0644), 0); }, 1},
        {"root's folder, root's file", rootsFolder, rootsFile, [&] { writeFile(rootsFile, kRootsKey); }, 0, kRootsKey},
        {"root's folder, a FIFO", rootsFolder, rootsFile,
         [&] { ASSERT_EQ(::mkfifo(encoded(rootsFile).constData(), 0600), 0); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(usersFile);
        QFile::remove(rootsFile);
        c.lay();
        folder = c.folder;
        QProcessEnvironment env = environment();
        env.remove("XAUTHORITY");
        QProcess p;
        p.setProcessEnvironment(env);
        const Ran ran = runtoend::run(p, QStringLiteral(QUOREND_START_PROBE), {}, QString(), 30000);
        ASSERT_NE(ran.exitCode, -2) << "the start waited: " << ran.out.toStdString() << ran.err.toStdString();
        EXPECT_EQ(ran.exitCode, c.exits) << ran.err.toStdString();
        if (c.exits != 0) {
            EXPECT_TRUE(ran.err.simplified().contains("would read the authority file " + c.file + ", which is a FIFO"))
                << ran.err.toStdString();
            continue;
        }
        EXPECT_TRUE(ran.out.contains(QStringLiteral("\nauthority %1\n").arg(QLatin1String(c.read.toHex()))))
            << ran.out.toStdString();
        EXPECT_TRUE(QRegularExpression("\nenv XAUTHORITY=/proc/self/fd/[0-9]+\n").match(ran.out).hasMatch())
            << ran.out.toStdString();
    }
}
