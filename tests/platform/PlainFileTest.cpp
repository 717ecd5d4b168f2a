// What stands under the name of a file the program opens in its folder and is
// no file (a named pipe, a socket, a folder) holds nothing up and is named:
// the lock, the database and the engine's files beside it, a whole-file
// write, the settings, the console's session file and the pictures. Each
// step runs under a guard that fails the test program should it not come
// back.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/HangGuard.h"
#include "common/ProgramFixture.h"
#include "exam/NewExam.h"
#include "platform/AppPaths.h"
#include "platform/PictureFile.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLock.h"
#include "platform/Settings.h"
#include "platform/WholeFile.h"

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// A named pipe no one but its owner may write: opened for reading, it waits
// for a writer.
void readOnlyPipe(const QString& path) { makePipe(path, 0444); }

void folder(const QString& path) { ASSERT_TRUE(QDir().mkdir(path)) << path.toStdString(); }

struct Kind {
    const char* name;
    void (*make)(const QString&);
    const char* said;  // how a message names it
};
const Kind kKinds[] = {
    {"a named pipe", readOnlyPipe, "a FIFO (a named pipe)"},
    {"a socket", makeSocket, "a socket"},
    {"a folder", folder, "a folder"},
};

// Whether what stands at `path` is still no plain file (nothing replaced it).
bool stillThere(const QString& path) {
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

void removeAny(const QString& path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

}  // namespace

class PlainFileTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        con().close();
    }
};

// The lock is refused, saying what stands under its name; never taken on it,
// never waiting for a writer, never "No such device or address".
TEST_F(PlainFileTest, TheLockIsNeverTakenOnWhatIsNoFile) {
    const QString lock = ProgramLock::lockFile(folder());
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        removeAny(lock);
        ASSERT_NO_FATAL_FAILURE(kind.make(lock));
        ProgramLock taking;
        QString why;
        {
            const HangGuard guard(std::string("taking the lock on ") + kind.name);
            EXPECT_EQ(taking.take(folder(), &why), ProgramLock::Result::Failed);
        }
        EXPECT_FALSE(taking.held());
        EXPECT_TRUE(why.contains(QStringLiteral("it is %1, not a plain file").arg(kind.said))) << why.toStdString();
        EXPECT_FALSE(why.contains("No such device or address")) << why.toStdString();
        EXPECT_TRUE(stillThere(lock));
    }
}

// The database is opened only where it and the files the engine keeps beside
// it are plain files (or, beside it, not there): anything else is named with
// the file, and the database is as it was.
TEST_F(PlainFileTest, TheDatabaseOpensOnlyAmongPlainFiles) {
    const QString database = databasePath();
    const QByteArray original = fileBytes(database);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString path = database + QLatin1String(suffix);
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(testing::Message() << kind.name << " as the database" << suffix);
            const QString moved = database + ".aside";
            if (!*suffix) {
                ASSERT_TRUE(QFile::rename(database, moved));
            }
            ASSERT_NO_FATAL_FAILURE(kind.make(path));
            QString said;
            {
                const HangGuard guard(std::string("opening the database beside ") + kind.name);
                try {
                    gconDb().open(database);
                } catch (const db::DbError& e) {
                    said = QString::fromUtf8(e.what());
                }
            }
            EXPECT_FALSE(gconDb().isOpen());
            gconDb().close();
            EXPECT_TRUE(said.contains(path + (*suffix ? " is " : " cannot be read: it is ") + kind.said))
                << said.toStdString();
            EXPECT_TRUE(stillThere(path));
            removeAny(path);
            if (!*suffix) {
                ASSERT_TRUE(QFile::rename(moved, database));
            }
            EXPECT_EQ(fileBytes(database), original);
        }
    }
}

// A whole-file write, the settings and the console's session file leave what
// is no file as it is, and come back: the write says what stands there, the
// settings give their defaults, the session file is let be.
TEST_F(PlainFileTest, WritesAndReadsOfTheProgramsFilesLeaveWhatIsNoFile) {
    const struct {
        const char* what;
        QString path;
        std::function<void(const QString& said)> use;  // `said`: how the file's kind is named
    } files[] = {
        {"a whole-file write", file("results/ana01.erf"),
         [this](const QString& said) {
             const QString why = wholefile::write(file("results/ana01.erf"), "qid : 1\r\n");
             EXPECT_TRUE(why.contains("it is " + said + ", not a plain file")) << why.toStdString();
         }},
        {"the settings", file("Quorend.ini"),
         [](const QString&) {
             EXPECT_EQ(settings::value("feedback/endpoint", "default").toString(), "default");
             EXPECT_GT(settings::feedbackTimeoutMs(), 0);
         }},
        {"the console's session file", file("SimCmds.txt"), [](const QString&) { emptyConsoleSessionFile(); }},
    };
    for (const auto& f : files) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(testing::Message() << kind.name << " as " << f.what);
            removeAny(f.path);
            ASSERT_NO_FATAL_FAILURE(kind.make(f.path));
            {
                const HangGuard guard(std::string(f.what) + " on " + kind.name);
                f.use(QString::fromLatin1(kind.said));
            }
            EXPECT_TRUE(stillThere(f.path));
            removeAny(f.path);
        }
    }
}

// The program's pictures are read from plain files, or from links to them;
// what is no file under a picture's name gives no picture, and says what it
// is, without waiting.
TEST_F(PlainFileTest, PicturesAreReadOnlyFromPlainFiles) {
    for (const char* name : {"banner.png", "correct.gif", "Imageicon.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = file(name);
        const QString kept = file(QString(name) + ".kept");
        ASSERT_TRUE(QFile::rename(path, kept));
        ASSERT_TRUE(QFile::link(kept, path));
        EXPECT_FALSE(readPicture(path).isNull()) << "through a link to the picture";
        EXPECT_EQ(readPicture(path, QSize(7, 5)).size(), QSize(7, 5));
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(kind.name);
            removeAny(path);
            ASSERT_NO_FATAL_FAILURE(kind.make(path));
            QString why;
            {
                const HangGuard guard(std::string("reading a picture from ") + kind.name);
                EXPECT_TRUE(readPicture(path, {}, &why).isNull());
            }
            EXPECT_EQ(why, QStringLiteral("it is %1").arg(kind.said));
            EXPECT_TRUE(stillThere(path));
        }
        removeAny(path);
        ASSERT_TRUE(QFile::rename(kept, path));
        EXPECT_FALSE(readPicture(path).isNull());
    }
}

// Between the look at a name and its open, something else may be put under
// it: what was opened is looked at again by its handle. A named pipe put
// there is opened without waiting, and refused; a link put there is not
// followed; run as root, a file of another user's put there is refused, as
// a file anyone else may change.
TEST_F(PlainFileTest, WhatIsOpenedIsWhatWasLookedAt) {
    const QString path = file("results/swapped.erf");
    const QString plain = file("results/plain.erf");
    QFile(plain).open(QIODevice::WriteOnly);
    const struct {
        const char* what;
        std::function<void()> put;
        int error;
        QString said;
        bool asRootOnly;
    } swaps[] = {
        {"a named pipe", [&] { QFile::remove(path), makePipe(path, 0444); }, EINVAL, "it is a FIFO (a named pipe)", false},
        {"a link to a plain file", [&] { QFile::remove(path), QFile::link(plain, path); }, ELOOP,
         "it is a symbolic link to " + plain, false},
        {"a file of another user's", [&] { ASSERT_EQ(::lchown(encoded(path).constData(), 4242, 4343), 0); }, EACCES,
         "others than root may change it or the way to it (the file " + path + " is 4242's)", true},
    };
    for (const auto& swap : swaps) {
        if (swap.asRootOnly && ::geteuid() != 0) continue;
        SCOPED_TRACE(swap.what);
        removeAny(path);
        QFile(path).open(QIODevice::WriteOnly);
        const plainfile::BeforeOpen previous = plainfile::setBeforeOpen([&](const QString& opened) {
            if (opened == path) swap.put();
        });
        QString why;
        int fd = -1;
        int error = 0;
        {
            const HangGuard guard(std::string("opening what was swapped for ") + swap.what);
            fd = plainfile::open(path, O_RDONLY, 0, &why);
            error = errno;
        }
        plainfile::setBeforeOpen(previous);
        EXPECT_EQ(fd, -1);
        if (fd >= 0) ::close(fd);
        EXPECT_EQ(error, swap.error);
        EXPECT_TRUE(why.startsWith(swap.said)) << why.toStdString();
    }
    removeAny(path);
}

// What stands under a name is said as it is: a file with one name is no hard
// link; one with two is; a file of another user's is said to be theirs.
TEST_F(PlainFileTest, WhatStandsIsSaidAsItIs) {
    const QString one = file("results/one.erf");
    const QString two = file("results/two.erf");
    QFile(one).open(QIODevice::WriteOnly);
    QFile(two).open(QIODevice::WriteOnly);
    ASSERT_EQ(::link(encoded(two).constData(), encoded(file("results/second.erf")).constData()), 0);
    EXPECT_EQ(plainfile::whatStands(one), "a plain file");
    EXPECT_EQ(plainfile::whatStands(two), "a hard link to a plain file (the file has 2 names)");
    if (::geteuid() != 0) return;  // only root has files to give away
    ASSERT_EQ(::chown(encoded(one).constData(), 4242, 4343), 0);
    EXPECT_EQ(plainfile::whatStands(one), "a file of 4242's");
}

// Run as root, each layer refuses on its own a way to a file that others
// than root may change, before anything is opened or written: the open (a
// file of root's, in a folder of another user's: the file alone would pass
// the look at its handle) and the whole-file write (its writer never asked).
TEST_F(PlainFileTest, RunAsRootEachLayerRefusesAWayOthersMayChange) {
    if (::geteuid() != 0) GTEST_SKIP() << "only a process run as root has files to give away";
    const QString theirs = file("results/theirs");
    ASSERT_TRUE(QDir().mkdir(theirs));
    ASSERT_EQ(::chown(encoded(theirs).constData(), 4242, 4343), 0);
    const QString path = theirs + "/root.erf";
    QFile(path).open(QIODevice::WriteOnly);
    const QString says = "others than root may change it or the way to it (the folder " + theirs + " is 4242's)";

    bool opened = false;
    const plainfile::BeforeOpen previous = plainfile::setBeforeOpen([&](const QString&) { opened = true; });
    QString why;
    const int fd = plainfile::open(path, O_RDONLY, 0, &why);
    const int error = errno;
    plainfile::setBeforeOpen(previous);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, EACCES);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(why.startsWith(says)) << why.toStdString();

    bool written = false;
    const wholefile::Writer writer = wholefile::setWriter([&](const QString&, const QByteArray&) {
        written = true;
        return QString();
    });
    const QString refused = wholefile::write(path, "replaced");
    wholefile::setWriter(writer);
    EXPECT_FALSE(written);
    EXPECT_TRUE(refused.startsWith(says)) << refused.toStdString();
    EXPECT_EQ(fileBytes(path), "");
}
