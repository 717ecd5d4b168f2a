// The command that takes a newer bank, run as the script runs it: a process
// of its own. Killed at any moment, it leaves every file of a backup's name
// whole and the candidate's database usable, with their data; the next take
// removes what it left, and says so. What it says shows no statement.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include "common/ProgramFixture.h"
#include "platform/AppPaths.h"
#include "platform/SmallDisk.h"

namespace {

// The files a take stopped before its end may leave in the program folder.
QStringList leftovers(const QString& folder) {
    QStringList out = QDir(folder).entryList({"Torvel-Quorend.mdb.*", "Torvel-Quorend.backup-*-journal"},
                                             QDir::Files | QDir::Hidden, QDir::Name);
    for (QString& name : out) name = QDir(folder).filePath(name);
    return out;
}

// The engine's own check of a database file, or why it cannot be made.
QString integrity(const QString& path, db::OpenMode mode) {
    try {
        db::Connection c;
        c.open(path, mode);
        return c.Scalar("PRAGMA integrity_check").toString();
    } catch (const db::DbError& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace

class TakeBankCommandTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(m_home.isValid());
        // The candidate's data, which every take carries.
        con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
        con().close();
        // Two delivered banks that differ: a take has work to do whichever
        // the database holds.
        m_banks[0] = QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb");
        m_banks[1] = m_home.filePath("newer.mdb");
        ASSERT_TRUE(QFile::copy(m_banks[0], m_banks[1]));
        db::Connection newer;
        newer.open(m_banks[1], db::OpenMode::AsItIs);
        newer.Execute("UPDATE BankRelease SET Sha256 = ?", {QString(64, u'e')});
        newer.Execute("DELETE FROM Questions WHERE QId = 7");
    }

    // The delivered bank the program folder's database does not hold.
    QString otherBank() {
        db::Connection c;
        c.open(databasePath(), db::OpenMode::Snapshot);
        return c.Scalar("SELECT Sha256 FROM BankRelease").toString() == QString(64, u'e') ? m_banks[0] : m_banks[1];
    }

    // Starts the command on `programFolder`, kept off every data folder but
    // the test's own.
    void start(QProcess& process, const QString& programFolder, const QString& bank) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_DATA_HOME", m_home.path());
        env.remove("QUOREND_PROGRAM_DIR");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QUOREND_TAKEBANK), {"take", programFolder, bank});
        ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    }

    QTemporaryDir m_home;
    QString m_banks[2];
};

// Killed at random moments of a take (a few dozen times, each take of the
// other bank than the database holds), the command leaves every file of a
// backup's name whole, and the database whole with the candidate's data.
TEST_F(TakeBankCommandTest, KilledAtAnyMomentItLeavesNoBrokenBackupAndTheDatabaseWhole) {
    // How long a take runs: the kills fall within it.
    QElapsedTimer timer;
    {
        QProcess whole;
        timer.start();
        start(whole, folder(), otherBank());
        ASSERT_TRUE(whole.waitForFinished());
        ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    }
    const qint64 span = qMax<qint64>(timer.nsecsElapsed() / 1000, 5000);  // microseconds
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "random seed " << seed << ", takes of " << span << " us");
    QRandomGenerator random(seed);

    constexpr int kKills = 30;
    constexpr int kMostKills = 90;  // until a kill leaves something for the last take to remove
    QSet<QString> checked;          // backups found whole: no one writes them again
    int kills = 0;
    int leftSomething = 0;
    while (kills < kKills || (leftovers(folder()).isEmpty() && kills < kMostKills)) {
        ++kills;
        QProcess take;
        start(take, folder(), otherBank());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(span)));
        take.kill();
        ASSERT_TRUE(take.waitForFinished());
        if (!leftovers(folder()).isEmpty()) ++leftSomething;

        for (const QString& name : QDir(folder()).entryList({"Torvel-Quorend.backup-*.mdb"}, QDir::Files)) {
            if (checked.contains(name)) continue;
            const QString path = QDir(folder()).filePath(name);
            EXPECT_EQ(integrity(path, db::OpenMode::Snapshot), "ok") << name.toStdString() << " after kill " << kills;
            EXPECT_FALSE(QFileInfo::exists(path + "-journal")) << name.toStdString() << " after kill " << kills;
            checked.insert(name);
        }
        EXPECT_EQ(integrity(databasePath(), db::OpenMode::AsItIs), "ok") << "after kill " << kills;
        db::Connection c;
        c.open(databasePath(), db::OpenMode::Snapshot);
        EXPECT_EQ(c.Scalar("SELECT count(*) FROM User WHERE Uname = 'ana01'").toInt(), 1) << "after kill " << kills;
        if (HasFailure()) return;
    }
    RecordProperty("kills", kills);
    RecordProperty("killsThatLeftSomething", leftSomething);

    // One more take removes what the last kill left, and says so.
    const QStringList left = leftovers(folder());
    ASSERT_FALSE(left.isEmpty()) << "none of " << kills << " kills left anything to remove";
    QProcess last;
    start(last, folder(), otherBank());
    ASSERT_TRUE(last.waitForFinished());
    const QString said = QString::fromUtf8(last.readAllStandardOutput());
    ASSERT_EQ(last.exitCode(), 0) << last.readAllStandardError().toStdString();
    EXPECT_TRUE(said.startsWith("Removed what a take stopped before its end had left:\n")) << said.toStdString();
    for (const QString& path : left) {
        EXPECT_TRUE(said.contains("  - " + path + "\n")) << path.toStdString() << " in " << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    EXPECT_TRUE(leftovers(folder()).isEmpty());
}

// A disk that fills up while the backup is made: the command says that the
// disk is full, with what to do, and nothing of the statement that met it.
TEST_F(TakeBankCommandTest, AFullDiskIsSaidWithoutTheStatementThatMetIt) {
    const qint64 size = QFileInfo(databasePath()).size();
    const SmallDisk disk(size + size / 3, 64);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString database = disk.filePath("Torvel-Quorend.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), database));
    const QByteArray before = fileBytes(database);

    QProcess take;
    start(take, disk.path(), m_banks[1]);
    ASSERT_TRUE(take.waitForFinished());
    const QString said = QString::fromUtf8(take.readAllStandardError());
    EXPECT_EQ(take.exitCode(), 1);
    const QStringList lines = said.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << said.toStdString();
    EXPECT_TRUE(lines[0].startsWith("The new question bank could not be taken: the disk is full"))
        << said.toStdString();
    EXPECT_TRUE(lines[0].endsWith("free some space on it and try again.")) << said.toStdString();
    EXPECT_EQ(lines[1], database + " is as it was.");
    EXPECT_TRUE(take.readAllStandardOutput().isEmpty());
    EXPECT_EQ(fileBytes(database), before);
}
