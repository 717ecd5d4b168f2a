// The candidate's data moved out of the build folder an older layout ran the
// program from (build/program) into the program folder: whole, once, and
// with nothing lost however the move is stopped.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "common/ProgramFixture.h"
#include "platform/Db.h"
#include "platform/ProgramLock.h"
#include "platform/WholeFile.h"
#include "programfolder/ProgramFolder.h"

namespace {

const QString kDatabase = QStringLiteral("Torvel-Quorend.mdb");

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

// A database the candidate used, as the program left it when it was stopped
// with it open: the file and its write-ahead log, which holds their account.
struct UsedDatabase {
    QByteArray file;
    QByteArray log;
};
const UsedDatabase& usedDatabase() {
    static const UsedDatabase used = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(kDatabase);
        QFile::copy(QDir(deliveredFolder()).filePath(kDatabase), path);
        db::Connection c;
        c.open(path);
        c.Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
        c.Execute("INSERT INTO ResultsBrief ([Index], UserName, FileName) VALUES (1, 'ana01', 'ana01_31224_1545')");
        UsedDatabase u{fileBytes(path), fileBytes(path + "-wal")};
        c.close();
        return u;
    }();
    return used;
}

// The items of a legacy folder that are the candidate's (a folder's name
// ends in "/"): everything but the programs and the lock.
QMap<QString, QByteArray> candidateItems(const QString& log, int results = 3) {
    QMap<QString, QByteArray> items{
        {"Simures/", {}},
        {"Simures/sim_1.txt", "hostname R1\r\n"},
        {"SimCmds.txt", "enable\r\n"},
        {"Quorend.ini", "[feedback]\ntimeout=5\n"},
        {"Torvel-Quorend.backup-20240312-154500.mdb", "an older database"},
        {"banner.png", pngPicture({30, 8}, Qt::blue)},
        {"labs/", {}},
        {"labs/sim_route.con", "device R1\n"},
        {"help/", {}},
        {"help/Quorend.chm", "ITSF, drawn by an older build"},
        {"exhibits/", {}},  // an empty folder
        {"notes of mine/", {}},
        {"notes of mine/to do.txt", "take the routing exam again"},
        {".hidden", "a file of the candidate's"},
        {"results/", {}},
        {kDatabase, usedDatabase().file},
    };
    for (int i = 1; i <= results; ++i)
        items.insert(QStringLiteral("results/ana01_%1_1545.erf").arg(31224 + i),
                     QByteArray("qid : ") + QByteArray::number(i) + "\r\n" + QByteArray(100 * i, 'a'));
    items.insert(kDatabase + log, log == "-wal" ? usedDatabase().log : QByteArray("a hot journal of the database"));
    return items;
}

// What a build made in a legacy folder, and stays there.
QMap<QString, QByteArray> builtItems() {
    return {{"quorend", "ELF the program"},
            {"quorend-helpreader", "ELF the help reader"},
            {"quorend-net.so", "ELF the network module"},
            {"quorend-print.so", "ELF the printing module"},
            {"Torvel-Quorend.lock", {}}};
}

void lay(const QString& folder, const QMap<QString, QByteArray>& items) {
    QDir().mkpath(folder);
    for (auto [rel, bytes] : items.asKeyValueRange()) {
        if (rel.endsWith(u'/'))
            QDir().mkpath(QDir(folder).filePath(rel));
        else
            write(QDir(folder).filePath(rel), bytes);
    }
}

struct Stop {};

}  // namespace

// A legacy folder with every kind of item, and a program folder beside it.
class LegacyMoveTest : public ::testing::Test {
protected:
    void SetUp() override { lay(legacy(), builtItems()); }
    void TearDown() override {
        programfolder::setStepHook({});
        wholefile::setWriter({});
    }

    QString legacy() const { return m_work.filePath("checkout/build/program"); }
    QString folder() const { return m_work.filePath("home/.local/share/quorend"); }

    // The candidate's items laid into the legacy folder.
    QMap<QString, QByteArray> layCandidate(const QString& log = "-wal", int results = 3) {
        const QMap<QString, QByteArray> items = candidateItems(log, results);
        lay(legacy(), items);
        write(QDir(legacy()).filePath(kDatabase + "-shm"), QByteArray(32768, 's'));
        return items;
    }

    programfolder::Outcome move() {
        QDir().mkpath(folder());
        return programfolder::moveLegacy(legacy(), folder());
    }

    QMap<QString, QByteArray> inFolder() const { return folderTree(folder(), {"Torvel-Quorend.lock"}); }

    // Every item is in one folder or the other, byte for byte; and a program
    // folder with a database holds all of them.
    void expectNothingLost(const QMap<QString, QByteArray>& items) {
        const QMap<QString, QByteArray> there = folderTree(folder());
        const QMap<QString, QByteArray> left = folderTree(legacy());
        for (auto [rel, bytes] : items.asKeyValueRange()) {
            SCOPED_TRACE(rel.toStdString());
            EXPECT_TRUE((there.contains(rel) && there.value(rel) == bytes) ||
                        (left.contains(rel) && left.value(rel) == bytes));
            if (there.contains(kDatabase)) {
                EXPECT_TRUE(there.contains(rel) && there.value(rel) == bytes);
            }
        }
    }

    // The move is whole: every item once, in the program folder, and the
    // legacy folder holds only what the build made there.
    void expectMoved(const QMap<QString, QByteArray>& items) {
        EXPECT_EQ(inFolder(), items);
        EXPECT_EQ(folderTree(legacy()), builtItems());
    }

    QTemporaryDir m_work;
};

TEST_F(LegacyMoveTest, EverythingOfTheCandidatesIsMovedOnceAndSaidSo) {
    const QMap<QString, QByteArray> items = layCandidate();
    const programfolder::Outcome out = move();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    expectMoved(items);
    ASSERT_EQ(out.notices.size(), 1);
    EXPECT_TRUE(out.notices[0].contains(legacy())) << out.notices[0].toStdString();
    EXPECT_TRUE(out.notices[0].contains(folder())) << out.notices[0].toStdString();
    EXPECT_TRUE(out.notices[0].contains("deleting the build folder no longer deletes it"));

    // The log went with its database: the account it holds is there.
    {
        db::Connection moved;
        moved.open(QDir(folder()).filePath(kDatabase));
        EXPECT_EQ(moved.Scalar("SELECT Name FROM User WHERE Uname = 'ana01'").toString(), "Ana Lima");
    }
    // Said once: the next run finds nothing to move.
    const programfolder::Outcome again = move();
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.notices.isEmpty()) << again.notices.join('\n').toStdString();
}

// Stopped before any of its steps (as by a kill), or with the disk full
// from there on, the move loses nothing, and the next run finishes it.
TEST_F(LegacyMoveTest, AMoveStoppedAtAnyStepIsFinishedByTheNextRun) {
    int steps = 0;
    programfolder::setStepHook([&](const QString&) { ++steps; });
    layCandidate();
    ASSERT_TRUE(move().ok);
    ASSERT_GT(steps, 20);

    enum class How { Killed, DiskFull };
    for (How how : {How::Killed, How::DiskFull}) {
        for (const char* log : {"-wal", "-journal"}) {
            for (int stopAt = 0; stopAt < steps; ++stopAt) {
                const std::string what = (how == How::Killed ? "killed" : "disk full") + std::string(" at step ") +
                    std::to_string(stopAt) + ", beside a " + log;
                SCOPED_TRACE(what);
                QDir(legacy()).removeRecursively();
                QDir(folder()).removeRecursively();
                lay(legacy(), builtItems());
                const QMap<QString, QByteArray> items = layCandidate(log);
                int step = 0;
                QString stoppedAt;
                programfolder::setStepHook([&](const QString& doing) {
                    if (step++ != stopAt) return;
                    stoppedAt = doing;
                    if (how == How::Killed) throw Stop{};
                    wholefile::setWriter([](const QString&, const QByteArray&) {
                        return wholefile::fullDiskReason(QStringLiteral("No space left on device"));
                    });
                });
                if (how == How::Killed) {
                    EXPECT_THROW(move(), Stop);
                } else {
                    const programfolder::Outcome out = move();
                    if (!out.ok) {
                        EXPECT_TRUE(out.error.contains("the disk is full")) << out.error.toStdString();
                    }
                }
                SCOPED_TRACE(stoppedAt.toStdString());
                expectNothingLost(items);
                programfolder::setStepHook({});
                wholefile::setWriter({});

                const programfolder::Outcome out = move();
                ASSERT_TRUE(out.ok) << out.error.toStdString();
                expectMoved(items);
            }
        }
    }
}

// The real command, killed (SIGKILL) at random moments while it moves, and
// then killed again while it finishes: nothing is lost at any kill, and a
// run to the end leaves the move whole.
TEST_F(LegacyMoveTest, TheCommandKilledAtRandomMomentsLosesNothing) {
    // A delivered folder of the database alone: the move is all it does.
    const QString delivered = m_work.filePath("checkout/build/delivered");
    write(QDir(delivered).filePath(kDatabase), fileBytes(QDir(deliveredFolder()).filePath(kDatabase)));
    const auto prepare = [&](QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUOREND_PROGRAM_DIR", folder());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"prepare", delivered, legacy()});
        return p.waitForStarted();
    };
    const auto fresh = [&] {
        QDir(legacy()).removeRecursively();
        QDir(folder()).removeRecursively();
        lay(legacy(), builtItems());
        return layCandidate("-wal", 40);
    };

    // How long a whole run takes here: the kills fall within it.
    fresh();
    QElapsedTimer clock;
    clock.start();
    {
        QProcess whole;
        ASSERT_TRUE(prepare(whole));
        ASSERT_TRUE(whole.waitForFinished(60000));
        ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    }
    const qint64 wholeRun = clock.elapsed();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> moment(0, wholeRun * 1000);
    int killed = 0;
    int partWay = 0;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const QMap<QString, QByteArray> items = fresh();
        for (int kill = 0; kill < 2; ++kill) {
            QProcess p;
            ASSERT_TRUE(prepare(p));
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            if (p.state() == QProcess::Running) {
                ::kill(pid_t(p.processId()), SIGKILL);
                ++killed;
            }
            ASSERT_TRUE(p.waitForFinished(60000));
            if (QFileInfo::exists(QDir(legacy()).filePath("Torvel-Quorend.moving"))) ++partWay;
            expectNothingLost(items);
        }
        QProcess last;
        ASSERT_TRUE(prepare(last));
        ASSERT_TRUE(last.waitForFinished(60000));
        EXPECT_EQ(last.exitCode(), 0) << last.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(last.readAllStandardOutput()).trimmed(), folder());
        expectMoved(items);
    }
    // Some kills stopped the move part-way (it had begun and not ended).
    EXPECT_GT(partWay, 0) << killed << " kills within " << wholeRun << " ms";
}

// A program folder that holds a database already keeps it, and the legacy
// folder is left exactly as it is; every run says so, and what to do.
TEST_F(LegacyMoveTest, AProgramFolderWithADatabaseLeavesTheLegacyOneUntouched) {
    layCandidate();
    QFile::remove(ProgramLock::lockFile(legacy()));
    const QMap<QString, QByteArray> before = folderTree(legacy());
    write(QDir(folder()).filePath(kDatabase), fileBytes(QDir(deliveredFolder()).filePath(kDatabase)));
    const QMap<QString, QByteArray> theirs = folderTree(folder());

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const programfolder::Outcome out = programfolder::prepare(deliveredFolder(), legacy(), folder());
        ASSERT_TRUE(out.ok) << out.error.toStdString();
        ASSERT_FALSE(out.notices.isEmpty());
        const QString& said = out.notices[0];
        for (const QString& piece :
             {legacy(), QDir(folder()).filePath(kDatabase), QString("left there, untouched"),
              QString("Deleting the build folder would delete it"), QString("scripts/run.sh again")})
            EXPECT_TRUE(said.contains(piece)) << piece.toStdString() << " in " << said.toStdString();
        EXPECT_EQ(folderTree(legacy()), before);
        EXPECT_EQ(fileBytes(QDir(folder()).filePath(kDatabase)), theirs.value(kDatabase));
    }
}

// While a program runs from either folder (it holds that folder's lock),
// nothing is moved, and the program folder is given no database of the
// delivered folder's either: the run says why and fails.
TEST_F(LegacyMoveTest, NothingIsMovedWhileAProgramRunsFromEitherFolder) {
    const QMap<QString, QByteArray> items = layCandidate();
    QDir().mkpath(folder());
    const QMap<QString, QByteArray> before = folderTree(legacy());
    for (const QString& running : {legacy(), folder()}) {
        SCOPED_TRACE(running.toStdString());
        ProgramLock program;
        ASSERT_EQ(program.take(running), ProgramLock::Result::Taken);

        const programfolder::Outcome out = programfolder::prepare(deliveredFolder(), legacy(), folder());
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.error.contains("nothing was moved")) << out.error.toStdString();
        EXPECT_TRUE(out.error.contains("Quorend is running from " + running)) << out.error.toStdString();
        EXPECT_EQ(folderTree(legacy()), before);
        EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(kDatabase)));

        // The command ends with a failure, and names no folder to start on.
        QProcess command;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUOREND_PROGRAM_DIR", folder());
        command.setProcessEnvironment(env);
        command.start(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"prepare", deliveredFolder(), legacy()});
        ASSERT_TRUE(command.waitForFinished(60000));
        EXPECT_NE(command.exitCode(), 0);
        EXPECT_TRUE(command.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(QString::fromLocal8Bit(command.readAllStandardError()).simplified().contains("nothing was moved"));
        EXPECT_EQ(folderTree(legacy()), before);
    }
    const programfolder::Outcome out = move();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    expectMoved(items);
}

// A file of the same name in the program folder that differs is never
// overwritten: both copies are kept, and the run says where.
TEST_F(LegacyMoveTest, ADifferingFileInTheProgramFolderKeepsBothCopies) {
    const QMap<QString, QByteArray> items = layCandidate();
    const QString result = "results/ana01_31225_1545.erf";
    write(QDir(folder()).filePath(result), "the program folder's own");
    write(QDir(folder()).filePath(result + ".legacy"), "an earlier copy put aside");
    write(QDir(folder()).filePath("SimCmds.txt"), items.value("SimCmds.txt"));  // the same: nothing to keep apart

    const programfolder::Outcome out = move();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    QMap<QString, QByteArray> expected = items;
    expected.insert(result, "the program folder's own");
    expected.insert(result + ".legacy", "an earlier copy put aside");
    expected.insert(result + ".legacy-2", items.value(result));
    EXPECT_EQ(inFolder(), expected);
    EXPECT_EQ(folderTree(legacy()), builtItems());
    EXPECT_TRUE(out.notices.join('\n').contains(QDir(folder()).filePath(result + ".legacy-2")))
        << out.notices.join('\n').toStdString();
}

// A log in the program folder without its database belongs to a database
// that is gone: the legacy database is not put beside it, nothing is
// removed from the legacy folder, and the run says why.
TEST_F(LegacyMoveTest, ALogWithoutItsDatabaseInTheProgramFolderStopsTheMove) {
    const QMap<QString, QByteArray> items = layCandidate();
    write(QDir(folder()).filePath(kDatabase + "-wal"), QByteArray(4096, 'w'));
    const QMap<QString, QByteArray> before = folderTree(legacy());

    const programfolder::Outcome out = move();
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains(QDir(folder()).filePath(kDatabase + "-wal"))) << out.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(kDatabase)));
    EXPECT_EQ(folderTree(legacy(), {"Torvel-Quorend.moving"}), before);
    expectNothingLost(items);
}

