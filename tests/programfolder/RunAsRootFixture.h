#pragma once
// Folders of other users, laid by a test run as root, and the commands and
// the program run on them as processes of their own, as the scripts run them
// (they give up root's rights for good), with what a run must leave as it
// was. Only a process run as root can lay such folders: elsewhere these
// tests skip, saying why.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <thread>

#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RunToEnd.h"
#include "common/ProgramFixture.h"
#include "platform/Db.h"
#include "platform/OwnMounts.h"
#include "programfolder/FolderOwner.h"

#include <gtest/gtest.h>

namespace runasroot {

inline constexpr uid_t kUser = 4242;
inline constexpr gid_t kGroup = 4343;
inline constexpr uid_t kOtherUser = 5000;

inline const char* const kNeedsRoot = "only a process run as root can lay folders of other users";

inline QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// "uid:gid mode" of the entry at `path`, not following a link.
inline QString ownerOf(const QString& path) {
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0) return QStringLiteral("missing");
    return QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 0777, 0, 8);
}

inline void giveTo(const QString& path, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(encoded(path).constData(), uid, gid), 0) << path.toStdString();
}

// Every entry below `folder`, with its owner, mode and bytes: what a run
// must leave as it was.
inline QMap<QString, QString> stateBelow(const QString& folder) {
    QMap<QString, QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        out[path] = ownerOf(path) + u' ' +
            (info.isSymLink() ? info.symLinkTarget() : QString::fromLatin1(fileBytes(path).toHex().left(64)));
    }
    return out;
}

// What differs between two states, entry by entry.
inline QStringList changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key(), QStringLiteral("gone")) != it.value())
            out << it.key() + u' ' + it.value() + QStringLiteral(" -> ") + after.value(it.key(), QStringLiteral("gone"));
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key())) out << it.key() + QStringLiteral(" made: ") + it.value();
    return out;
}

// The entries below `folder` that are not `uid`'s.
inline QStringList notOwnedBy(const QString& folder, uid_t uid) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(encoded(path).constData(), &st) == 0 && st.st_uid != uid) out << path + u' ' + ownerOf(path);
    }
    return out;
}

using runtoend::Ran;

// Gives `path` the ACL `text` ("u:4242:rwx", say: its owner, group, others
// and mask as its mode and the entries make them, where `text` does not name
// them: "o::rwx" alone is an ACL of the base entries, everyone's changed), as
// the access ACL or, for a folder, the default one; through the system's ACL
// library.
inline void setAcl(const QString& path, const QString& text, acl_type_t type = ACL_TYPE_ACCESS) {
    struct stat st {};
    ASSERT_EQ(::lstat(encoded(path).constData(), &st), 0) << path.toStdString();
    const auto bits = [&](int shift) {
        const mode_t m = (st.st_mode >> shift) & 7;
        return QStringLiteral("%1%2%3").arg(m & 4 ? "r" : "-", m & 2 ? "w" : "-", m & 1 ? "x" : "-");
    };
    const QStringList entries = text.split(u',');
    const auto names = [&](const char* tag) {
        return std::any_of(entries.begin(), entries.end(), [&](const QString& e) { return e.startsWith(tag); });
    };
    QStringList whole;
    if (!names("u::")) whole << "u::" + bits(6);
    if (!names("g::")) whole << "g::" + bits(3);
    if (!names("o::")) whole << "o::" + bits(0);
    whole << entries;
    // A mask where there are named entries, as setfacl makes one.
    const QRegularExpression named(QStringLiteral("^[ug]:[^:]"));
    if (!names("m::") && std::any_of(entries.begin(), entries.end(), [&](const QString& e) { return named.match(e).hasMatch(); }))
        whole << "m::rwx";
    acl_t acl = acl_from_text(whole.join(u',').toLatin1().constData());
    ASSERT_NE(acl, nullptr) << whole.join(u',').toStdString();
    const int set = acl_set_file(encoded(path).constData(), type, acl);
    acl_free(acl);
    ASSERT_EQ(set, 0) << path.toStdString() << ": " << std::strerror(errno);
}

// The system's account and group lists, changed by `change`, mounted over
// them in the test's own mount namespace (a process the test starts
// inherits it) for as long as this lives: nothing of the system's is changed
// and no other program sees them. `refused` says why they could not be (the
// test then skips). A list still open cannot be unmounted, and what the
// test started may have left processes of its own that read them (a
// script's lookup, a command's part that ends after it): the test takes
// them in as they are left (it is their subreaper) and waits for every one
// to end before it unmounts.
class MountedLists {
public:
    using Change = std::function<void(QByteArray& passwd, QByteArray& group)>;

    MountedLists(const QString& folder, const Change& change) {
        if (!change) return;
        m_reaping = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
        QDir().mkpath(folder);
        if (const QString failed = ownmounts::enter(); !failed.isEmpty()) {
            refused = failed;
            return;
        }
        QByteArray passwd = fileBytes("/etc/passwd"), group = fileBytes("/etc/group");
        for (QByteArray* list : {&passwd, &group})
            if (!list->isEmpty() && !list->endsWith('\n')) *list += '\n';
        change(passwd, group);
        for (const auto& [system, list] : {std::pair{"/etc/passwd", passwd}, std::pair{"/etc/group", group}}) {
            const QString copy = QDir(folder).filePath(QFileInfo(system).fileName());
            QFile f(copy);
            if (!f.open(QIODevice::WriteOnly) || f.write(list) != list.size()) {
                refused = "cannot write " + copy;
                return;
            }
            f.close();
            if (::mount(encoded(copy).constData(), system, nullptr, MS_BIND, nullptr) != 0) {
                refused = ownmounts::cannotMount(system, errno);
                return;
            }
            m_mounted << system;
        }
    }
    ~MountedLists() {
        if (m_reaping) {
            EXPECT_TRUE(waitForEveryChild()) << "a process the test started did not end";
            ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        }
        for (const char* list : m_mounted) EXPECT_EQ(::umount2(list, 0), 0) << list << ": " << std::strerror(errno);
    }

    QString refused;  // why the lists could not be mounted, or empty

private:
    // Waits, for at most two minutes, until this process has no child
    // left, reaping each; whether none is left.
    static bool waitForEveryChild() {
        for (int tenths = 0; tenths < 1200;) {
            const pid_t ended = ::waitpid(-1, nullptr, WNOHANG);
            if (ended < 0) return errno == ECHILD;
            if (ended == 0) {
                ::usleep(100000);
                ++tenths;
            }
        }
        return false;
    }

    QList<const char*> m_mounted;
    bool m_reaping = false;  // this process takes in what its children leave
};

// Accounts and groups besides the system's, known to one test alone.
inline constexpr uid_t kAccount = 4244;           // an account, its own group kAccountGroup
inline constexpr gid_t kAccountGroup = 4245;      // which no other account is in
inline constexpr uid_t kRootsGroupAccount = 4246;  // an account whose own group is root's
inline constexpr gid_t kEmptyGroup = 4247;         // a group the system lists with no member
inline constexpr gid_t kRootOnlyGroup = 4248;      // a group whose only member is root
inline constexpr gid_t kListedGroup = 4249;        // a group that lists the account kAccount as a member
inline const char* const kAccountName = "quorendtest4244";

}  // namespace runasroot

using namespace runasroot;

// The folders of two users and of root, side by side in a folder every user
// can pass through.
class RunAsRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
        ASSERT_TRUE(m_base.isValid());
        ASSERT_EQ(::chmod(encoded(m_base.path()).constData(), 0711), 0);
        // Root's own: one folder no one else may enter, one they may read.
        rootOnly = path("rootonly");
        rootReadable = path("rootreadable");
        ASSERT_TRUE(QDir().mkpath(rootOnly) && QDir().mkpath(rootReadable));
        ASSERT_EQ(::chmod(encoded(rootOnly).constData(), 0700), 0);
        ASSERT_EQ(::chmod(encoded(rootReadable).constData(), 0755), 0);
        writeFile(QDir(rootOnly).filePath("incorrect.gif"), "root's own file");
        // What the build delivered, readable by everyone, as a checkout is.
        delivered = path("delivered");
        copyFolder(deliveredFolder(), delivered);
        // The user's home, where their program folder goes.
        home = path("home");
        ASSERT_TRUE(QDir().mkpath(home));
        giveTo(home, kUser, kGroup);
        folder = QDir(home).filePath("quorend");
    }

    QString path(const QString& name) const { return m_base.filePath(name); }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A link the user makes in their folder.
    void userLink(const QString& name, const QString& target) {
        const QString at = QDir(folder).filePath(name);
        QFile::remove(at);
        ASSERT_EQ(::symlink(encoded(target).constData(), encoded(at).constData()), 0) << name.toStdString();
        giveTo(at, kUser, kGroup);
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = runtoend::programEnvironment(home, folder);
        for (auto [name, value] : alsoSet.asKeyValueRange()) env.insert(name, value);
        return env;
    }

    // Runs `program` to its end; or, where `until` is given, until its error
    // output says that (the program's message box then waits for an answer
    // that no one gives: it is ended there, and its exit code is -2).
    Ran run(const QString& program, const QStringList& args, const QString& until = QString()) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        if (callersMask >= 0) p.setChildProcessModifier([mask = mode_t(callersMask)] { ::umask(mask); });
        return runtoend::run(p, program, args, until, 120000);
    }

    Ran prepare(const QString& legacy = QString()) const {
        return run(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
                   {"prepare", delivered, legacy.isEmpty() ? path("no-legacy") : legacy});
    }
    Ran takeBank(const QString& bank) const {
        return run(QStringLiteral(QUOREND_TAKEBANK), {"take", folder, bank});
    }
    Ran program(const QString& until) const { return run(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {}, until); }

    // A copy of the delivered database holding another bank.
    QString newerBank() {
        const QString bank = path("newer.mdb");
        if (QFileInfo::exists(bank)) return bank;
        EXPECT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), bank));
        db::Connection newer;
        newer.open(bank, db::OpenMode::AsItIs);
        newer.Execute("UPDATE BankRelease SET Sha256 = ?", {QString(64, u'e')});
        newer.close();
        return bank;
    }

    // Everything but the user's home, as it is now.
    QMap<QString, QString> outside() const {
        QMap<QString, QString> out = stateBelow(m_base.path());
        for (auto it = out.begin(); it != out.end();) it = it.key().startsWith(home + u'/') ? out.erase(it) : ++it;
        return out;
    }

    // Everything the test laid, as it is now.
    QMap<QString, QString> everything() const { return stateBelow(m_base.path()); }

    // The accounts and groups above, known to this test alone: the system's
    // account and group lists with them added, mounted over them in the
    // test's own mount namespace (a process the test starts inherits it), so
    // that nothing of the system's is changed and no other program sees
    // them. Empty, or why they cannot be added (the test then skips).
    QString addAccounts() {
        const QByteArray accounts =
            QStringLiteral("%1:x:%2:%3::/nonexistent:/usr/sbin/nologin\n"
                           "quorendtest4246:x:%4:0::/nonexistent:/usr/sbin/nologin\n")
                .arg(QLatin1String(kAccountName))
                .arg(kAccount)
                .arg(kAccountGroup)
                .arg(kRootsGroupAccount)
                .toUtf8();
        const QByteArray groups = QStringLiteral("quorendtest4245:x:%1:\nquorendempty:x:%2:\nquorendroot:x:%3:root\n"
                                                 "quorendlisted:x:%4:%5\n")
                                      .arg(kAccountGroup)
                                      .arg(kEmptyGroup)
                                      .arg(kRootOnlyGroup)
                                      .arg(kListedGroup)
                                      .arg(QLatin1String(kAccountName))
                                      .toUtf8();
        m_lists = std::make_unique<MountedLists>(path("lists"), [&](QByteArray& passwd, QByteArray& group) {
            passwd += accounts;
            group += groups;
        });
        return m_lists->refused;
    }

    void TearDown() override { m_lists.reset(); }

    QString rootOnly, rootReadable, delivered, home, folder;
    QMap<QString, QString> alsoSet;  // set in the environment of every run, over the rest
    int callersMask = -1;            // the file mask every run starts with (-1: the test's own)

private:
    QTemporaryDir m_base;
    std::unique_ptr<MountedLists> m_lists;  // the accounts added, while the test runs
};

