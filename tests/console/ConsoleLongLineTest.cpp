// The router console showing an answer with a line far longer than a screen:
// the line is cut after its start, the other lines and the session stay.

#include <QPlainTextEdit>

#include "common/ProgramFixture.h"
#include "platform/Text.h"
#include "platform/console/RouterConsole.h"

namespace {

class ConsoleLongLineTest : public ProgramFixture {};

TEST_F(ConsoleLongLineTest, AnAnswerLineLongerThanTheBoundIsCutTheRestShownWhole) {
    RouterConsole console;
    console.resize(500, 200);
    console.show();
    console.AppPath(folder());
    console.InitSim();
    const QString session = console.GetSessionText();

    QString command = QStringLiteral("R1(config)#hostname R");
    while (command.size() < (1 << 20)) command += QStringLiteral(" subnet");
    console.ShowAnswerText(QStringLiteral("Commands\r\nR1>enable\r\n") + command + QStringLiteral("\r\nR1(config)#end"));

    const QStringList shown = console.textArea()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], "Commands");
    EXPECT_EQ(shown[1], "R1>enable");
    EXPECT_EQ(shown[2], command.left(kShownTextChars) + QChar(0x2026));
    EXPECT_EQ(shown[3], "R1(config)#end");
    EXPECT_EQ(console.GetSessionText(), session) << "the answer shown is not the session";
}

}  // namespace
