// Run as root on a program folder of another user's, the commands and the
// program work there with that user's rights: what they make is the user's,
// and no link the user put in the folder leads a write of root's anywhere.

#include <atomic>
#include <functional>
#include <thread>

#include <QStandardPaths>

#include <fcntl.h>

#include "RunAsRootFixture.h"

// Links the user made in their folder lead nowhere that root's rights would
// reach: to a file of root's that the prepare would replace, to a missing
// name in a folder of root's where it would make one, the lock file to a
// missing name there, and the database to a database of root's that the take
// would replace. Each run either works or refuses saying why, and nothing
// outside the user's home changes or is made.
TEST_F(RunAsRootTest, TheUsersLinksLeadNoWriteOfRootsOutsideTheirFolder) {
    ASSERT_EQ(prepare().exitCode, 0);
    // A database of root's that the user may read.
    const QString rootsDatabase = QDir(rootReadable).filePath("root.mdb");
    ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), rootsDatabase));
    ASSERT_EQ(::chmod(encoded(rootsDatabase).constData(), 0644), 0);
    const QString newer = newerBank();
    const QMap<QString, QString> before = outside();

    userLink("incorrect.gif", QDir(rootOnly).filePath("incorrect.gif"));
    userLink("Imageicon.jpg", QDir(rootOnly).filePath("Imageicon.jpg"));
    userLink("Torvel-Quorend.lock", QDir(rootOnly).filePath("Torvel-Quorend.lock"));
    const Ran prepared = prepare();
    EXPECT_EQ(changes(before, outside()), QStringList()) << prepared.err.toStdString();
    EXPECT_EQ(prepared.exitCode, 1);
    EXPECT_TRUE(prepared.err.simplified().contains(
        QStringLiteral("Imageicon.jpg (a symbolic link to %1) cannot be written: Permission denied")
            .arg(QDir(rootOnly).filePath("Imageicon.jpg"))))
        << prepared.err.toStdString();
    // The program is refused the lock through a link.
    const QString refusal = "is a symbolic link, and a lock file is never opened through one";
    const Ran started = program(refusal);
    EXPECT_TRUE(started.err.simplified().contains(refusal)) << started.err.toStdString();
    EXPECT_EQ(changes(before, outside()), QStringList());

    // The database a link to root's.
    QFile::remove(QDir(folder).filePath("Torvel-Quorend.lock"));
    userLink("Torvel-Quorend.mdb", rootsDatabase);
    const Ran taken = takeBank(newer);
    EXPECT_EQ(taken.exitCode, 1) << taken.out.toStdString();
    EXPECT_TRUE(taken.err.contains("The new question bank could not be taken")) << taken.err.toStdString();
    EXPECT_EQ(changes(before, outside()), QStringList());
    // Nothing of root's is in the user's folder either.
    EXPECT_EQ(notOwnedBy(home, kUser), QStringList());
}

// What the commands make in the user's folder is the user's, and so is what
// the program makes there: the folder and everything in it, the data an older
// build's folder of root's held (copied, for the user cannot remove it there,
// as the run says, then and on every later run, with the command to remove
// it as root, found on the system's PATH), the new database (as readable as
// the one it replaced), its backup and the lock file. The prepare says whose
// rights it works with. The program runs as the user, root's rights given up
// for good.
TEST_F(RunAsRootTest, WhatTheyMakeInTheUsersFolderIsTheUsers) {
    // An older layout's build folder, made by a build run as root.
    const QString legacy = path("build-program");
    copyFolder(delivered, legacy);
    writeFile(QDir(legacy).filePath("results/ana01.erf"), "qid : 1\r\n");
    const QMap<QString, QString> legacyBefore = stateBelow(legacy);

    // The command to remove it as root is looked for on the system's PATH,
    // not on the caller's, where a `sudo` of anyone's may be.
    const QString withSudo = path("with-sudo");
    ASSERT_TRUE(QDir().mkpath(withSudo));
    ASSERT_EQ(::symlink("/bin/true", encoded(QDir(withSudo).filePath("sudo")).constData()), 0);
    alsoSet["PATH"] = withSudo;
    // The command stands whole on a line of its own.
    const bool sudo =
        !QStandardPaths::findExecutable("sudo", QStringLiteral("/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin")
                                                    .split(u':'))
             .isEmpty();
    const QString removal = sudo ? "remove it as root:" : "remove it as root; this machine has no sudo: log in as root, or run su -, then:";
    const QString command = (sudo ? "\n    sudo rm -rf " : "\n    rm -rf ") + legacy + "\n";
    const Ran prepared = prepare(legacy);
    ASSERT_EQ(prepared.exitCode, 0) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.simplified().contains("Run as root on the program folder " + folder +
                                                   ", which is 4242's, this works there as 4242"))
        << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.contains("has been copied from the build folder")) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.contains("so what it held stays there too")) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.simplified().contains(removal)) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.contains(command)) << prepared.err.toStdString();
    EXPECT_EQ(stateBelow(legacy), legacyBefore);
    // Every later run says it was copied already, and what to run as root.
    const Ran again = prepare(legacy);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.simplified().contains("The data that an older build kept in " + legacy + " was copied into " +
                                                folder + " on an earlier run"))
        << again.err.toStdString();
    EXPECT_FALSE(again.err.contains("untouched")) << again.err.toStdString();
    EXPECT_TRUE(again.err.simplified().contains(removal)) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(command)) << again.err.toStdString();
    alsoSet.remove("PATH");
    EXPECT_EQ(stateBelow(legacy), legacyBefore);
    EXPECT_EQ(fileBytes(QDir(folder).filePath("results/ana01.erf")), "qid : 1\r\n");
    EXPECT_EQ(ownerOf(folder).left(10), "4242:4343 ");
    EXPECT_EQ(notOwnedBy(home, kUser), QStringList());

    const QString database = QDir(folder).filePath("Torvel-Quorend.mdb");
    ASSERT_EQ(::chmod(encoded(database).constData(), 0640), 0);
    const Ran taken = takeBank(newerBank());
    ASSERT_EQ(taken.exitCode, 0) << taken.err.toStdString();
    EXPECT_EQ(ownerOf(database), "4242:4343 640");
    const QStringList backups = QDir(folder).entryList({"Torvel-Quorend.backup-*.mdb"});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(ownerOf(QDir(folder).filePath(backups[0])), "4242:4343 640");
    EXPECT_EQ(ownerOf(QDir(folder).filePath("Torvel-Quorend.lock")).left(9), "4242:4343");

    // The program, while it runs: every id of the part that works in the
    // folder is the user's, and it holds no descriptor root had open when it
    // started it; the part that stays root, relaying what it says, holds
    // nothing of the folder.
    const int rootsOwn = ::open(encoded(QDir(rootOnly).filePath("incorrect.gif")).constData(), O_RDONLY);
    ASSERT_GE(rootsOwn, 0);
    QProcess quorend;
    QProcessEnvironment env = environment();
    env.remove("QUOREND_QUIT_WHEN_SHOWN");
    quorend.setProcessEnvironment(env);
    quorend.start(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {});
    ASSERT_TRUE(quorend.waitForStarted());
    QString ids;
    QElapsedTimer waited;
    waited.start();
    // The database's log shows the program has the folder open.
    while (!QFileInfo::exists(database + "-wal") && quorend.state() == QProcess::Running && waited.elapsed() < 60000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const QByteArray children =
        fileBytes(QStringLiteral("/proc/%1/task/%1/children").arg(quorend.processId())).trimmed();
    const qint64 user = children.toLongLong();
    EXPECT_GT(user, 0) << "the part that works as the user: " << children.toStdString();
    QFile status(QStringLiteral("/proc/%1/status").arg(user));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Uid:") || line.startsWith("Gid:") || line.startsWith("Groups:"))
                ids += QString::fromLatin1(line.simplified()) + u'\n';
    const auto heldBy = [](qint64 pid) {
        QStringList held;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                       .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            held << fd.symLinkTarget();
        return held;
    };
    const QStringList held = heldBy(user), relaying = heldBy(quorend.processId());
    ::close(rootsOwn);
    EXPECT_FALSE(held.isEmpty()) << "no descriptor of the program was seen";
    EXPECT_FALSE(held.contains(QDir(rootOnly).filePath("incorrect.gif"))) << held.join(u' ').toStdString();
    EXPECT_TRUE(held.contains(database)) << held.join(u' ').toStdString();
    EXPECT_FALSE(relaying.isEmpty()) << "no descriptor of the relaying part was seen";
    for (const QString& fd : relaying) EXPECT_FALSE(fd.startsWith(home)) << fd.toStdString();
    // The part that relays killed, the part that works as the user ends too.
    quorend.kill();
    quorend.waitForFinished();
    for (int tenths = 0; tenths < 300 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(user)); ++tenths)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(user))) << "the part that works as the user";
    EXPECT_EQ(ids, "Uid: 4242 4242 4242 4242\nGid: 4343 4343 4343 4343\nGroups: 4343\n")
        << quorend.readAllStandardError().toStdString();
    EXPECT_EQ(notOwnedBy(home, kUser), QStringList());
}

// Whose a folder is: the one user other than root who may change a step of
// the way there (a folder, a link or where the link leads, link after link,
// `..` in a link walked up from where the link is): by owning it, by a group
// they are in (root's own too), by an ACL entry, or by a parent's default
// ACL where the folder is not made yet; root where there is none (a sticky
// folder takes nothing from root's entry there; root's own group with no
// other member adds no one). A folder not made yet is its nearest existing
// parent's. A way through two users' steps is refused; so is one a group
// with no member but root may write (a program of that group could), one
// everyone may write, and a loop of links (40 links are followed, not 41).
// A default ACL counts by its base entries too (everyone's; the group's,
// as the group a set-group-ID folder gives what is made there); an ACL's
// own group entry, not its mask, says what the folder's group may; a group
// counts by the members it lists. A user with no account whom an ACL lets
// write takes the system's "nogroup", not the folder's group.
TEST_F(RunAsRootTest, AFolderIsTheOneUserWhoOwnsTheWayThere) {
    const QString bobs = path("bob");
    ASSERT_TRUE(QDir().mkpath(bobs) && QDir().mkpath(folder));
    giveTo(bobs, kOtherUser, kOtherUser);
    giveTo(folder, kUser, kGroup);
    const auto link = [&](const QString& at, const QString& target, uid_t uid) {
        ASSERT_EQ(::symlink(encoded(target).constData(), encoded(at).constData()), 0);
        giveTo(at, uid, uid == 0 ? 0 : kGroup);
    };
    link(path("to-home"), home, 0);                         // root's link to the user's folder
    link(QDir(home).filePath("to-root"), rootOnly, kUser);  // the user's link to root's folder
    link(QDir(home).filePath("to-bob"), bobs, kUser);       // the user's link to another user's
    link(path("roots-to-bob"), bobs, 0);                    // root's link to another user's folder
    link(path("roots-to-users-to-bob"), QDir(home).filePath("to-bob"), 0);
    link(path("loop-a"), path("loop-b"), 0);  // two links that lead to each other
    link(path("loop-b"), path("loop-a"), 0);
    // Root's folder in a sticky folder everyone may write; a folder that
    // root's group may write.
    ASSERT_TRUE(QDir().mkpath(path("sticky/roots")) && QDir().mkpath(path("rootsgroup")));
    ASSERT_EQ(::chmod(encoded(path("sticky")).constData(), 01777), 0);
    ASSERT_EQ(::chmod(encoded(path("rootsgroup")).constData(), 0775), 0);
    // Folders of root's that others may write by a group, by an ACL, or as
    // everyone, some in the middle of the way.
    const auto folderOf = [&](const char* name, gid_t gid, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(path(name)));
        giveTo(path(name), 0, gid);
        ASSERT_EQ(::chmod(encoded(path(name)).constData(), mode), 0);
    };
    folderOf("empty-group", kEmptyGroup, 02775);
    folderOf("root-only-group", kRootOnlyGroup, 0775);
    folderOf("acl-user", 0, 0755);
    setAcl(path("acl-user"), "u:4242:rwx");
    folderOf("acl-empty-group", 0, 0755);
    setAcl(path("acl-empty-group"), QStringLiteral("g:%1:rwx").arg(kEmptyGroup));
    folderOf("acl-masked", 0, 0755);  // the entry may write, its mask not
    setAcl(path("acl-masked"), "u:4242:rwx,m::r-x");
    folderOf("default-acl", 0, 0755);
    setAcl(path("default-acl"), "u:4242:rwx", ACL_TYPE_DEFAULT);
    folderOf("middle-group", kGroup, 0775);
    folderOf("middle-group/roots", 0, 0755);
    folderOf("middle-everyone", 0, 0777);
    folderOf("middle-everyone/roots", 0, 0755);
    // Root's link with `..` in it: up from where the link is, to bob's.
    folderOf("opt", 0, 0755);
    link(path("opt/q"), "../bob", 0);
    // Default ACLs of the base entries alone: everyone's, and the group's of
    // a set-group-ID folder (what is made there is of the folder's group).
    folderOf("default-everyone", 0, 0755);
    setAcl(path("default-everyone"), "o::rwx", ACL_TYPE_DEFAULT);
    folderOf("default-listed-group", kListedGroup, 02755);
    setAcl(path("default-listed-group"), "g::rwx", ACL_TYPE_DEFAULT);
    // The owning group's entry of an ACL with a named entry that may not
    // write; a group that lists its member; an ACL's user with no account on
    // a folder of a group of the system's.
    folderOf("acl-owning-group", kGroup, 0775);
    setAcl(path("acl-owning-group"), "u:4242:r-x");
    folderOf("listed-group", kListedGroup, 0775);
    folderOf("acl-user-their-group", kGroup, 0755);
    setAcl(path("acl-user-their-group"), "u:4242:rwx");
    // A chain of 40 links of root's to root's folder, and one of 41.
    for (int n = 1; n <= 41; ++n)
        link(path(QStringLiteral("chain%1").arg(n)), n == 1 ? rootOnly : path(QStringLiteral("chain%1").arg(n - 1)), 0);

    // The rows after the first that needs them see the accounts and groups
    // of the test's own, root's group among them with a member.
    const struct {
        QString folder;
        bool ok;
        uid_t uid;
        const char* says = "";  // a piece of the refusal
        bool accounts = false;  // needs the accounts
        long gid = -1;          // the group taken, where it matters
    } cases[] = {
        {QDir(rootOnly).filePath("quorend"), true, 0},
        {folder, true, kUser},
        {QDir(folder).filePath("not/made/yet"), true, kUser},
        {path("to-home/quorend"), true, kUser},
        {QDir(home).filePath("to-root/quorend"), true, kUser},
        {QDir(home).filePath("to-bob/quorend"), false, 0, "more than one user"},
        {QDir(bobs).filePath("quorend"), true, kOtherUser},
        {path("roots-to-bob/quorend"), true, kOtherUser},
        {path("roots-to-users-to-bob/quorend"), false, 0, "more than one user"},
        {path("loop-a/quorend"), false, 0, "Too many levels of symbolic links"},
        {path("sticky/roots/quorend"), true, 0},
        {path("rootsgroup/quorend"), true, 0},
        {path("acl-user/quorend"), true, kUser},
        {path("acl-user-their-group/quorend"), true, kUser, "", false, 65534},
        {path("acl-owning-group/quorend"), false, 0, "the group 4343 may write %1/acl-owning-group"},
        {path("default-everyone/quorend"), false, 0,
         "the default ACL of %1/default-everyone lets everyone write what is made in it"},
        {path("acl-masked/quorend"), true, 0},
        {path("default-acl/quorend"), true, kUser},
        {path("middle-group/roots/quorend"), false, 0, "the group 4343 may write %1/middle-group, and the system does "
                                                       "not know the group"},
        {path("middle-everyone/roots/quorend"), false, 0, "everyone may write %1/middle-everyone"},
        {path("opt/q/quorend"), true, kOtherUser},
        {path("chain40/quorend"), true, 0},
        {path("chain41/quorend"), false, 0, "leads through more than 40 symbolic links"},
        {path("rootsgroup/quorend"), true, kRootsGroupAccount, "", true},
        {path("empty-group/quorend"), false, 0,
         "the group quorendempty may write %1/empty-group, and the system lists no member of it; a program of that "
         "group could still write there",
         true},
        {path("root-only-group/quorend"), false, 0,
         "the group quorendroot may write %1/root-only-group, and the system lists no member of it but root", true},
        {path("listed-group/quorend"), true, kAccount, "", true},
        {path("default-listed-group/quorend"), true, kAccount, "", true},
        {path("acl-empty-group/quorend"), false, 0,
         "the ACL of %1/acl-empty-group lets the group quorendempty write it, and the system lists no member", true},
    };
    for (const auto& c : cases) {
        if (c.accounts && !QFileInfo::exists(path("passwd")))
            if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
        const folderowner::Owner owner = folderowner::ownerOf(c.folder);
        EXPECT_EQ(owner.ok, c.ok) << c.folder.toStdString();
        EXPECT_EQ(owner.uid, c.uid) << c.folder.toStdString();
        QString says = QString::fromUtf8(c.says);
        if (says.contains("%1")) says = says.arg(QFileInfo(path("x")).absolutePath());
        EXPECT_TRUE(owner.error.simplified().contains(says)) << owner.error.toStdString();
        if (c.gid >= 0) {
            EXPECT_EQ(owner.gid, gid_t(c.gid)) << c.folder.toStdString();
        }
    }
    EXPECT_EQ(folderowner::ownerOf(folder).gid, kGroup);
}

// What a build delivered, where the user cannot read it (a checkout in
// root's home, which they cannot enter; a folder they may pass through but
// not list), is said to be so, with what to do; nothing is made.
TEST_F(RunAsRootTest, ADeliveredFolderTheUserCannotReadIsSaid) {
    const QString passable = path("passable");
    ASSERT_TRUE(QDir().mkpath(passable));
    const QString hidden[] = {QDir(rootOnly).filePath("delivered"), QDir(passable).filePath("delivered")};
    for (const QString& at : hidden) copyFolder(delivered, at);
    ASSERT_EQ(::chmod(encoded(hidden[1]).constData(), 0711), 0);
    for (const QString& at : hidden) {
        const QMap<QString, QString> before = outside();
        const Ran prepared = run(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"prepare", at, path("no-legacy")});
        EXPECT_EQ(prepared.exitCode, 1);
        EXPECT_TRUE(prepared.err.simplified().contains(at + " cannot be read by 4242 (Permission denied)"))
            << prepared.err.toStdString();
        EXPECT_EQ(changes(before, outside()), QStringList());
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

// What keeps the user's run from working is said with whose it is: a folder
// of root's in the user's home that they cannot write (before the program
// says it is read-only), an older build's database of root's they may not
// read (which running again cannot move until it is readable), a folder of
// root's whose default ACL makes it the user's but does not let them make
// the program folder in it. Nothing outside the user's home changes.
TEST_F(RunAsRootTest, WhatStandsInTheUsersWayIsSaidWithWhoseItIs) {
    const QString legacy = path("build-program");
    copyFolder(delivered, legacy);
    ASSERT_EQ(::chmod(encoded(QDir(legacy).filePath("Torvel-Quorend.mdb")).constData(), 0640), 0);
    const struct {
        const char* what;
        std::function<void()> lay;
        QString legacy;
        QString says;
    } cases[] = {
        {"a folder of root's in the user's home",
         [&] { copyFolder(delivered, folder); }, path("no-legacy"),
         "The program folder " + folder + " is root's, and 4242, whose rights this works with, cannot write it "
         "(Permission denied)"},
        {"the user's link to a folder of root's, in place of their folder",
         [&] {
             copyFolder(delivered, path("rootreadable/data"));
             QFile::remove(folder);
             ASSERT_EQ(::symlink(encoded(path("rootreadable/data")).constData(), encoded(folder).constData()), 0);
             giveTo(folder, kUser, kGroup);
         },
         path("no-legacy"),
         "The program folder " + path("rootreadable/data") + " (the folder the link " + folder +
             " leads to) is root's, and 4242, whose rights this works with, cannot write it (Permission denied), so "
             "Quorend could not keep its data there. " + path("rootreadable/data") + " is root's: set "
             "QUOREND_PROGRAM_DIR to a folder of 4242's own instead (a folder of another account's is not to be given "
             "to 4242)."},
        {"an older build's database of root's the user may not read", [] {}, legacy,
         "nothing is lost: what was not moved yet is still in " + legacy + "; once what follows is mended, running "
         "this again finishes the move): " + legacy + "/Torvel-Quorend.mdb cannot be read: Permission denied; it is "
         "root's, and 4242, whose rights this works with, may not read it: have root make it readable by 4242, or "
         "move it out of the folder, then run this again"},
        {"a folder of root's whose default ACL lets the user write what is made in it, but not make it",
         [&] {
             ASSERT_TRUE(QDir().mkpath(path("labs")));
             setAcl(path("labs"), "u:4242:rwx", ACL_TYPE_DEFAULT);
             folder = path("labs/quorend");
         },
         path("no-legacy"),
         "The folder " + path("labs/quorend") + " cannot be made: 4242, whose rights this works with, may not write " +
             path("labs") + ", which is root's (its default ACL lets 4242 write what is made in it, not make anything "
             "there) (Permission denied). " + path("labs") + " is root's: set QUOREND_PROGRAM_DIR to a folder of "
             "4242's own instead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        c.lay();
        const QMap<QString, QString> before = outside();
        const Ran prepared = prepare(c.legacy);
        EXPECT_EQ(prepared.exitCode, 1);
        EXPECT_TRUE(prepared.err.simplified().contains(c.says)) << prepared.err.toStdString();
        if (QFileInfo::exists(QDir(folder).filePath("Torvel-Quorend.mdb"))) {
            const Ran started = program("who may not write it");
            EXPECT_TRUE(started.err.simplified().contains("is root's, and Quorend runs as 4242, who may not write it"))
                << started.err.toStdString();
            // A folder of root's is never to be given to the user.
            EXPECT_FALSE(started.err.contains("chown")) << started.err.toStdString();
        }
        EXPECT_FALSE(prepared.err.contains("chown -R")) << prepared.err.toStdString();
        EXPECT_EQ(changes(before, outside()), QStringList());
    }
}

namespace {

// The commands a message gives (its lines that begin with four blanks).
QStringList commandsIn(const QString& said) {
    QStringList out;
    for (const QString& line : said.split(u'\n'))
        if (line.startsWith("    ")) out << line;
    return out;
}

}  // namespace

// What root is told to change is what was judged. The user's database, a
// link into a folder of another user's (a file there that everyone may
// read): the way to it can be changed by two users, and the program and the
// take refuse as for a folder of several users, giving that folder to no
// one. The user's link, given as the older build folder, into root's own
// program folder or a third user's: nothing is copied out of it, and no
// removal of it is advised. Nothing outside the user's home changes.
TEST_F(RunAsRootTest, WhatRootIsAdvisedToChangeIsOnlyWhatWasJudged) {
    ASSERT_EQ(prepare().exitCode, 0);
    const QString bobs = path("bob");
    ASSERT_TRUE(QDir().mkpath(bobs));
    giveTo(bobs, kOtherUser, kOtherUser);
    const QString bobsDatabase = QDir(bobs).filePath("shared.mdb");
    ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), bobsDatabase));
    ASSERT_EQ(::chmod(encoded(bobsDatabase).constData(), 0644), 0);
    giveTo(bobsDatabase, kOtherUser, kOtherUser);
    // Root's own program folder, with root's accounts in it.
    const QString roots = path("rootsprogram");
    copyFolder(delivered, roots);
    const QString newer = newerBank();

    const auto judged = [&](const Ran& ran, const char* who) {
        SCOPED_TRACE(who);
        EXPECT_EQ(ran.exitCode, 1) << ran.err.toStdString();
        EXPECT_FALSE(ran.err.contains("chown")) << ran.err.toStdString();
        for (const QString& command : commandsIn(ran.err)) {
            EXPECT_FALSE(command.contains(bobs)) << ran.err.toStdString();
            EXPECT_FALSE(command.contains(roots)) << ran.err.toStdString();
        }
    };
    const QString database = QDir(folder).filePath("Torvel-Quorend.mdb");
    ASSERT_TRUE(QFile::remove(database));
    userLink("Torvel-Quorend.mdb", bobsDatabase);
    QMap<QString, QString> before = outside();
    // Refused before any window: run to its end.
    const Ran started = program(QString());
    EXPECT_TRUE(started.err.simplified().contains("The way to the database " + database)) << started.err.toStdString();
    judged(started, "the program");
    judged(takeBank(newer), "the take");
    EXPECT_EQ(changes(before, outside()), QStringList());

    // The older build folder, where the user has no program folder yet:
    // nothing is made either.
    QFile::remove(database);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString theirs = QDir(folder).filePath("Torvel-Quorend.mdb");
    for (const QString& target : {roots, bobs}) {
        SCOPED_TRACE(target.toStdString());
        const QString old = QDir(home).filePath("old");
        QFile::remove(old);
        ASSERT_EQ(::symlink(encoded(target).constData(), encoded(old).constData()), 0);
        giveTo(old, kUser, kGroup);
        before = everything();
        const Ran prepared = prepare(old);
        judged(prepared, "the prepare");
        EXPECT_FALSE(prepared.err.contains("rm -rf")) << prepared.err.toStdString();
        // Root's folder, which the user may read, is refused where the link
        // leads; the third user's makes the way one of two users'.
        EXPECT_TRUE(prepared.err.simplified().contains(target == roots
                                                           ? "through a link that others than root may change"
                                                           : "can be changed by more than one user (4242, 5000)"))
            << prepared.err.toStdString();
        // Nothing of root's or of the third user's is copied.
        EXPECT_FALSE(QFileInfo::exists(theirs));
        EXPECT_EQ(changes(before, everything()), QStringList());
    }
}

// A link of the user's that they turn all the while, between a folder of
// their own and one of another's: the way to the program folder (to another
// user's home), or the older build folder (to root's own program folder,
// root's accounts in it). Whichever it leads to when it is judged and when
// it is used, no run gives that folder to anyone or advises its removal, and
// nothing of root's is copied into the user's folder.
TEST_F(RunAsRootTest, ALinkTurnedAllTheWhileGetsNoFolderGivenAway) {
    const QString bobs = path("bob");
    ASSERT_TRUE(QDir().mkpath(bobs));
    giveTo(bobs, kOtherUser, kOtherUser);
    ASSERT_EQ(::chmod(encoded(bobs).constData(), 0755), 0);
    const QString roots = path("rootsprogram");
    copyFolder(delivered, roots);
    {
        db::Connection mark;
        mark.open(QDir(roots).filePath("Torvel-Quorend.mdb"), db::OpenMode::AsItIs);
        mark.Execute("UPDATE User SET Name = 'root-only'");
    }
    const QString own = QDir(home).filePath("own");
    folder = own;
    ASSERT_EQ(prepare().exitCode, 0);
    const QString ownOld = QDir(home).filePath("own-old");
    ASSERT_TRUE(QDir().mkpath(ownOld));
    giveTo(ownOld, kUser, kGroup);
    const struct {
        const char* what;
        QString link, mine, others;
    } turns[] = {
        {"the program folder", QDir(home).filePath("quorend"), own, bobs},
        {"the older build folder", QDir(home).filePath("old"), ownOld, roots},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.what);
        const bool legacy = t.link != QDir(home).filePath("quorend");
        folder = legacy ? own : t.link;
        const QString turned = QDir(home).filePath("turned");
        std::atomic<bool> done = false;
        std::thread turner([&] {
            for (bool toOthers = false; !done; toOthers = !toOthers) {
                QFile::remove(turned);
                if (::symlink(encoded(toOthers ? t.others : t.mine).constData(), encoded(turned).constData()) == 0)
                    ::lchown(encoded(turned).constData(), kUser, kGroup);
                ::rename(encoded(turned).constData(), encoded(t.link).constData());
            }
        });
        for (int run = 0; run < 20; ++run) {
            const Ran prepared = legacy ? prepare(t.link) : prepare();
            EXPECT_FALSE(prepared.err.contains("chown")) << prepared.err.toStdString();
            for (const QString& command : commandsIn(prepared.err))
                EXPECT_FALSE(command.contains(t.others)) << prepared.err.toStdString();
        }
        done = true;
        turner.join();
    }
    EXPECT_TRUE(QDir(bobs).isEmpty());
    // (Its bytes: root opens no database of the user's.)
    EXPECT_FALSE(fileBytes(QDir(own).filePath("Torvel-Quorend.mdb")).contains("root-only"));
    EXPECT_TRUE(fileBytes(QDir(roots).filePath("Torvel-Quorend.mdb")).contains("root-only"));
}

// A name that is no UTF-8 text, given as the older build folder, is said
// to be one, shown as the shell would take it back, and nothing is done:
// decoded, it would name another folder, and its data would be passed over
// in silence.
TEST_F(RunAsRootTest, AFolderNameThatIsNoTextIsSaidToBeOne) {
    const QByteArray name = encoded(path("build")) + "-\xff\xfe";
    ASSERT_EQ(::mkdir(name.constData(), 0755), 0);
    const QByteArray bank = fileBytes(QDir(delivered).filePath("Torvel-Quorend.mdb"));
    const int fd = ::open((name + "/Torvel-Quorend.mdb").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bank.constData(), size_t(bank.size())), bank.size());
    ::close(fd);
    const QMap<QString, QString> before = everything();
    // The name's bytes as they are: through the shell, for a process's
    // arguments are text to Qt.
    QProcess p;
    p.setProcessEnvironment(environment());
    const Ran prepared = runtoend::run(
        p, "/bin/sh",
        {"-c", R"sh(exec "$0" prepare "$1" "$2$(printf '\377\376')")sh", QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
         delivered, path("build") + "-"},
        {}, 120000);
    EXPECT_EQ(prepared.exitCode, 1) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.simplified().contains("The name '" + path("build") + "-'$'\\xff\\xfe' of the older build "
                                                   "folder is no UTF-8 text"))
        << prepared.err.toStdString();
    EXPECT_EQ(changes(before, everything()), QStringList());
    // The temporary folder's own removal reads names as text.
    EXPECT_EQ(::unlink((name + "/Torvel-Quorend.mdb").constData()), 0);
    EXPECT_EQ(::rmdir(name.constData()), 0);
}
