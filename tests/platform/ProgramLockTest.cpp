// The lock file beside the database is never opened through a symbolic link:
// in a folder of the candidate's, a link would lead it (made, or opened for
// writing) wherever they chose. A lock file of another user's, which this
// process may only read, locks all the same.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Run as root, which may write any file, the check is made by a child
// process that has taken another user's ids.
TEST(ProgramLock, ALockFileThisProcessMayOnlyReadLocksAllTheSame) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString lock = ProgramLock::lockFile(folder.path());
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0444), 0);
    // 0 where a first lock is taken and a second one refused; else which
    // step went otherwise.
    const auto check = [&] {
        ProgramLock first;
        if (first.take(folder.path()) != ProgramLock::Result::Taken) return 1;
        ProgramLock second;
        return second.take(folder.path()) == ProgramLock::Result::HeldElsewhere ? 0 : 2;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(check(), 0);
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(4343, 4343, 4343) != 0 || ::setresuid(4242, 4242, 4242) != 0)
            ::_exit(3);
        ::_exit(check());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first lock was not taken; 2: the second was not refused";
}
