// The rules of router-simulation questions without a window: how a console
// line is matched to an expected command, the expected-command text, and the
// result files (name draw, write, read).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/HangGuard.h"
#include "common/ProgramFixture.h"
#include "platform/Cp1252.h"
#include "platform/WholeFile.h"
#include "simulation/SimCommands.h"
#include "simulation/SimResultFile.h"
#include "simulation/SimRules.h"

using simcommands::ExpectedCommand;

namespace {

ExpectedCommand command(const QString& text, const QString& pmt, const QStringList& values = {}) {
    ExpectedCommand c;
    c.index = 1;
    c.command = text;
    c.cmdPmt = pmt;
    c.devName = QStringLiteral("R1");
    c.values = values;
    return c;
}

}  // namespace

TEST(SimCommandsTest, AConsoleLineMatchesWhenEveryWordFitsItsPlace) {
    const ExpectedCommand showRun = command("show running-config", "#");
    const ExpectedCommand address =
        command("ip address <address> <mask>", "(config-if)#", {"192.168.10.1", "255.255.255.0", "", ""});
    const struct {
        const ExpectedCommand* expected;
        const char* line;
        bool matches;
    } cases[] = {
        {&showRun, "R1#sh run", true},
        {&showRun, "R1#show running-config", true},
        {&showRun, "R1#SH RUN", true},                            // letter case of the words is free
        {&showRun, "R1#show unn", true},                          // a piece inside the keyword
        {&showRun, "R1#  sh run  ", true},                        // blanks around the command
        {&showRun, "R1#show running-config extra", false},        // one word too many
        {&showRun, "R1#show", false},                             // one word too few
        {&showRun, "R2#show running-config", false},              // another device
        {&showRun, "r1#show running-config", false},              // the prompt is exact
        {&showRun, "R1#", false},                                 // nothing after the prompt
        {&showRun, "", false},
        {&showRun, "R1#shx run", false},                          // an earlier word does not fit
        {&showRun, "R1#run show", false},                         // words in their places
        {&showRun, "R1#sh run R1#conf t", true},                  // up to the next prompt
        {&showRun, "Building configuration... R1#sh run", true},  // the prompt anywhere on the line
        {&address, "R1(config-if)#ip address 192.168.10.1 255.255.255.0", true},
        {&address, "R1(config-if)#ip add 192.168.10.1 255.255.255.0", true},  // keywords may be short
        {&address, "R1(config-if)#ip address 1 2", false},         // values must be whole
        {&address, "R1(config-if)#ip address 192.168.10.1 255", false},
        {&address, "R1(config-if)#ip address 168 255.255.255.0", false},
        {&address, "R1(config-if)#ip address 192.168.10.10 255.255.255.0", false},
        {&address, "R1(config-if)#ip address 192.168.10.1 255.255.255.0 secondary", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(simcommands::lineMatches(QString::fromLatin1(c.line), c.expected->prompt(),
                                           simcommands::gradedWords(*c.expected)),
                  c.matches)
            << c.line << " for " << c.expected->command.toStdString();
}

TEST(SimCommandsTest, PlaceholdersGiveWayToTheValuesInGradingAndDisplay) {
    const struct {
        const char* command;
        QStringList values;
        QStringList graded;     // the words, values marked "="
        const char* shown;
    } cases[] = {
        {"ip address <a> <m>", {"10.1.1.1", "255.0.0.0", "", ""}, {"ip", "address", "=10.1.1.1", "=255.0.0.0"},
         "ip address 10.1.1.1 255.0.0.0  "},
        // Whatever follows the first "<" is dropped in grading and kept before the values in the display.
        {"ip route <net> <mask> <hop> permanent", {"10.20.0.0", "255.255.0.0", "172.16.1.1", ""},
         {"ip", "route", "=10.20.0.0", "=255.255.0.0", "=172.16.1.1"}, "ip route permanent 10.20.0.0 255.255.0.0 172.16.1.1 "},
        {"hostname <name>", {"Edge", "", "", ""}, {"hostname", "=Edge"}, "hostname Edge   "},
        {"no shutdown", {}, {"no", "shutdown"}, "no shutdown "},
    };
    for (const auto& c : cases) {
        const ExpectedCommand e = command(QString::fromLatin1(c.command), "#", c.values);
        QStringList graded;
        for (const auto& w : simcommands::gradedWords(e)) graded << (w.whole ? "=" + w.word : w.word);
        EXPECT_EQ(graded, c.graded) << c.command;
        EXPECT_EQ(simcommands::shownCommand(e), c.shown) << c.command;
    }
}

TEST(SimCommandsTest, TheAnswerTextListsPromptCommandAndResponse) {
    ExpectedCommand enable = command("enable", ">");
    enable.response = "NA";
    ExpectedCommand conf = command("configure terminal", "#");
    conf.index = 2;
    conf.response = "Enter configuration commands, one per line.";
    EXPECT_EQ(simcommands::answerText({enable, conf}, false),
              "Commands\r\nR1>enable \r\nR1#configure terminal \r\nEnter configuration commands, one per line.");
    const QVector<bool> typed{true, false};
    EXPECT_EQ(simcommands::answerText({enable, conf}, true, &typed),
              "Correct command for this question is as follows\r\nR1>enable    [typed]\r\nR1#configure terminal    "
              "[not typed]\r\nEnter configuration commands, one per line.");
}

TEST(SimCommandsTest, LinesEndAtCrLfOrALoneCr) {
    EXPECT_EQ(simcommands::splitLines("a\r\nb\rc\nd\r\n\r\ne\r\n"), (QStringList{"a", "b", "c\nd", "", "e"}));
    EXPECT_EQ(simcommands::splitLines(""), QStringList());
    EXPECT_EQ(simresults::sessionFromLines({"", "R1>en", "R1#"}), "\r\n\r\nR1>en\r\nR1#");
}

TEST(SimResultNamesTest, DigitsComeFromOneGeneratorSeededOnce) {
    const struct {
        double r;
        char digit;
    } cases[] = {{0.0, '0'}, {0.5, '0'}, {0.9999999, '4'}, {0.3, '0'}, {0.123456789, '1'}};
    for (const auto& c : cases) EXPECT_EQ(simresults::digitOf(c.r), QChar(c.digit)) << c.r;

    // One seed gives one sequence; successive draws differ (a reseed per draw
    // from the clock would repeat itself within the same tick).
    simresults::NameDraw a(42), b(42);
    QStringList drawn;
    for (int i = 0; i < 50; ++i) {
        const QString d = a.digits();
        EXPECT_EQ(d, b.digits());
        ASSERT_EQ(d.size(), 2);
        EXPECT_TRUE(d.at(0).isDigit() && d.at(1).isDigit());
        drawn << d;
    }
    drawn.removeDuplicates();
    EXPECT_GT(drawn.size(), 25);
}

class SimResultFileTest : public ProgramFixture {
protected:
    QStringList onDisk() const { return QDir(file("Simures")).entryList(QDir::Files, QDir::Name); }
    void put(const QString& name, const QByteArray& content = "earlier\r\n") {
        QFile f(file("Simures/" + name + ".txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray bytes(const QString& name) {
        QFile f(file("Simures/" + name + ".txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool never(const QString&) { return false; }
};

TEST_F(SimResultFileTest, ASessionIsWrittenOnceInTheEightBitCodePage) {
    simresults::NameDraw draw(7);
    const QString session = QStringLiteral("\r\nR1>enable\r\nR1#! caf\u00e9 \u20ac");
    const simresults::WriteOutcome out = simresults::writeSession(57, session, draw, never);
    ASSERT_TRUE(out.written) << out.error.toStdString();
    ASSERT_EQ(out.name.size(), 4);
    EXPECT_TRUE(out.name.startsWith("57"));
    EXPECT_EQ(bytes(out.name), cp1252::encode(session) + "\r\n");
    EXPECT_EQ(simresults::readLines(out.name).lines,
              (QStringList{"", "R1>enable", QStringLiteral("R1#! caf\u00e9 \u20ac")}));
}

// A session holding a letter the code page lacks (a device named so by a
// bank's configuration file) would come back with "?" in its place: nothing
// is written, and the message names the letters.
TEST_F(SimResultFileTest, ASessionWithLettersTheCodePageLacksIsNotWritten) {
    const struct {
        const char* name;
        QString session;
        QString lacked;
    } cases[] = {
        {"a device name", QString::fromUtf8("\r\nΩ1>enable\r\nΩ1#"), QString::fromUtf8("\"Ω\"")},
        {"letters that look Latin", QString::fromUtf8("\r\nR1>Сisco Łódź"), QString::fromUtf8("\"С\", \"Ł\", \"ź\"")},
        {"a character beyond 16 bits", QString::fromUtf8("\r\nR1>😀"), QString::fromUtf8("\"😀\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simresults::NameDraw draw(7);
        const simresults::WriteOutcome out = simresults::writeSession(57, c.session, draw, never);
        EXPECT_FALSE(out.written);
        EXPECT_EQ(out.error, "The session holds letters a result file cannot keep: " + c.lacked + ".");
        EXPECT_TRUE(onDisk().isEmpty());
    }
}

// Whatever stands under a session's name, the answer comes at once and says
// why there is no session: no wait on a pipe, no endless read of a device, no
// read of a file larger than the console can record. A file of the most a
// session holds is read whole.
TEST_F(SimResultFileTest, WhatIsNoSessionFileIsRefusedAtOnce) {
    const QString path = file("Simures/5703.txt");
    const QByteArray longest = QByteArray(simresults::kMaxFileBytes - 2, 'x') + "\r\n";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* says;  // empty: read
    } cases[] = {
        {"a pipe", [&] { makePipe(path); }, "it is not a plain file"},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); }, "it is not a plain file"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "it is not a plain file"},
        {"one byte more than a session holds", [&] { put("5703", longest + "x"); },
         "it is larger than any session the console records"},
        {"a 200 MB file", [&] { makeSparseFile(path, qint64(200) << 20); },
         "it is larger than any session the console records"},
        {"missing", [] {}, "the file is missing"},
        {"the longest session", [&] { put("5703", longest); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QDir(path).removeRecursively();
        c.make();
        const HangGuard guard(std::string("reading ") + c.name + " as a session");
        const simresults::ReadOutcome read = simresults::readLines("5703");
        if (*c.says) {
            EXPECT_EQ(read.lines, std::nullopt);
            EXPECT_EQ(read.error, c.says);
        } else {
            EXPECT_EQ(read.lines, (QStringList{QString(simresults::kMaxFileBytes - 2, QLatin1Char('x'))}));
        }
    }
    const simresults::ReadOutcome outside = simresults::readLines("../Torvel-Quorend");
    EXPECT_EQ(outside.lines, std::nullopt);
    EXPECT_FALSE(outside.error.isEmpty());
}

// A session longer than a result file holds (only a console other than ours
// could give one) is not written, rather than written and never read back.
TEST_F(SimResultFileTest, ASessionLongerThanAFileHoldsIsNotWritten) {
    simresults::NameDraw draw(1);
    const QString longest(console::ConsoleSession::kMaxStoredLength, QLatin1Char('x'));
    simresults::WriteOutcome out = simresults::writeSession(57, longest + "x", draw, never);
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(out.error.contains("longer than a result file holds")) << out.error.toStdString();
    EXPECT_TRUE(onDisk().isEmpty());
    out = simresults::writeSession(57, longest, draw, never);
    ASSERT_TRUE(out.written) << out.error.toStdString();
    EXPECT_EQ(simresults::readLines(out.name).lines, (QStringList{longest}));
}

TEST_F(SimResultFileTest, TakenNamesAreNeverOverwrittenAndAFullSetMakesRoomFromUnrecordedFiles) {
    // The drawn name is taken: another free one is used.
    simresults::NameDraw probe(3);
    const QString drawnName = "57" + probe.digits();
    put(drawnName);
    simresults::NameDraw draw(3);
    simresults::WriteOutcome out = simresults::writeSession(57, "R1>en", draw, never);
    ASSERT_TRUE(out.written);
    EXPECT_NE(out.name, drawnName);
    EXPECT_EQ(bytes(drawnName), "earlier\r\n");

    // A drawn name that is a link to nowhere is taken too: the session is not
    // written through it to where it points.
    QTemporaryDir outside;
    const QString target = outside.filePath("elsewhere.txt");
    ASSERT_TRUE(QFile::remove(file("Simures/" + drawnName + ".txt")));
    ASSERT_TRUE(QFile::link(target, file("Simures/" + drawnName + ".txt")));
    simresults::NameDraw again(3);
    out = simresults::writeSession(57, "R1>en", again, never);
    ASSERT_TRUE(out.written) << out.error.toStdString();
    EXPECT_NE(out.name, drawnName);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo(file("Simures/" + drawnName + ".txt")).symLinkTarget(), target);
    ASSERT_TRUE(QFile::remove(file("Simures/" + drawnName + ".txt")));
    put(drawnName);

    // All 100 names taken; two of them recorded by questions: those stay,
    // the others make room.
    for (int n = 0; n < 100; ++n) put(QStringLiteral("57%1").arg(n, 2, 10, QLatin1Char('0')));
    const QSet<QString> recorded{"5700", "5742"};
    out = simresults::writeSession(57, "R1>en", draw, [&](const QString& name) { return recorded.contains(name); });
    ASSERT_TRUE(out.written) << out.error.toStdString();
    QStringList left{"5700.txt", "5742.txt", out.name + ".txt"};
    left.sort();
    EXPECT_EQ(onDisk(), left);
    EXPECT_EQ(bytes(out.name), "R1>en\r\n");
    EXPECT_EQ(bytes("5742"), "earlier\r\n");

    // Every name recorded: nothing written, and said so.
    for (int n = 0; n < 100; ++n) put(QStringLiteral("58%1").arg(n, 2, 10, QLatin1Char('0')));
    out = simresults::writeSession(58, "R1>en", draw, [](const QString&) { return true; });
    EXPECT_FALSE(out.written);
    EXPECT_FALSE(out.error.isEmpty());
}

// A session the disk cannot hold whole is not written at all: a file cut
// short would grade as commands the candidate did not type.
TEST_F(SimResultFileTest, AFullDiskWritesNothingAndSaysSo) {
    const wholefile::Writer real = wholefile::setWriter(
        [](const QString&, const QByteArray&) { return wholefile::fullDiskReason("No space left on device"); });
    simresults::NameDraw draw(1);
    const simresults::WriteOutcome out = simresults::writeSession(57, "R1>enable\r\nR1#show run", draw, never);
    wholefile::setWriter(real);
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(out.error.contains("the disk is full")) << out.error.toStdString();
    EXPECT_TRUE(onDisk().isEmpty());
}

TEST_F(SimResultFileTest, AMissingFolderWritesNothingAndSaysWhy) {
    ASSERT_TRUE(QDir(file("Simures")).removeRecursively());
    simresults::NameDraw draw(1);
    const simresults::WriteOutcome out = simresults::writeSession(57, "R1>en", draw, never);
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(out.error.contains("Simures")) << out.error.toStdString();
    EXPECT_FALSE(QDir(file("Simures")).exists());
}
