// Run as root, the commands and the program keep root's rights only where no
// one but root could have put anything on the way to the folder; where more
// than one user could, they refuse before they touch anything, saying who
// may write what; the older layout's folder passes the same rule, and
// nothing is carried between two users' folders.

#include <functional>

#include "RunAsRootFixture.h"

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
        const QString refusal = "can be changed by more than one user";
        // The program refuses before it reaches the display, and ends by itself.
        const Ran runs[] = {prepare(), takeBank(newer), program(QString())};
        for (const Ran& ran : runs) {
            EXPECT_NE(ran.exitCode, 0);
            EXPECT_TRUE(ran.err.simplified().contains(refusal)) << ran.err.toStdString();
            EXPECT_TRUE(ran.err.simplified().contains(layout.says)) << ran.err.toStdString();
        }
        EXPECT_EQ(changes(before, everything()), QStringList());
    }
    EXPECT_EQ(fileBytes(QDir(rootOnly).filePath("incorrect.gif")), "root's own file");
    EXPECT_FALSE(QFileInfo::exists(QDir(rootOnly).filePath("planted")));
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
// on a display platform that does not exist, a way it refuses is still said.
TEST_F(WhoMayWriteTheWayTest, TheProgramDecidesBeforeItReachesTheDisplay) {
    folder = path("shared");
    makeFolder(folder, 0, kGroup, 02775);
    alsoSet["QT_QPA_PLATFORM"] = "no-such-platform";
    const Ran started = program(QString());  // it ends by itself, refusing
    EXPECT_EQ(started.exitCode, 1);
    EXPECT_TRUE(started.err.simplified().contains("can be changed by more than one user")) << started.err.toStdString();
    EXPECT_FALSE(started.err.contains("platform plugin")) << started.err.toStdString();
}
