// The sample bank's router simulations can be done in our router console:
// each lab loads, and typing the expected commands in order, as a candidate
// would, gives a session in which every expected command is found.

#include <QPlainTextEdit>
#include <QTest>

#include "common/ProgramFixture.h"
#include "platform/AppPaths.h"
#include "platform/console/RouterConsole.h"
#include "simulation/SimCommands.h"
#include "simulation/SimRules.h"
#include "simulation/frmsimultor.h"

// There are no fixture members of its own. The bank and application path come from ProgramFixture.
class SimulationBankTest : public ProgramFixture {};

TEST_F(SimulationBankTest, EveryLabTakesItsExpectedCommands) {
    QList<int> qids;
    // Every SIM question in the bank is taken, in QId order, and the test asks for at least three.
    const auto rs = gconDb().OpenRecordset("SELECT QId FROM Questions WHERE QType = 'SIM' ORDER BY QId");
    for (auto r = rs; !r.Eof(); r.MoveNext()) qids << r.Int("QId");
    ASSERT_GE(qids.size(), 3);
    int exhibitsAlone = 0;
    for (int qid : qids) {
        SCOPED_TRACE(qid);
        const auto row = simanswers::confRow(qid);
        ASSERT_TRUE(row.has_value());
        RouterConsole console;
        console.resize(600, 300);
        console.show();
        console.AppPath(appPath());
        console.InitSim();
        // The extension of the stored file chooses the load. An "exp" file is loaded as an exhibit
        // alone and is counted. Anything else must be "con" and is loaded as a configuration.
        const QString ext = frmsimultor::GetFileExt(row->expConf);
        if (ext == "exp") {
            console.LoadExhibitFile(row->expConf);
            ++exhibitsAlone;
        } else {
            ASSERT_EQ(ext, "con");
            console.LoadConfigFile(row->expConf);
        }
        // A bare Return is sent before the expected commands are typed.
        QTest::keyClick(console.textArea(), Qt::Key_Return);
        const QVector<simcommands::ExpectedCommand> expected = simanswers::expectedCommands(qid);
        ASSERT_FALSE(expected.isEmpty());
        for (const auto& c : expected) {
            QStringList words;
            // The graded words, with their values in place, are typed joined by single spaces,
            // then Return, one command per line.
            for (const auto& w : simcommands::gradedWords(c)) words << w.word;
            QTest::keyClicks(console.textArea(), words.join(' '));
            QTest::keyClick(console.textArea(), Qt::Key_Return);
        }
        // The session is split into lines, and each expected command must be found in them. On
        // failure, the message shows the prompt, the command and the whole session.
        const QStringList lines = simcommands::splitLines(console.GetSessionText());
        for (const auto& c : expected)
            EXPECT_TRUE(simcommands::sessionTypes(lines, c)) << c.prompt().toStdString() << c.command.toStdString()
                                                             << "\n" << lines.join('\n').toStdString();
        EXPECT_FALSE(lines.join('\n').contains("% ")) << lines.join('\n').toStdString();
    }
    // At least one lab in the bank must be an exhibit with no configuration.
    EXPECT_GE(exhibitsAlone, 1);
}
