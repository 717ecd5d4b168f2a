// Files written whole or not at all, and files read only when they are plain
// files of a sensible size.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

#include "SmallDisk.h"
#include "common/ProgramFixture.h"
#include "platform/WholeFile.h"

namespace {

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// While it lives, this process may write no file beyond `bytes` (as a disk
// with that much room left would allow): a write past it fails, as on a full
// disk, instead of stopping the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_before;
        lowered.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

}  // namespace

// Qt's QSaveFile commits a file whose last bytes never reached the disk; the

// A disk that takes the bytes but fails to keep them (its sync fails): the
// write is reported failed, with the system's reason, and the file is as it
// was, with nothing beside it.
TEST(WholeFile, AWriteTheDiskFailsToKeepIsReportedAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("result.erf");
    ASSERT_EQ(wholefile::write(path, "the result saved before\r\n"), QString());
    QStringList synced;
    const wholefile::Syncer previous = wholefile::setSyncer([&](int, const QString& file) {
        synced << file;
        return EIO;
    });
    const QString failed = wholefile::write(path, QByteArray(8000, 'x'));
    wholefile::setSyncer(previous);
    EXPECT_EQ(synced, QStringList{path});
    EXPECT_TRUE(failed.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << failed.toStdString();
    EXPECT_EQ(fileBytes(path), "the result saved before\r\n");
    EXPECT_EQ(entries(dir.path()), QStringList{"result.erf"});
}
// writer reports the failure instead, and leaves the file as it was.
TEST(WholeFile, AWriteCutShortIsReportedAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("result.erf");
    const QByteArray bytes(8000, 'x');
    for (const QByteArray& before : {QByteArray(), QByteArray("the result saved before\r\n")}) {
        SCOPED_TRACE(before.isEmpty() ? "no file before" : "a file before");
        QFile::remove(path);
        if (!before.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QString failed;
        {
            const FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.set());
            failed = wholefile::write(path, bytes);
        }
        EXPECT_FALSE(failed.isEmpty()) << "a write of 8,000 bytes past a 4,096-byte limit passed";
        EXPECT_EQ(entries(dir.path()), before.isEmpty() ? QStringList() : QStringList{"result.erf"});
        EXPECT_EQ(fileBytes(path), before);
    }
    // With room for it, the same write replaces the file whole.
    EXPECT_EQ(wholefile::write(path, bytes), QString());
    EXPECT_EQ(fileBytes(path), bytes);
    EXPECT_EQ(entries(dir.path()), QStringList{"result.erf"});
}

TEST(WholeFile, AFullDiskIsNamedAsOne) {
    EXPECT_EQ(wholefile::fullDiskReason(), "the disk is full; free some space on it and try again");
    EXPECT_EQ(wholefile::fullDiskReason("No space left on device"),
              "the disk is full (No space left on device); free some space on it and try again");
    QTemporaryDir dir;
    // No disk holds this much room; the system's reason is kept beside it.
    const qint64 more = qint64(1) << 62;
    EXPECT_TRUE(wholefile::lacksRoom(dir.filePath("not/yet/there.erf"), more));
    EXPECT_TRUE(wholefile::writeFailure(dir.filePath("a.erf"), more, EIO, "Input/output error")
                    .startsWith("the disk is full (Input/output error)"));
    EXPECT_FALSE(wholefile::lacksRoom(dir.path(), 0));
    // Whatever room the disk shows, the system's word for a full disk is
    // taken: a disk out of file entries, or a quota reached, has bytes left.
    const struct {
        int code;
        const char* error;
        bool full;
    } cases[] = {
        {ENOSPC, "No space left on device", true},
        {EDQUOT, "Disk quota exceeded", true},
        {EFBIG, "File too large", false},
        {EIO, "Input/output error", false},
        {0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(wholefile::isFullDisk(c.code, dir.filePath("a.erf"), 10), c.full);
        const QString said = wholefile::writeFailure(dir.filePath("a.erf"), 10, c.code, c.error);
        if (c.full)
            EXPECT_EQ(said, wholefile::fullDiskReason(c.error));
        else
            EXPECT_EQ(said, *c.error ? QString(c.error) : QStringLiteral("the file could not be written"));
    }
}

// A disk out of file entries has bytes to spare and still takes no new file:
// the system says "No space left on device", and the candidate is told the
// disk is full, with what to do, as for a disk out of bytes.
TEST(WholeFile, ADiskOutOfFileEntriesIsAFullDisk) {
    const SmallDisk disk(8 << 20, 16);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.filePath("result.erf");
    ASSERT_EQ(wholefile::write(path, "the result saved before\r\n"), QString());
    ASSERT_GT(disk.useUpFileEntries(), 0);
    EXPECT_TRUE(wholefile::lacksRoom(path, 1000));

    const QString failed = wholefile::write(path, QByteArray(1000, 'x'));
    EXPECT_TRUE(failed.startsWith("the disk is full")) << failed.toStdString();
    EXPECT_TRUE(failed.endsWith("free some space on it and try again")) << failed.toStdString();
    EXPECT_EQ(fileBytes(path), "the result saved before\r\n");
}

// Anything but a plain file gets its answer at once, without waiting on a
// pipe or reading a device without end; a file is read no further than the
// bound.
TEST(WholeFile, OnlyPlainFilesOfSensibleSizeAreRead) {
    using Status = wholefile::ReadOutcome::Status;
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(name); };
    {
        QFile f(at("plain"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("qid : 1\r\n");
    }
    makePipe(at("pipe"));
    ASSERT_TRUE(QFile::link(at("plain"), at("link to plain")));
    ASSERT_TRUE(QFile::link("/dev/zero", at("zeros")));
    ASSERT_TRUE(QFile::link("/dev/urandom", at("noise")));
    ASSERT_TRUE(QFile::link(at("nowhere"), at("dangling")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    makeSparseFile(at("huge"), qint64(200) << 20);
    const struct {
        const char* name;
        qint64 bound;
        Status status;
    } cases[] = {
        {"plain", 9, Status::Read},
        {"plain", 8, Status::TooLarge},
        {"link to plain", 100, Status::Read},
        {"pipe", 100, Status::NotAFile},
        {"zeros", 100, Status::NotAFile},
        {"noise", 100, Status::NotAFile},
        {"folder", 100, Status::NotAFile},
        {"huge", 1 << 20, Status::TooLarge},
        {"missing", 100, Status::Missing},
        {"dangling", 100, Status::Missing},
    };
    for (const auto& c : cases) {
        const wholefile::ReadOutcome out = wholefile::read(at(c.name), [&](qint64) { return c.bound; });
        EXPECT_EQ(out.status, c.status) << c.name;
        EXPECT_EQ(out.content, c.status == Status::Read ? QByteArray("qid : 1\r\n") : QByteArray()) << c.name;
    }
    // A file that cannot be opened says why.
    ASSERT_EQ(chmod(QFile::encodeName(at("plain")).constData(), 0), 0);
    if (geteuid() != 0) {
        const wholefile::ReadOutcome out = wholefile::read(at("plain"), [](qint64) { return qint64(100); });
        EXPECT_EQ(out.status, Status::Unreadable);
        EXPECT_FALSE(out.error.isEmpty());
    }
}

