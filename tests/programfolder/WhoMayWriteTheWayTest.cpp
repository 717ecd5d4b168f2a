// Run as root, the commands and the program keep root's rights only where no
// one but root could have put anything on the way to the folder; where more
// than one user could, they refuse before they touch anything, saying who
// may write what; the older layout's folder passes the same rule, and
// nothing is carried between two users' folders.

#include <functional>

#include <QDirIterator>

#include <fcntl.h>
#include <pwd.h>

#include "RunAsRootFixture.h"
#include "common/UnservedDisplay.h"
#include "platform/WhoMayWrite.h"

namespace {

void makeFolder(const QString& path, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    giveTo(path, uid, gid);
    ASSERT_EQ(::chmod(encoded(path).constData(), mode), 0) << path.toStdString();
}

void makeLink(const QString& at, const QString& target, uid_t uid) {
    ASSERT_EQ(::symlink(encoded(target).constData(), encoded(at).constData()), 0) << at.toStdString();
    giveTo(at, uid, uid == 0 ? 0 : kGroup);
}

}  // namespace

class WhoMayWriteTheWayTest : public RunAsRootTest {
protected:
    // The links a user puts in a folder they may write, to a file of root's
    // and to a missing name in a folder of root's.
    void plantLinks(const QString& in, uid_t uid) {
        makeLink(QDir(in).filePath("incorrect.gif"), QDir(rootOnly).filePath("incorrect.gif"), uid);
        makeLink(QDir(in).filePath("Imageicon.jpg"), QDir(rootOnly).filePath("planted"), uid);
    }
};

// Each layout lets more than one user change the way to the program folder:
// the commands and the program refuse, naming who may write what, and
// nothing anywhere changes.
TEST_F(WhoMayWriteTheWayTest, AWayMoreThanOneUserCouldChangeIsRefused) {
    if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
    const QString newer = newerBank();
    const struct {
        const char* what;
        std::function<void()> lay;  // lays the folders, and sets `folder`
        QString says;
    } layouts[] = {
        {"a folder of root's that a group may write",
         [&] {
             folder = path("shared");
             makeFolder(folder, 0, kGroup, 02775);
             ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"),
                                     QDir(folder).filePath("Torvel-Quorend.mdb")));
             plantLinks(folder, kUser);
         },
         "the group 4343 may write " + path("shared")},
        {"a sticky folder of root's that everyone may write",
         [&] {
             folder = path("sticky");
             makeFolder(folder, 0, 0, 01777);
             plantLinks(folder, kUser);
         },
         "everyone may write " + path("sticky")},
        {"a folder not made yet, in a folder everyone may write",
         [&] {
             makeFolder(path("open"), 0, 0, 0777);
             folder = path("open/quorend");
         },
         "everyone may write " + path("open")},
        {"a folder not made yet, in a sticky folder",
         [&] {
             makeFolder(path("tmp"), 0, 0, 01777);
             folder = path("tmp/quorend");
         },
         "everyone may write " + path("tmp")},
        {"another user's link in a sticky folder, to the user's folder",
         [&] {
             makeFolder(path("tmp2"), 0, 0, 01777);
             makeLink(path("tmp2/q"), home, kOtherUser);
             folder = path("tmp2/q/quorend");
         },
         "the link " + path("tmp2/q") + " is 5000's"},
        {"a folder of root's that a group the system lists with no member may write",
         [&] {
             folder = path("empty-group");
             makeFolder(folder, 0, kEmptyGroup, 02775);
         },
         "the group quorendempty may write " + path("empty-group") +
             ", and the system lists no member of it; a program of that group could still write there"},
        {"an empty folder of root's whose default ACL of the base entries lets everyone write what is made in it",
         [&] {
             folder = path("made-open");
             makeFolder(folder, 0, 0, 0755);
             setAcl(folder, "o::rw-", ACL_TYPE_DEFAULT);
         },
         "the default ACL of " + path("made-open") + " lets everyone write what is made in it"},
        {"a folder not made yet, in a folder of root's whose default ACL lets everyone write what is made in it",
         [&] {
             makeFolder(path("parent-open"), 0, 0, 0755);
             setAcl(path("parent-open"), "o::rwx", ACL_TYPE_DEFAULT);
             folder = path("parent-open/quorend");
         },
         "the default ACL of " + path("parent-open") + " lets everyone write what is made in it"},
        {"a folder not made yet, in a set-group-ID folder of root's whose default ACL lets its group write",
         [&] {
             makeFolder(path("parent-group"), 0, kEmptyGroup, 02755);
             setAcl(path("parent-group"), "g::rwx", ACL_TYPE_DEFAULT);
             folder = path("parent-group/quorend");
         },
         "the default ACL of " + path("parent-group") + " lets the group quorendempty write what is made in it"},
        {"the user's link to a second user's link back to the user's folder",
         [&] {
             makeFolder(QDir(home).filePath("real"), kUser, kGroup, 0755);
             makeFolder(path("bob"), kOtherUser, kOtherUser, 0755);
             makeLink(path("bob/l"), QDir(home).filePath("real"), kOtherUser);
             makeLink(QDir(home).filePath("quorend"), path("bob/l"), kUser);
             folder = QDir(home).filePath("quorend");
         },
         "the link " + path("bob/l") + " is 5000's"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        layout.lay();
        const QMap<QString, QString> before = everything();
        const QString refusal = "So a process run as root cannot tell whose rights to work there with, and it changes "
                                "nothing";
        // The program refuses before it reaches the display, and ends by itself.
        const Ran runs[] = {prepare(), takeBank(newer), program(QString())};
        for (const Ran& ran : runs) {
            EXPECT_NE(ran.exitCode, 0);
            EXPECT_TRUE(ran.err.simplified().contains(refusal)) << ran.err.toStdString();
            EXPECT_TRUE(ran.err.simplified().contains(layout.says)) << ran.err.toStdString();
            // What to do, whoever may write there; said in one form, in lines
            // a terminal shows whole.
            EXPECT_TRUE(ran.err.simplified().contains("one under /opt, say")) << ran.err.toStdString();
            EXPECT_FALSE(ran.err.contains("(others)")) << ran.err.toStdString();
            for (const QString& line : ran.err.split(u'\n'))
                EXPECT_TRUE(line.size() <= 78 || !line.contains(u' ')) << line.toStdString();
        }
        EXPECT_EQ(changes(before, everything()), QStringList());
    }
    EXPECT_EQ(fileBytes(QDir(rootOnly).filePath("incorrect.gif")), "root's own file");
    EXPECT_FALSE(QFileInfo::exists(QDir(rootOnly).filePath("planted")));
}

// Every way the system grants writing counts, as owning does: root's own
// group with a member other than root, an ACL entry, and a parent's default
// ACL (which the folder took when it was made) each make the folder that
// one user's. The links that user planted in it then lead no write of root's
// anywhere: the prepare works with that user's rights, and fails where they
// may not write, leaving root's file as it was.
TEST_F(WhoMayWriteTheWayTest, EveryWayOfGrantingWritingCounts) {
    if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
    const struct {
        const char* what;
        std::function<void()> lay;  // lays the folder, and sets `folder`
        uid_t user;                 // who may write it, besides root, and so planted the links
    } layouts[] = {
        {"a folder of root's that root's group may write, an account's own group",
         [&] {
             folder = path("rootsgroup");
             makeFolder(folder, 0, 0, 0775);
         },
         kRootsGroupAccount},
        {"a folder of root's whose ACL lets the user write it",
         [&] {
             folder = path("lab");
             makeFolder(folder, 0, 0, 0755);
             setAcl(folder, "u:4242:rwx");
         },
         kUser},
        {"a folder made in a folder of root's whose default ACL lets the user write what is made in it",
         [&] {
             makeFolder(path("labs"), 0, 0, 0755);
             setAcl(path("labs"), "u:4242:rwx", ACL_TYPE_DEFAULT);
             folder = path("labs/quorend");
             ASSERT_TRUE(QDir().mkdir(folder));  // and so takes the default ACL as its own
         },
         kUser},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        layout.lay();
        plantLinks(folder, layout.user);
        const Ran prepared = prepare();
        EXPECT_EQ(prepared.exitCode, 1) << prepared.err.toStdString();
        // Root could write there: the user cannot.
        EXPECT_TRUE(prepared.err.simplified().contains(
            QStringLiteral("%1 (a symbolic link to %2) cannot be written: Permission denied")
                .arg(QDir(folder).filePath("Imageicon.jpg"), QDir(rootOnly).filePath("planted"))))
            << prepared.err.toStdString();
        EXPECT_EQ(fileBytes(QDir(rootOnly).filePath("incorrect.gif")), "root's own file");
        EXPECT_FALSE(QFileInfo::exists(QDir(rootOnly).filePath("planted")));
    }
}

// Where root keeps root's rights, it takes nothing that anyone else may
// change in its program folder, nor in the folders it reads from or moves
// out of: a folder of the program folder given to a user (who put a link
// under a picture's name there), a delivered folder of a user's with links to
// root's own files, a delivered folder of root's with a folder of a user's
// in it, and an older layout's folder of root's with a link of a user's in
// it. The program folder is judged where its way leads, hidden entries and
// all, and a link in it by everything where it leads. Each run refuses,
// naming what others may change; nothing anywhere changes, and no file of
// root's is copied where anyone may read it.
// The judging stops at the first thing a user may change, and ends on any
// folder: a link of root's back into the folder is judged once (the prepare
// goes on), and what is too large to judge is refused, saying so: the whole
// file system as the program folder or where a link leads, a file system of
// the kernel's (/proc) as either or mounted in the folder, and more entries
// than any program folder holds (counted over the folder and every tree its
// links lead to together); another file system mounted in the folder (a
// tmpfs) is walked as any folder, whatever inode numbers it gives. Each run
// is bounded, so that one that walks without end fails its row.
TEST_F(WhoMayWriteTheWayTest, WhatOthersMayChangeInRootsFoldersIsLeftAlone) {
    writeFile(QDir(rootOnly).filePath("secret"), "root's secret");
    ASSERT_EQ(::chmod(encoded(QDir(rootOnly).filePath("secret")).constData(), 0600), 0);
    const QString newer = newerBank();
    const QString elsewhere = path("roots-elsewhere");  // a folder of root's with a folder of the user's in it
    const QString theirs = path("theirs");  // a delivered folder of the user's
    const QString mixed = path("mixed");    // one of root's, with a folder of the user's in it
    const QString legacy = path("build-program");
    // `entries` entries of root's in the folder `top` (folders of a thousand
    // entries each, their files empty), made where a row needs them.
    const auto fill = [](const QString& top, int entries) {
        if (QFileInfo::exists(QDir(top).filePath("0"))) return;
        ASSERT_TRUE(QDir().mkpath(top)) << top.toStdString();
        for (int d = 0, made = 0; made < entries; ++d) {
            const QString sub = QDir(top).filePath(QString::number(d));
            ASSERT_EQ(::mkdir(encoded(sub).constData(), 0755), 0) << sub.toStdString();
            ++made;
            for (int f = 0; f < 999 && made < entries; ++f, ++made) {
                const int fd = ::open(encoded(QDir(sub).filePath(QString::number(f))).constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                ASSERT_GE(fd, 0) << sub.toStdString();
                ::close(fd);
            }
        }
    };
    // A tree of root's with more entries than are judged, and one with more
    // than half as many, made where a row needs them (outside what the test
    // compares, which would read them all).
    QTemporaryDir large, most;
    const auto makeLarge = [&] { fill(large.path(), whomaywrite::kMostEntries + 1000); };
    const int mostEntries = whomaywrite::kMostEntries * 3 / 5, ownEntries = whomaywrite::kMostEntries / 2;
    // The folders file systems are mounted on, in the test's own mount
    // namespace, until the test ends; or why a row's cannot be.
    QStringList mounted;
    QString unmountable;
    QStringList notRun;  // the rows left out, each with why
    const std::unique_ptr<QStringList, void (*)(QStringList*)> unmount(&mounted, [](QStringList* at) {
        for (auto it = at->crbegin(); it != at->crend(); ++it) {
            EXPECT_EQ(::umount2(encoded(*it).constData(), MNT_DETACH), 0) << it->toStdString();
        }
    });
    // `/` itself, which a folder of another file system may share its inode
    // number with.
    struct stat root {};
    ASSERT_EQ(::stat("/", &root), 0);
    const struct {
        const char* what;
        std::function<void()> lay;
        QString delivered;
        QString legacy;
        QString says;  // the piece of the refusal that names it
        bool runsAll;  // the program and the bank's take meet it too
        int exits = 1;
    } layouts[] = {
        {"a folder of the program folder given to the user",
         [&] {
             const QString exhibits = QDir(folder).filePath("exhibits");
             giveTo(exhibits, kUser, kGroup);
             QFile::remove(QDir(exhibits).filePath("ex_acl.png"));
             makeLink(QDir(exhibits).filePath("ex_acl.png"), QDir(rootOnly).filePath("incorrect.gif"), kUser);
         },
         delivered, path("no-legacy"), "the folder %1/exhibits is 4242's", true},
        {"the same, the program folder reached through a link of root's",
         [&] {
             giveTo(QDir(folder).filePath("exhibits"), kUser, kGroup);
             const QString link = folder + "-link";
             makeLink(link, folder, 0);
             folder = link;
         },
         delivered, path("no-legacy"), "the folder %1/exhibits is 4242's", true},
        {"a hidden folder of the user's in the program folder",
         [&] { makeFolder(QDir(folder).filePath(".theirs"), kUser, kGroup, 0700); }, delivered, path("no-legacy"),
         "the folder %1/.theirs is 4242's", true},
        {"a link of root's in the program folder to a folder of root's with a folder of the user's in it",
         [&] {
             makeFolder(elsewhere, 0, 0, 0755);
             makeFolder(QDir(elsewhere).filePath("theirs"), kUser, kGroup, 0755);
             makeLink(QDir(folder).filePath("more"), elsewhere, 0);
         },
         delivered, path("no-legacy"), "the folder " + elsewhere + "/theirs is 4242's", true},
        {"a delivered folder of the user's, with links to root's files",
         [&] {
             copyFolder(delivered, theirs);
             for (const char* name : {"banner.png", "correct.gif"}) QFile::remove(QDir(theirs).filePath(name));
             makeLink(QDir(theirs).filePath("banner.png"), QDir(rootOnly).filePath("secret"), kUser);
             makeLink(QDir(theirs).filePath("correct.gif"), "/etc/shadow", kUser);
             giveTo(theirs, kUser, kGroup);
         },
         theirs, path("no-legacy"), theirs + " is 4242's, and the program folder %1 is root's",
         false},
        {"a delivered folder of root's with a folder of the user's in it",
         [&] {
             copyFolder(delivered, mixed);
             giveTo(QDir(mixed).filePath("exhibits"), kUser, kGroup);
         },
         mixed, path("no-legacy"), "the folder " + mixed + "/exhibits is 4242's", false},
        {"an older layout's folder of root's with a link of the user's in it",
         [&] {
             copyFolder(delivered, legacy);
             makeLink(QDir(legacy).filePath("SimCmds.txt"), QDir(rootOnly).filePath("secret"), kUser);
         },
         delivered, legacy, "the link " + legacy + "/SimCmds.txt is 4242's", false},
        {"links of root's in the program folder back to itself, by a relative way and by its whole way",
         [&] {
             makeLink(QDir(folder).filePath("loop"), ".", 0);
             makeLink(QDir(folder).filePath("again"), folder, 0);
         },
         delivered, path("no-legacy"), "", false, 0},
        {"the whole file system as the program folder", [&] { folder = "/"; }, delivered, path("no-legacy"),
         "But / is the whole file system: too large to judge, so nothing was changed. Keep Quorend's data in a "
         "folder of its own (one under /opt, say), or run this as the user whose folder it is.",
         true},
        {"a file system of the kernel's as the program folder", [&] { folder = "/proc"; }, delivered,
         path("no-legacy"), "But /proc is in a file system of the kernel's (proc), not a folder of files: too large",
         true},
        {"a link of root's in the program folder to the whole file system",
         [&] { makeLink(QDir(folder).filePath("all"), "/", 0); }, delivered, path("no-legacy"),
         "the link %1/all leads to /, and / is the whole file system: too large", true},
        {"a link of root's in the program folder into a file system of the kernel's",
         [&] { makeLink(QDir(folder).filePath("kernel"), "/proc/sys", 0); }, delivered, path("no-legacy"),
         "the link %1/kernel leads to /proc/sys, and /proc/sys is in a file system of the kernel's (proc)", true},
        {"a folder of the kernel's file system mounted in the program folder",
         [&] {
             const QString at = QDir(folder).filePath("kernel");
             makeFolder(at, 0, 0, 0755);
             if (const QString cannot = ownmounts::enter(); !cannot.isEmpty())
                 unmountable = cannot;
             else if (::mount("/proc/sys/fs/mqueue", encoded(at).constData(), nullptr, MS_BIND, nullptr) != 0)
                 unmountable = ownmounts::cannotMount("/proc/sys/fs/mqueue", errno);
             else
                 mounted << at;
         },
         delivered, path("no-legacy"), "%1/kernel is in a file system of the kernel's (proc)", true},
        // Only / itself is the whole file system: a folder of another file
        // system that has /'s inode number (a new tmpfs numbers its first
        // folders from 1 or 2, as ext4's / is 2) is a folder as any other.
        {"a tmpfs mounted in the program folder, holding a folder of /'s inode number",
         [&] {
             const QString at = QDir(folder).filePath("mounted");
             makeFolder(at, 0, 0, 0755);
             if (const QString cannot = ownmounts::enter(); !cannot.isEmpty()) {
                 unmountable = cannot;
                 return;
             }
             if (::mount("quorendtest", encoded(at).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0) {
                 unmountable = ownmounts::cannotMount("a tmpfs", errno);
                 return;
             }
             mounted << at;
             // The tmpfs's own folder, else the first of the folders made in
             // it, in turn, that has /'s inode number.
             struct stat st {};
             QString found = ::stat(encoded(at).constData(), &st) == 0 && st.st_ino == root.st_ino ? at : QString();
             for (int n = 0; found.isEmpty() && n < 16; ++n) {
                 const QString made = QDir(at).filePath(QStringLiteral("folder%1").arg(n));
                 makeFolder(made, 0, 0, 0755);
                 if (::stat(encoded(made).constData(), &st) == 0 && st.st_ino == root.st_ino) found = made;
             }
             if (found.isEmpty())
                 unmountable = QStringLiteral("no folder of a new tmpfs has /'s inode number %1").arg(root.st_ino);
         },
         delivered, path("no-legacy"), "", false, 0},
        {"a link of root's in the program folder to a tree of root's too large to judge",
         [&] {
             makeLarge();
             makeLink(QDir(folder).filePath("more"), large.path(), 0);
         },
         delivered, path("no-legacy"),
         "the link %1/more leads to " + large.path() + ", and " + large.path() + " holds more than " +
             QString::number(whomaywrite::kMostEntries) + " entries, with what else is judged",
         true},
        // The entries are counted across every folder walked: its own and
        // those its links lead to, each under the bound, cross it together.
        {"a link of root's in the program folder to a tree of root's of 60% of the entries judged, and 50% of "
         "the folder's own",
         [&] {
             fill(most.path(), mostEntries);
             fill(QDir(folder).filePath("own"), ownEntries);
             makeLink(QDir(folder).filePath("more"), most.path(), 0);
         },
         delivered, path("no-legacy"),
         "the link %1/more leads to " + most.path() + ", and " + most.path() + " holds more than " +
             QString::number(whomaywrite::kMostEntries) + " entries, with what else is judged",
         true},
        {"a folder of the user's in the program folder, which holds a tree too large to judge too",
         [&] {
             makeLarge();
             makeLink(QDir(folder).filePath("more"), large.path(), 0);
             makeFolder(QDir(folder).filePath("theirs"), kUser, kGroup, 0755);
         },
         delivered, path("no-legacy"), "the folder %1/theirs is 4242's", true},
    };
    // A run that does not end within this fails its row (they end in a second).
    const auto bounded = [&](const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        return runtoend::run(p, program, args, QString(), 30000);
    };
    int n = 0;
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // A program folder of root's, prepared, for each.
        folder = path(QStringLiteral("rootdata%1").arg(++n));
        ASSERT_EQ(prepare().exitCode, 0);
        const QString prepared = folder;
        const QString says = QString(layout.says).replace("%1", folder);
        layout.lay();
        if (!unmountable.isEmpty()) {
            notRun << QStringLiteral("%1 (%2)").arg(QLatin1String(layout.what), unmountable);
            unmountable.clear();
            continue;
        }
        const QMap<QString, QString> before = everything();
        std::vector<Ran> runs{bounded(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
                                      {"prepare", layout.delivered, layout.legacy})};
        if (layout.runsAll) {
            runs.push_back(bounded(QStringLiteral(QUOREND_TAKEBANK), {"take", folder, newer}));
            runs.push_back(bounded(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {}));
        }
        for (const Ran& ran : runs) {
            EXPECT_EQ(ran.exitCode, layout.exits) << ran.err.toStdString();
            EXPECT_TRUE(ran.err.simplified().contains(says)) << ran.err.toStdString();
        }
        EXPECT_EQ(changes(before, everything()), QStringList());
        EXPECT_EQ(fileBytes(QDir(rootOnly).filePath("incorrect.gif")), "root's own file");
        QDirIterator it(prepared, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            EXPECT_NE(fileBytes(file), "root's secret") << file.toStdString();
        }
    }
    if (!notRun.isEmpty()) GTEST_SKIP() << "rows not run: " << notRun.join("; ").toStdString();
}

// Nothing of the caller's that loads code, nor their home, reaches what runs
// with root's rights: a plugin path of the user's (what `su` without `-`
// carries) for the program's display platform and for the bank check's
// database driver, and a home of the user's whose font settings name a cache
// folder, for the program on root's own folder. No plugin of theirs is
// loaded, and nothing is made where their settings say.
TEST_F(WhoMayWriteTheWayTest, NothingOfTheCallersRunsWithRootsRights) {
    folder = path("rootdata");
    ASSERT_EQ(prepare().exitCode, 0);
    const QString plugins = QDir(home).filePath("plugins");
    const QString loaded = QDir(home).filePath("loaded");
    copyFolder(QStringLiteral(QUOREND_PROBE_PLUGINS), plugins);
    QDirIterator it(plugins, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) giveTo(it.next(), kUser, kGroup);
    giveTo(plugins, kUser, kGroup);
    // The user's font settings, where their home says: a folder of fonts of
    // theirs, whose cache goes where they say.
    const QString cache = QDir(home).filePath("font-cache");
    const QString fonts = QDir(home).filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(fonts) && QDir().mkpath(QDir(home).filePath(".config/fontconfig")));
    ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                            QDir(fonts).filePath("Theirs.ttf")));
    writeFile(QDir(home).filePath(".config/fontconfig/fonts.conf"),
              "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>" +
                  encoded(fonts) + "</dir>\n<cachedir>" + encoded(cache) + "</cachedir>\n</fontconfig>\n");
    const struct {
        const char* what;
        QMap<QString, QString> set;
        std::function<Ran()> run;
    } cases[] = {
        {"a plugin path of the user's, for the display platform",
         {{"QT_PLUGIN_PATH", plugins}, {"QT_QPA_PLATFORM", "quorendprobe"}}, [&] { return program(QString()); }},
        {"a plugin path of the user's, for the database driver",
         {{"QT_PLUGIN_PATH", plugins}},
         [&] { return run(QStringLiteral(QUOREND_TAKEBANK), {"check", folder, newerBank()}); }},
        {"a home of the user's whose font settings name a cache folder", {}, [&] { return program(QString()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alsoSet = c.set;
        alsoSet["QUOREND_PROBE_LOADED"] = loaded;
        const Ran ran = c.run();
        EXPECT_FALSE(QFileInfo::exists(loaded)) << fileBytes(loaded).toStdString() << ran.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(cache)) << ran.err.toStdString();
        QFile::remove(loaded);
    }
}

// The older layout's folder passes the same rule: run as root, data is never
// carried from one user's folder into another's (root's own included), and
// nothing is made, moved or written through a link in either.
TEST_F(WhoMayWriteTheWayTest, AnOlderFolderOfAnotherUsersIsRefused) {
    const struct {
        const char* what;
        QString folder;     // the program folder
        QString legacy;     // the older layout's folder, and
        uid_t legacyOwner;  // whose it is
    } cases[] = {
        {"the user's older folder, root's program folder", path("rootdata"), QDir(home).filePath("legacy"), kUser},
        {"a second user's older folder, the user's program folder", QDir(home).filePath("quorend"),
         path("bob/legacy"), kOtherUser},
    };
    makeFolder(path("bob"), kOtherUser, kOtherUser, 0755);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder = c.folder;
        copyFolder(delivered, c.legacy);
        writeFile(QDir(c.legacy).filePath("results/ana01.erf"), "qid : 1\r\n");
        QDirIterator it(c.legacy, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) giveTo(it.next(), c.legacyOwner, kGroup);
        giveTo(c.legacy, c.legacyOwner, kGroup);
        makeLink(QDir(c.legacy).filePath("Torvel-Quorend.moving"), QDir(rootOnly).filePath("moving"), c.legacyOwner);
        const QMap<QString, QString> before = everything();

        const Ran prepared = prepare(c.legacy);
        EXPECT_EQ(prepared.exitCode, 1);
        EXPECT_TRUE(prepared.err.simplified().contains(
            QStringLiteral("%1 is %2's, and the program folder %3 is")
                .arg(c.legacy, folderowner::userName(c.legacyOwner), c.folder)))
            << prepared.err.toStdString();
        EXPECT_EQ(changes(before, everything()), QStringList());
        EXPECT_FALSE(QFileInfo::exists(c.folder));
    }
}

// The program decides whose rights to work with before it reaches the
// display (whose files in the user's home would be read with root's rights):
// on a display that is not there, a way it refuses is still said.
// Where it took the user's rights and the display then turns the user away
// (root's own display, which lets root alone in; here one that is not
// there), it says so, and what to do (run it in the user's own session),
// not Qt's advice to reinstall, nor to let the user in to root's display.
TEST_F(WhoMayWriteTheWayTest, TheProgramDecidesBeforeItReachesTheDisplay) {
    folder = path("shared");
    makeFolder(folder, 0, kGroup, 02775);
    const QString display = unservedDisplay();
    alsoSet["QT_QPA_PLATFORM"] = "xcb";
    alsoSet["DISPLAY"] = display;
    const Ran started = program(QString());  // it ends by itself, refusing
    EXPECT_EQ(started.exitCode, 1);
    EXPECT_TRUE(started.err.simplified().contains("cannot tell whose rights to work there with"))
        << started.err.toStdString();
    EXPECT_FALSE(started.err.contains("platform plugin")) << started.err.toStdString();
    EXPECT_FALSE(started.err.contains("could not connect to display")) << started.err.toStdString();

    folder = QDir(home).filePath("quorend");
    ASSERT_EQ(prepare().exitCode, 0);
    const Ran turnedAway = program(QString());
    EXPECT_EQ(turnedAway.exitCode, 1) << turnedAway.err.toStdString();
    EXPECT_TRUE(turnedAway.err.simplified().contains("Quorend was started as root on the program folder " + folder +
                                                     ", which is 4242's, so it runs as 4242; but the display " +
                                                     display + " does not let 4242 in"))
        << turnedAway.err.toStdString();
    // Letting the user in to root's display would let them read what root
    // types there: the way out is the user's own session alone.
    EXPECT_TRUE(turnedAway.err.simplified().contains("Run Quorend as 4242, in 4242's own session"))
        << turnedAway.err.toStdString();
    EXPECT_FALSE(turnedAway.err.contains("xhost")) << turnedAway.err.toStdString();
    EXPECT_FALSE(turnedAway.err.contains("Reinstalling")) << turnedAway.err.toStdString();
}

// Run as root, the program and its commands keep of the caller's environment
// only what they need: the display, the locale, the terminal, their own
// QUOREND_* and a display platform that draws on the caller's display or
// nowhere. Whatever else the caller set goes, whatever its name (those Qt,
// Mesa, glibc, D-Bus or a compiler read, and names no list would hold), for
// root and for the user it becomes; PATH is the system's, HOME the home of
// the account whose rights it works with, no descriptor of the caller's
// above 2 is open, and the caller's file mask is joined with 022. The
// authority file is kept as a private copy of its bytes, which XAUTHORITY
// names (/proc/self/fd/N, the one descriptor above 2). A kept value is
// judged as a value: a locale or a terminal given as a path is no name, and
// goes; an empty platform is none. The program folder used is the one the caller's
// variables found, by whichever of them found it. Another display platform,
// an authority file that is no plain file, or any argument on the command
// line (Qt's own options load plugins, listen, read files) is refused,
// naming what it found, on a candidate's folder too (before the program
// takes the candidate's rights). Run as an ordinary user, nothing of this
// applies.
TEST_F(WhoMayWriteTheWayTest, OnlyWhatIsNeededOfTheCallersIsKept) {
    const QString roots = path("roots-home");
    makeFolder(roots, 0, 0, 0755);
    const QString rootsOwn = QDir(rootOnly).filePath("incorrect.gif");
    const QString authority = home + "/.Xauthority";
    const QByteArray authorityBytes = "the user's key to the display";
    writeFile(authority, authorityBytes);
    giveTo(authority, kUser, kGroup);
    const QMap<QString, QString> kept = {
        {"DISPLAY", ":97"},           {"WAYLAND_DISPLAY", "wayland-9"}, {"XAUTHORITY", authority},
        {"LANG", "C.UTF-8"},          {"LANGUAGE", "en"},               {"LC_MESSAGES", "C"},
        {"TERM", "dumb"},             {"QUOREND_MARK", "kept"},         {"QT_QPA_PLATFORM", "offscreen"},
    };
    const QMap<QString, QString> dropped = {
        {"GCONV_PATH", home},
        {"QT_QPA_PLATFORM_PLUGIN_PATH", home},
        {"FONTCONFIG_FILE", home + "/fonts.conf"},
        {"COMPILER_PATH", home},
        {"__EGL_VENDOR_LIBRARY_FILENAMES", home + "/egl.json"},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/bus"},
        {"LOCPATH", home},
        {"QUORENDX", "not ours"},
        {"LC", "no family"},
        {"Display", ":98"},
        {"A_NAME_NO_LIST_HOLDS", "x"},
        {"LC_TIME", home + "/locale"},  // a locale by its path, which the C library would read
        {"LC_PAPER", "%s"},
    };
    const passwd* rootAccount = ::getpwuid(0);
    const QString rootsHome = rootAccount ? QString::fromLocal8Bit(rootAccount->pw_dir) : QStringLiteral("/root");
    // What may be there at all, whatever the caller set.
    const auto allowed = [](const QString& name) {
        static const QStringList names = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "LANG",          "LANGUAGE",
                                          "TERM",    "QT_QPA_PLATFORM", "PATH",       "HOME",          "XDG_RUNTIME_DIR",
                                          "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};
        return names.contains(name) || name.startsWith("LC_") || name.startsWith("QUOREND_");
    };
    // What the probe says it works with, started by `as` (empty: by root)
    // with the caller's mask `mask`, the environment `env`, the arguments
    // `args` and the file `open` open as descriptor 3.
    struct Probed {
        Ran ran;
        QMap<QString, QString> has;
        QStringList fds;
        QString used, ids, mask;
        QString authority;  // what it read through XAUTHORITY, in hex
    };
    const auto probe = [&](const QProcessEnvironment& env, const QString& mask, const QString& open,
                           const QStringList& args = {}, const QStringList& as = {}) {
        QProcess p;
        p.setProcessEnvironment(env);
        Probed out;
        out.ran = runtoend::run(p, "/bin/sh",
                                QStringList{"-c", "umask \"$0\"; exec 3<\"$1\"; shift; exec \"$@\"", mask, open} + as +
                                    QStringList{QUOREND_START_PROBE} + args,
                                QString(), 60000);
        for (const QString& line : out.ran.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QString value = line.section(u' ', 1);
            if (line.startsWith("env ")) out.has.insert(value.section(u'=', 0, 0), value.section(u'=', 1));
            if (line.startsWith("fd ")) out.fds << value;
            if (line.startsWith("folder ")) out.used = value;
            if (line.startsWith("ids ")) out.ids = value;
            if (line.startsWith("mask ")) out.mask = value;
            if (line.startsWith("authority ")) out.authority = value;
        }
        return out;
    };
    const struct {
        const char* what;
        QMap<QString, QString> found;  // the variables that find the folder; QUOREND_PROGRAM_DIR unset where absent
        QString folder;                // the folder used
        QString ids;
        QString home;
        QString mask, maskUsed;  // the caller's file mask, and the one it works with
    } cases[] = {
        {"root's own folder, named by QUOREND_PROGRAM_DIR", {{"QUOREND_PROGRAM_DIR", path("rootdata")}, {"HOME", home}},
         path("rootdata"), "0 0", rootsHome, "000", "0022"},
        {"root's own folder, found through XDG_DATA_HOME", {{"XDG_DATA_HOME", roots}, {"HOME", home}},
         roots + "/quorend", "0 0", rootsHome, "007", "0027"},
        {"root's own folder, found through HOME", {{"HOME", roots}}, roots + "/.local/share/quorend", "0 0", rootsHome,
         "077", "0077"},
        {"the user's folder, named by QUOREND_PROGRAM_DIR", {{"QUOREND_PROGRAM_DIR", folder}, {"HOME", roots}}, folder,
         "4242 4343", "/", "000", "0022"},
        {"the user's folder, found through HOME", {{"HOME", home}}, home + "/.local/share/quorend", "4242 4343", "/",
         "002", "0022"},
    };
    // What XAUTHORITY names a private copy by, and the descriptor it holds.
    const QRegularExpression privateCopy(QStringLiteral("^/proc/self/fd/([0-9]+)$"));
    const auto callers = [&](const QMap<QString, QString>& found) {
        QProcessEnvironment env = environment();
        for (const char* finder : {"QUOREND_PROGRAM_DIR", "XDG_DATA_HOME", "HOME"}) env.remove(finder);
        for (const auto& set : {kept, dropped, found})
            for (auto [name, value] : set.asKeyValueRange()) env.insert(name, value);
        env.insert("PATH", home);
        return env;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A descriptor of root's open as it starts.
        const Probed probed = probe(callers(c.found), c.mask, rootsOwn);
        ASSERT_EQ(probed.ran.exitCode, 0) << probed.ran.err.toStdString();
        for (auto [name, value] : probed.has.asKeyValueRange())
            EXPECT_TRUE(allowed(name) && !dropped.contains(name)) << name.toStdString() << "=" << value.toStdString();
        for (auto [name, value] : kept.asKeyValueRange()) {
            if (name != "XAUTHORITY") {
                EXPECT_EQ(probed.has.value(name), value) << name.toStdString();
            }
        }
        EXPECT_EQ(probed.has.value("PATH"), "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin");
        EXPECT_EQ(probed.has.value("HOME"), c.home);
        const QRegularExpressionMatch copy = privateCopy.match(probed.has.value("XAUTHORITY"));
        ASSERT_TRUE(copy.hasMatch()) << probed.has.value("XAUTHORITY").toStdString();
        EXPECT_EQ(probed.authority, authorityBytes.toHex());
        EXPECT_EQ(probed.fds, QStringList({"0", "1", "2", copy.captured(1)}));
        EXPECT_EQ(probed.used, c.folder);
        EXPECT_EQ(probed.ids, c.ids);
        EXPECT_EQ(probed.mask, c.maskUsed);
    }

    // Each value kept is judged as a value, whatever else is set.
    const QString authorityLink = home + "/authority-link";
    makeLink(authorityLink, authority, kUser);
    const struct {
        const char* name;
        QString value;
        bool kept;
    } values[] = {
        {"QT_QPA_PLATFORM", "wayland", true},
        {"QT_QPA_PLATFORM", "xcb;offscreen", true},
        {"QT_QPA_PLATFORM", "", false},  // none: Qt reads it as unset
        {"TERM", "xterm-256color", true},
        {"TERM", home + "/terminfo", false},  // a terminal by its path, which the terminal's library would read
        {"TERM", "%s", false},
        {"XAUTHORITY", authorityLink, true},  // a link to a plain file, kept as a private copy of its bytes
        {"XAUTHORITY", "", false},  // none: a private copy of the file in root's home stands for it
    };
    for (const auto& v : values) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(v.name), v.value).toStdString());
        QProcessEnvironment env = callers({{"QUOREND_PROGRAM_DIR", path("rootdata")}});
        env.insert(v.name, v.value);
        const Probed probed = probe(env, "022", rootsOwn);
        ASSERT_EQ(probed.ran.exitCode, 0) << probed.ran.err.toStdString();
        if (v.name == QLatin1String("XAUTHORITY")) {
            // Set or not, it names a private copy, run as root.
            EXPECT_TRUE(privateCopy.match(probed.has.value(v.name)).hasMatch()) << probed.has.value(v.name).toStdString();
            EXPECT_EQ(probed.authority == authorityBytes.toHex(), v.kept) << probed.authority.toStdString();
        } else {
            EXPECT_EQ(probed.has.contains(v.name), v.kept);
            if (v.kept) {
                EXPECT_EQ(probed.has.value(v.name), v.value);
            }
        }
    }

    // Run as an ordinary user, the start takes nothing away: every variable,
    // the caller's PATH and HOME, the descriptors, the mask and Qt's options
    // on the command line stay as they were given.
    {
        SCOPED_TRACE("run as an ordinary user");
        const Probed probed = probe(callers({{"HOME", home}}), "000", QDir(delivered).filePath("Torvel-Quorend.mdb"),
                                    {"-platform", "offscreen"},
                                    {"/usr/bin/setpriv", "--reuid=4242", "--regid=4343", "--clear-groups"});
        ASSERT_EQ(probed.ran.exitCode, 0) << probed.ran.err.toStdString();
        for (const auto& set : {kept, dropped})
            for (auto [name, value] : set.asKeyValueRange()) EXPECT_EQ(probed.has.value(name), value) << name.toStdString();
        EXPECT_EQ(probed.has.value("PATH"), home);
        EXPECT_EQ(probed.has.value("HOME"), home);
        EXPECT_TRUE(probed.fds.contains("3")) << probed.fds.join(' ').toStdString();
        EXPECT_EQ(probed.ids, "4242 4343");
        EXPECT_EQ(probed.mask, "0000");
    }

    // With the caller's mask 000, what the prepare makes, in a new folder
    // of root's and in the user's (as the user), is writable by no one but
    // its owner.
    callersMask = 0;
    for (const QString& made : {path("rootnew"), QDir(home).filePath("new")}) {
        SCOPED_TRACE(made.toStdString());
        folder = made;
        const Ran prepared = prepare();
        EXPECT_EQ(prepared.exitCode, 0) << prepared.err.toStdString();
        QStringList writable;
        for (QDirIterator it(made, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString at = it.next();
            struct stat st {};
            if (::lstat(encoded(at).constData(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & 022)) writable << at;
        }
        struct stat st {};
        ASSERT_EQ(::stat(encoded(made).constData(), &st), 0);
        if (st.st_mode & 022) writable << made;
        EXPECT_EQ(writable, QStringList());
    }
    callersMask = -1;

    // What is refused before anything: a display platform that draws
    // elsewhere than on the caller's display or loads a driver of the
    // caller's choosing; an authority file that would hold the display's
    // library (a pipe, the kernel's log) or feed it without end (a device),
    // or is the kernel's own state, reached through a link too; any argument,
    // Qt's options among them (a plugin path of the user's, a platform
    // that listens on the network, a touch plugin taking input from it, a
    // style sheet of the user's). Nothing is loaded, nothing changes.
    folder = path("rootdata");
    ASSERT_EQ(prepare().exitCode, 0);
    const QString plugins = QDir(home).filePath("plugins");
    const QString loaded = QDir(home).filePath("loaded");
    copyFolder(QStringLiteral(QUOREND_PROBE_PLUGINS), plugins);
    // Apart from what the test compares before and after, which is read.
    QTemporaryDir specials;
    ASSERT_TRUE(specials.isValid());
    const QString pipe = specials.filePath("pipe");
    ASSERT_EQ(::mkfifo(encoded(pipe).constData(), 0644), 0);
    const QString kernelsLog = specials.filePath("authority");
    ASSERT_EQ(::symlink("/proc/kmsg", encoded(kernelsLog).constData()), 0);
    const QString sheet = home + "/x.qss";
    writeFile(sheet, "QWidget { background-image: url(" + encoded(rootsOwn) + "); }\n");
    // A candidate's folder, prepared: there the program would work as the
    // candidate, whom no argument may reach either.
    const QString candidates = QDir(home).filePath("quorend");
    folder = candidates;
    ASSERT_EQ(prepare().exitCode, 0);
    folder = path("rootdata");
    const struct {
        QString what;
        QMap<QString, QString> set;
        QStringList args;
        QString said;
        QString on = {};  // the program folder, root's own where empty
    } refused[] = {
        {"vnc:port=5917", {{"QT_QPA_PLATFORM", "vnc:port=5917"}}, {}, "QT_QPA_PLATFORM is set to vnc:port=5917"},
        {"minimalegl", {{"QT_QPA_PLATFORM", "minimalegl"}}, {}, "QT_QPA_PLATFORM is set to minimalegl"},
        // Every name of a list is judged, not its first or its last alone.
        {"xcb;vnc", {{"QT_QPA_PLATFORM", "xcb;vnc"}}, {}, "QT_QPA_PLATFORM is set to 'xcb;vnc'"},
        {"vnc;xcb", {{"QT_QPA_PLATFORM", "vnc;xcb"}}, {}, "QT_QPA_PLATFORM is set to 'vnc;xcb'"},
        {"xcb;vnc;offscreen", {{"QT_QPA_PLATFORM", "xcb;vnc;offscreen"}}, {},
         "QT_QPA_PLATFORM is set to 'xcb;vnc;offscreen'"},
        // A name that only begins with a kept one is another platform, or
        // a kept one given options of the caller's.
        {"offscreenx", {{"QT_QPA_PLATFORM", "offscreenx"}}, {}, "QT_QPA_PLATFORM is set to offscreenx"},
        {"offscreen:x", {{"QT_QPA_PLATFORM", "offscreen:x"}}, {}, "QT_QPA_PLATFORM is set to offscreen:x"},
        {"quorendprobe", {{"QT_QPA_PLATFORM", "quorendprobe"}, {"QT_PLUGIN_PATH", plugins}}, {},
         "QT_QPA_PLATFORM is set to quorendprobe"},
        {"an authority file that is a pipe", {{"XAUTHORITY", pipe}}, {},
         "XAUTHORITY is set to " + pipe + ", which is a FIFO (a named pipe)"},
        {"an authority file that is a device", {{"XAUTHORITY", "/dev/zero"}}, {},
         "XAUTHORITY is set to /dev/zero, which is a character device"},
        {"an authority file that is a folder", {{"XAUTHORITY", home}}, {},
         "XAUTHORITY is set to " + home + ", which is a folder"},
        {"an authority file that is not there", {{"XAUTHORITY", home + "/none"}}, {},
         "XAUTHORITY is set to " + home + "/none, which is nothing that can be read"},
        {"the kernel's log, which a reader waits on", {{"XAUTHORITY", "/proc/kmsg"}}, {},
         "XAUTHORITY is set to /proc/kmsg, which is no file of anyone's: /proc is in a file system of the "
         "kernel's (proc)"},
        {"the kernel's copy of the process's environment", {{"XAUTHORITY", "/proc/self/environ"}}, {},
         "XAUTHORITY is set to /proc/self/environ, which is no file of anyone's: /proc is in a file system of "
         "the kernel's (proc)"},
        {"a file of the kernel's settings, which passes for a plain file", {{"XAUTHORITY", "/sys/kernel/uevent_seqnum"}},
         {},
         "XAUTHORITY is set to /sys/kernel/uevent_seqnum, which is no file of anyone's: /sys is in a file system "
         "of the kernel's (sysfs)"},
        {"a link to the kernel's log", {{"XAUTHORITY", kernelsLog}}, {},
         "XAUTHORITY is set to " + kernelsLog + ", which is no file of anyone's: /proc is in a file system of "
         "the kernel's (proc)"},
        {"a plugin path and platform of the user's", {}, {"-platformpluginpath", plugins + "/platforms", "-platform",
         "quorendprobe"}, "started as root with the arguments -platformpluginpath " + plugins +
         "/platforms -platform quorendprobe"},
        {"a platform that listens on the network", {}, {"-platform", "vnc:port=5993"},
         "started as root with the arguments -platform vnc:port=5993"},
        {"a touch plugin that takes input from the network", {}, {"-plugin", "tuiotouch"},
         "started as root with the arguments -plugin tuiotouch"},
        {"a style sheet of the user's", {}, {"-stylesheet", sheet},
         "started as root with the arguments -stylesheet " + sheet},
        {"a platform the environment would keep", {}, {"-platform", "offscreen"},
         "started as root with the arguments -platform offscreen"},
        {"an empty argument", {}, {""}, "started as root with the argument ''"},
        // Judged before the program takes the candidate's rights: after, it
        // is no longer root, and the arguments would reach Qt.
        {"a platform the environment would keep, on a candidate's folder",
         {},
         {"-platform", "offscreen"},
         "started as root with the arguments -platform offscreen",
         candidates},
        {"a plugin path and platform of the user's, on a candidate's folder",
         {},
         {"-platformpluginpath", plugins + "/platforms", "-platform", "quorendprobe"},
         "started as root with the arguments -platformpluginpath " + plugins +
             "/platforms -platform quorendprobe",
         candidates},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what.toStdString());
        folder = r.on.isEmpty() ? path("rootdata") : r.on;
        alsoSet = r.set;
        alsoSet["QUOREND_PROBE_LOADED"] = loaded;
        const QMap<QString, QString> before = everything();
        for (const Ran& ran : {run(QUOREND_BUILT_BIN_DIR "/quorend", r.args), run(QUOREND_START_PROBE, r.args)}) {
            EXPECT_EQ(ran.exitCode, 1) << ran.err.toStdString();
            EXPECT_TRUE(ran.err.simplified().contains(r.said)) << ran.err.toStdString();
            EXPECT_TRUE(ran.err.simplified().contains(r.args.isEmpty() ? "or run Quorend as the user whose folder it is"
                                                                       : "Start it with no argument"))
                << ran.err.toStdString();
            if (r.set.contains("QT_QPA_PLATFORM")) {
                EXPECT_TRUE(ran.err.simplified().contains("set it to xcb, wayland or offscreen")) << ran.err.toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(loaded)) << fileBytes(loaded).toStdString();
        EXPECT_EQ(changes(before, everything()), QStringList());
    }
}
