// What stands in the program folder under the name of a file the program and
// its commands open, and is no file (a named pipe, a socket), never holds a
// process: the program, the command that prepares the folder and both
// commands of the bank take come back saying which file it is and what it
// is, and leave it and the database as they were. A folder on the way that
// the user may not enter is said to be one, not taken for a missing folder
// or database.
//
// The commands and the program run as processes of their own, as the user
// whose folder it is (where the tests run as root, a user of the test's, as
// the folder's owner): each is ended after a generous wait, so that one that
// hangs fails its case instead of holding the suite.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include <grp.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "RunToEnd.h"
#include "common/ProgramFixture.h"
#include "platform/Db.h"
#include "platform/PlainFile.h"

namespace {

constexpr uid_t kUser = 4242;  // the folder's owner, where the tests run as root
constexpr gid_t kGroup = 4343;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool asRoot() { return ::geteuid() == 0; }

// Gives `path` (not a link's target) to the folder's owner, where the tests
// run as root.
void giveToUser(const QString& path) {
    if (asRoot()) {
        ASSERT_EQ(::lchown(encoded(path).constData(), kUser, kGroup), 0) << path.toStdString();
    }
}

void userFifo(const QString& path) {
    makePipe(path, 0444);
    giveToUser(path);
}

void userSocket(const QString& path) {
    makeSocket(path);
    giveToUser(path);
}

using runtoend::Ran;

}  // namespace

class SpecialFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_base.isValid());
        ASSERT_EQ(::chmod(encoded(m_base.path()).constData(), 0755), 0);
        delivered = m_base.filePath("delivered");
        copyFolder(deliveredFolder(), delivered);
        home = m_base.filePath("home");
        ASSERT_TRUE(QDir().mkpath(home));
        giveToUser(home);
        folder = QDir(home).filePath("quorend");
        ASSERT_EQ(prepare().exitCode, 0);
        database = QDir(folder).filePath("Torvel-Quorend.mdb");
        ASSERT_TRUE(QFileInfo(database).isFile());
        // A bank other than the folder's, so that a take has work to do.
        bank = m_base.filePath("newer.mdb");
        ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), bank));
        db::Connection newer;
        newer.open(bank, db::OpenMode::AsItIs);
        newer.Execute("UPDATE BankRelease SET Sha256 = ?", {QString(64, u'e')});
        newer.close();
        ASSERT_EQ(::chmod(encoded(bank).constData(), 0644), 0);
    }

    // Runs `program` as the folder's owner to its end, or until its output
    // says `until` (the program's message box then waits for an answer), or
    // until the wait is over.
    Ran run(const QString& program, const QStringList& args, const QString& until = QString()) const {
        QProcess p;
        p.setProcessEnvironment(runtoend::programEnvironment(home, folder));
        if (asRoot())
            p.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0) ::_exit(127);
            });
        return runtoend::run(p, program, args, until, 60000);
    }

    Ran prepare() const {
        return run(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"prepare", delivered, m_base.filePath("none")});
    }
    Ran check() const { return run(QStringLiteral(QUOREND_TAKEBANK), {"check", folder, bank}); }
    Ran take() const { return run(QStringLiteral(QUOREND_TAKEBANK), {"take", folder, bank}); }
    Ran program(const QString& until) const { return run(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {}, until); }

    // Each way in: the program's start, and the three commands.
    struct Entry {
        const char* what;
        std::function<Ran(const QString& until)> run;
    };
    std::vector<Entry> entries() const {
        return {{"the program", [this](const QString& until) { return program(until); }},
                {"programfolder prepare", [this](const QString&) { return prepare(); }},
                {"takebank check", [this](const QString&) { return check(); }},
                {"takebank take", [this](const QString&) { return take(); }}};
    }

    QString delivered, home, folder, database, bank;

private:
    QTemporaryDir m_base;
};

// A named pipe or a socket under the name of the lock file, the database, or
// a file the engine keeps beside it: each way in comes back, naming the file
// and what it is, having opened nothing there; the file stays, the database
// is as it was, and the take claims no work it has not done.
TEST_F(SpecialFilesTest, NoWayInHangsOnWhatIsNoFileAndEachNamesIt) {
    struct Kind {
        const char* name;
        void (*make)(const QString&);
        const char* said;
    };
    const Kind fifo{"a FIFO", userFifo, "a FIFO (a named pipe)"};
    const Kind socket{"a socket", userSocket, "a socket"};
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"Torvel-Quorend.lock", fifo},        {"Torvel-Quorend.lock", socket},
        {"Torvel-Quorend.mdb-journal", fifo}, {"Torvel-Quorend.mdb-journal", socket},
        {"Torvel-Quorend.mdb-wal", socket},   {"Torvel-Quorend.mdb-wal", fifo},
        {"Torvel-Quorend.mdb-shm", fifo},     {"Torvel-Quorend.mdb", fifo},
        {"Torvel-Quorend.mdb", socket},
    };
    const QByteArray original = fileBytes(database);
    for (const auto& c : cases) {
        const QString path = QDir(folder).filePath(c.name);
        for (const Entry& entry : entries()) {
            SCOPED_TRACE(testing::Message() << c.kind.name << " as " << c.name << ", " << entry.what);
            QFile::remove(path);
            if (QString(c.name) == "Torvel-Quorend.mdb") QFile::remove(database);
            ASSERT_NO_FATAL_FAILURE(c.kind.make(path));

            const Ran ran = entry.run(path);
            EXPECT_NE(ran.exitCode, 0) << ran.said.toStdString();
            EXPECT_TRUE(ran.said.contains(path)) << ran.said.toStdString();
            EXPECT_TRUE(ran.said.contains(c.kind.said)) << ran.said.toStdString();
            for (const char* never :
                 {"No such device or address", "holds no database", "no database", "written into the file itself"})
                EXPECT_FALSE(ran.said.contains(never)) << never << " in " << ran.said.toStdString();
            struct stat st {};
            ASSERT_EQ(::lstat(encoded(path).constData(), &st), 0);
            EXPECT_FALSE(S_ISREG(st.st_mode)) << "what stood there was replaced";
        }
        QFile::remove(path);
        if (!QFileInfo::exists(database)) {
            ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), database));
            giveToUser(database);
        }
        EXPECT_EQ(fileBytes(database), original) << c.name;
    }
}

// A folder the user may not enter, on the way to the program folder or the
// program folder itself, hides what it holds: each way in says that it
// exists, that the user may not enter it, whose it is and who may; none takes
// it for a folder to make, a missing folder or one without a database.
TEST_F(SpecialFilesTest, AFolderTheUserMayNotEnterIsSaidToBeOne) {
    // Root's folder, where the tests run as root; else the user's own, which
    // not even they may enter.
    const mode_t closed = asRoot() ? 0700 : 0;
    const QString closedOwner = plainfile::userName(::geteuid());
    const QString user = asRoot() ? plainfile::userName(kUser) : closedOwner;
    const QString onTheWay = QDir(home).filePath("closed");
    // Closed to the user, open to everyone else: root's, its group the
    // user's; else the user's own, open to others alone.
    const mode_t othersOnly = asRoot() ? 0701 : 0601;
    const struct {
        const char* what;
        QString closedFolder;
        QString programFolder;
        mode_t mode;
        QString who;  // who may enter it
    } cases[] = {
        {"a folder on the way", onTheWay, QDir(onTheWay).filePath("quorend"), closed,
         asRoot() ? "only root may enter it" : "no one but root may enter it"},
        {"the program folder itself", onTheWay, onTheWay, closed,
         asRoot() ? "only root may enter it" : "no one but root may enter it"},
        {"a folder on the way others may enter", onTheWay, QDir(onTheWay).filePath("quorend"), othersOnly,
         asRoot() ? "only root and others than you may enter it" : "only others than you may enter it"},
    };
    for (const auto& c : cases) {
        copyFolder(delivered, c.programFolder);
        folder = c.programFolder;
        if (asRoot()) {
            ASSERT_EQ(::chown(encoded(c.closedFolder).constData(), 0, kGroup), 0);
        }
        ASSERT_EQ(::chmod(encoded(c.closedFolder).constData(), c.mode), 0);
        for (const Entry& entry : entries()) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << entry.what);
            const Ran ran = entry.run("may not enter it");
            EXPECT_NE(ran.exitCode, 0) << ran.said.toStdString();
            for (const QString& piece :
                 {"The folder " + c.closedFolder + " exists, but you (" + user + ") may not enter it",
                  "it is " + closedOwner + "'s", c.who})
                EXPECT_TRUE(ran.said.contains(piece)) << piece.toStdString() << " in " << ran.said.toStdString();
            for (const char* never : {"cannot be made", "there is no folder", "holds no database"})
                EXPECT_FALSE(ran.said.contains(never)) << never << " in " << ran.said.toStdString();
        }
        ASSERT_EQ(::chmod(encoded(c.closedFolder).constData(), 0755), 0);
        QDir(onTheWay).removeRecursively();
    }
}

// What stands where a folder or a file is wanted, and stops the way in, is
// named: a link in place of the program folder to a folder that is not
// there (the bank's check says nothing of a folder with no database, by
// design), and a hard link to a file of root's where the prepare would write
// (where the tests run as root), which stays as it was.
TEST_F(SpecialFilesTest, WhatStandsInTheWayIsNamed) {
    // A link to a folder that is not there, and one to a folder that is, in a
    // folder the user may not enter.
    const QString gone = QDir(home).filePath("gone");
    const QString closed = QDir(home).filePath("closed");
    const QString hidden = QDir(closed).filePath("hidden");
    ASSERT_TRUE(QDir().mkpath(hidden));
    giveToUser(closed);
    ASSERT_EQ(::chmod(encoded(closed).constData(), 0), 0);
    const struct {
        QString target;
        QString said;
    } links[] = {
        {gone, "a symbolic link to " + gone + ", which does not exist"},
        {hidden, "a symbolic link to " + hidden + ", which cannot be reached (Permission denied)"},
    };
    for (const auto& l : links) {
        folder = QDir(home).filePath("linked");
        QFile::remove(folder);
        ASSERT_TRUE(QFile::link(l.target, folder));
        giveToUser(folder);
        for (const Entry& entry : entries()) {
            if (QString(entry.what) == "takebank check") continue;
            SCOPED_TRACE(testing::Message() << l.target.toStdString() << ", " << entry.what);
            const Ran ran = entry.run(l.said);
            EXPECT_NE(ran.exitCode, 0) << ran.said.toStdString();
            EXPECT_TRUE(ran.said.contains(folder)) << ran.said.toStdString();
            EXPECT_TRUE(ran.said.contains(l.said)) << ran.said.toStdString();
            for (const char* never : {"holds no database", "there is no folder", "does not exist, "})
                EXPECT_FALSE(ran.said.contains(never)) << never << " in " << ran.said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(gone));
        }
    }
    ASSERT_EQ(::chmod(encoded(closed).constData(), 0700), 0);

    if (!asRoot()) return;  // only root has a file of root's to link to
    folder = QDir(home).filePath("quorend");
    const QString roots = QDir(home).filePath("../roots-own");
    {
        QFile f(roots);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root's own file");
    }
    ASSERT_EQ(::chmod(encoded(roots).constData(), 0644), 0);
    const QString correct = QDir(folder).filePath("correct.gif");
    ASSERT_TRUE(QFile::remove(correct));
    ASSERT_EQ(::link(encoded(roots).constData(), encoded(correct).constData()), 0);
    const Ran ran = prepare();
    EXPECT_EQ(ran.exitCode, 1) << ran.said.toStdString();
    EXPECT_TRUE(ran.said.contains(correct + " cannot be written")) << ran.said.toStdString();
    EXPECT_TRUE(ran.said.contains("it is a hard link to a file of root's (the file has 2 names)"))
        << ran.said.toStdString();
    EXPECT_EQ(fileBytes(roots), "root's own file");
    // A file of root's with one name is said to be one, and no hard link.
    ASSERT_TRUE(QFile::remove(correct));
    ASSERT_TRUE(QFile::rename(roots, correct));
    const Ran again = prepare();
    EXPECT_EQ(again.exitCode, 1) << again.said.toStdString();
    EXPECT_TRUE(again.said.contains(correct + " cannot be written")) << again.said.toStdString();
    EXPECT_TRUE(again.said.contains("it is a file of root's: remove it")) << again.said.toStdString();
    EXPECT_EQ(fileBytes(correct), "root's own file");
}

// What stands in the folders the prepare reads from, and is no file, never
// holds it either, as the user or as root: a named pipe as a delivered file
// or the delivered database (which is named as one, not taken for none), or
// as the log or journal of an older layout's database (with an empty file
// of that name in the program folder, which the prepare compares with it).
// The prepare comes back naming it, and puts no database in the program
// folder.
TEST_F(SpecialFilesTest, NoFolderReadFromHoldsThePrepareOnWhatIsNoFile) {
    const struct {
        const char* what;
        QString name;        // the named pipe's, in the folder read
        bool delivered;      // in the delivered folder, else in the older one
        QString emptyThere;  // an empty file of its name in the program folder, or none
    } cases[] = {
        {"a delivered picture", "banner.png", true, QString()},
        {"the delivered database", "Torvel-Quorend.mdb", true, QString()},
        {"an older database's log", "Torvel-Quorend.mdb-wal", false, "Torvel-Quorend.mdb-wal"},
        {"an older database's journal", "Torvel-Quorend.mdb-journal", false, "Torvel-Quorend.mdb-journal"},
    };
    // The user's folders, in their home; root's, beside it.
    const QString roots = QFileInfo(home).absolutePath();
    for (const bool root : {false, true}) {
        if (root && !asRoot()) continue;
        const QString base = root ? roots : home;
        folder = QDir(base).filePath(root ? "roots-quorend" : "quorend");
        const QString legacy = QDir(base).filePath(root ? "roots-build-program" : "build-program");
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (root ? ", as root" : ", as the user"));
            // A program folder with no database; the older folder, where one is
            // read, holds one.
            QDir(folder).removeRecursively();
            QDir(legacy).removeRecursively();
            if (!c.delivered) copyFolder(delivered, legacy);
            ASSERT_TRUE(QDir().mkpath(folder));
            if (!c.emptyThere.isEmpty()) {
                QFile empty(QDir(folder).filePath(c.emptyThere));
                ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            }
            const QString fifo = QDir(c.delivered ? delivered : legacy).filePath(c.name);
            const QString kept = fifo + ".kept";
            if (c.delivered) {
                ASSERT_TRUE(QFile::rename(fifo, kept));
            }
            QFile::remove(fifo);
            makePipe(fifo, 0444);
            if (!root) {
                giveToUser(folder);
                if (!c.emptyThere.isEmpty()) giveToUser(QDir(folder).filePath(c.emptyThere));
                if (!c.delivered) giveToUser(legacy);
                QDirIterator it(legacy, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                while (it.hasNext()) giveToUser(it.next());
            }
            QProcess p;
            p.setProcessEnvironment(runtoend::programEnvironment(home, folder));
            if (!root && asRoot())
                p.setChildProcessModifier([] {
                    if (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0) ::_exit(127);
                });
            const Ran ran = runtoend::run(p, QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
                                          {"prepare", delivered, legacy}, QString(), 60000);
            EXPECT_EQ(ran.exitCode, 1) << ran.said.toStdString();
            EXPECT_TRUE(ran.said.contains(fifo + " is a FIFO (a named pipe)") ||
                        ran.said.contains(fifo + " cannot be read: it is a FIFO (a named pipe)"))
                << ran.said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Torvel-Quorend.mdb")));
            QFile::remove(fifo);
            if (c.delivered) {
                ASSERT_TRUE(QFile::rename(kept, fifo));
            }
        }
    }
}
