// The lock file beside the database is never opened through a symbolic link:
// in a folder of the candidate's, a link would lead it (made, or opened for
// writing) wherever they chose. A lock file of another user's, which this
// process may only read, locks all the same.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/ProgramFixture.h"
#include "platform/ProgramLock.h"

TEST(ProgramLock, ALockFileIsNeverOpenedThroughALink) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
    const QString existing = elsewhere.filePath("existing");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const struct {
        const char* what;
        QString target;
    } cases[] = {{"a link to nowhere", elsewhere.filePath("missing")}, {"a link to a file", existing}};
    for (const auto& c : cases) {
        const QString lock = ProgramLock::lockFile(folder.path());
        QFile::remove(lock);
        ASSERT_TRUE(QFile::link(c.target, lock)) << c.what;
        ProgramLock taking;
        QString why;
        EXPECT_EQ(taking.take(folder.path(), &why), ProgramLock::Result::Failed) << c.what;
        EXPECT_TRUE(why.contains("it is a symbolic link, and a lock file is never opened through one"))
            << c.what << ": " << why.toStdString();
        EXPECT_FALSE(taking.held()) << c.what;
    }
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"existing"});
    EXPECT_EQ(fileBytes(existing), "kept");
}

TEST(ProgramLock, ALockFileThisProcessMayOnlyReadLocksAllTheSame) {
    if (::geteuid() == 0) GTEST_SKIP() << "a process run as root may write any file";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lock = ProgramLock::lockFile(folder.path());
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0444), 0);
    ProgramLock first;
    ASSERT_EQ(first.take(folder.path()), ProgramLock::Result::Taken);
    ProgramLock second;
    EXPECT_EQ(second.take(folder.path()), ProgramLock::Result::HeldElsewhere);
}
