// Run as root on a program folder of another user's, the commands and the
// program work there with that user's rights: what they make is the user's,
// and no link the user put in the folder leads a write of root's anywhere.

#include <functional>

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
// it as root), the new database (as readable as the one it replaced),
// its backup and the lock file. The program runs as the user, root's rights
// given up for good.
TEST_F(RunAsRootTest, WhatTheyMakeInTheUsersFolderIsTheUsers) {
    // An older layout's build folder, made by a build run as root.
    const QString legacy = path("build-program");
    copyFolder(delivered, legacy);
    writeFile(QDir(legacy).filePath("results/ana01.erf"), "qid : 1\r\n");
    const QMap<QString, QString> legacyBefore = stateBelow(legacy);

    // A machine with sudo, where the command to remove it as root uses it.
    const QString withSudo = path("with-sudo");
    ASSERT_TRUE(QDir().mkpath(withSudo));
    ASSERT_EQ(::symlink("/bin/true", encoded(QDir(withSudo).filePath("sudo")).constData()), 0);
    alsoSet["PATH"] = withSudo;
    const Ran prepared = prepare(legacy);
    ASSERT_EQ(prepared.exitCode, 0) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.contains("has been copied from the build folder")) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.contains("so what it held stays there too")) << prepared.err.toStdString();
    EXPECT_TRUE(prepared.err.simplified().contains("remove it as root (sudo rm -rf " + legacy + ")"))
        << prepared.err.toStdString();
    EXPECT_EQ(stateBelow(legacy), legacyBefore);
    // Every later run says it was copied already; on a machine without sudo,
    // what to run as root.
    alsoSet["PATH"] = path("no-such-folder");
    const Ran again = prepare(legacy);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.simplified().contains("The data that an older build kept in " + legacy + " was copied into " +
                                                folder + " on an earlier run"))
        << again.err.toStdString();
    EXPECT_FALSE(again.err.contains("untouched")) << again.err.toStdString();
    EXPECT_TRUE(again.err.simplified().contains(
        "remove it as root (this machine has no sudo: log in as root, or run su -, then rm -rf " + legacy + ")"))
        << again.err.toStdString();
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

    // The program, while it runs: every id of the process is the user's.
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
    QFile status(QStringLiteral("/proc/%1/status").arg(quorend.processId()));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Uid:") || line.startsWith("Gid:") || line.startsWith("Groups:"))
                ids += QString::fromLatin1(line.simplified()) + u'\n';
    quorend.kill();
    quorend.waitForFinished();
    EXPECT_EQ(ids, "Uid: 4242 4242 4242 4242\nGid: 4343 4343 4343 4343\nGroups: 4343\n")
        << quorend.readAllStandardError().toStdString();
    EXPECT_EQ(notOwnedBy(home, kUser), QStringList());
}

// Whose a folder is: the one user other than root who owns a step of the way
// there (a folder, a link or where the link leads, link after link); root
// where there is none (a sticky folder or root's own group that may write a
// folder takes nothing from root's entry there). A folder not made yet is its
// nearest existing parent's. A way through two users' steps is refused, and
// so is a loop of links.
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

    const struct {
        QString folder;
        bool ok;
        uid_t uid;
        const char* says = "";  // a piece of the refusal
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
    };
    for (const auto& c : cases) {
        const folderowner::Owner owner = folderowner::ownerOf(c.folder);
        EXPECT_EQ(owner.ok, c.ok) << c.folder.toStdString();
        EXPECT_EQ(owner.uid, c.uid) << c.folder.toStdString();
        EXPECT_TRUE(owner.error.contains(c.says)) << owner.error.toStdString();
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
// read (which running again cannot move until it is readable). Nothing
// outside the user's home changes.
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
        {"an older build's database of root's the user may not read", [] {}, legacy,
         "nothing is lost: what was not moved yet is still in " + legacy + "; once what follows is mended, running "
         "this again finishes the move): " + legacy + "/Torvel-Quorend.mdb cannot be read: Permission denied; it is "
         "root's, and 4242, whose rights this works with, may not read it: make it readable by 4242 (as root: chown "
         "4242 " + legacy + "/Torvel-Quorend.mdb)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        c.lay();
        const QMap<QString, QString> before = outside();
        const Ran prepared = prepare(c.legacy);
        EXPECT_EQ(prepared.exitCode, 1);
        EXPECT_TRUE(prepared.err.simplified().contains(c.says)) << prepared.err.toStdString();
        if (QFileInfo::exists(QDir(folder).filePath("Torvel-Quorend.mdb"))) {
            const Ran started = program("is read-only");
            EXPECT_TRUE(started.err.simplified().contains("It is root's, and Quorend runs as 4242"))
                << started.err.toStdString();
        }
        EXPECT_EQ(changes(before, outside()), QStringList());
    }
}
