// The router console control on screen: keys, files named by the bank, the
// exhibit window, and the stand-in that window tests use.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "common/FakeSimCtl.h"
#include "common/ProgramFixture.h"
#include "console/ConsoleTestData.h"
#include "platform/console/RouterConfig.h"
#include "platform/console/RouterConsole.h"

namespace {

// A fresh session holds exactly this text after InitSim, after LoadConfigFile and after
// ResetConsole; the tests below compare against it.
const QString kBanner = QStringLiteral("Press \"Enter\" to start");

class RouterConsoleTest : public ProgramFixture {
protected:
    // Every test starts with a 500x200 console that is shown, given the program folder and
    // started. A two-router lab and an exhibit are written under labs before that.
    void SetUp() override {
        ProgramFixture::SetUp();
        QDir(folder()).mkpath(QStringLiteral("labs"));
        write(QStringLiteral("labs/ospf1.con"), kTwoRouters);
        write(QStringLiteral("labs/topology.exp"), "R1 ---- S0/0 ---- R2\nConfigure the link.\n");
        console = std::make_unique<RouterConsole>();
        console->resize(500, 200);
        console->show();
        console->AppPath(folder());
        console->InitSim();
    }
    void TearDown() override {
        // The console is destroyed before the fixture's TearDown, so its windows are gone before
        // forms are unloaded and the database is closed.
        console.reset();
        ProgramFixture::TearDown();
    }
    void write(const QString& relative, const QByteArray& content) {
        QFile f(file(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void typeLine(const QString& text) {
        QTest::keyClicks(console->textArea(), text);
        QTest::keyClick(console->textArea(), Qt::Key_Return);
    }
    // Session lines are separated by CRLF. split keeps empty parts, so an Enter on an empty line
    // shows up as an empty string.
    QStringList lines() const { return console->GetSessionText().split(QStringLiteral("\r\n")); }

    std::unique_ptr<RouterConsole> console;
};

}  // namespace

TEST_F(RouterConsoleTest, TypingOnTheScreenRunsCommandsAfterThePrompt) {
    // A backslash path, as the bank writes it, is resolved against the folder given to AppPath.
    console->LoadConfigFile(QStringLiteral("labs\\ospf1.con"));
    EXPECT_EQ(console->GetSessionText(), kBanner);
    EXPECT_EQ(console->textArea()->toPlainText(), kBanner);
    EXPECT_EQ(console->textArea()->font().family(), QStringLiteral("Courier New"));

    // Enter leaves the banner for the first prompt. "enablx" minus one Backspace leaves "enabl",
    // and typing "e" completes "enable".
    QTest::keyClick(console->textArea(), Qt::Key_Return);
    QTest::keyClicks(console->textArea(), QStringLiteral("enablx"));
    QTest::keyClick(console->textArea(), Qt::Key_Backspace);
    typeLine(QStringLiteral("e"));
    typeLine(QStringLiteral("conf t"));
    typeLine(QStringLiteral("hostname Edge"));
    // Ctrl+Z ends configuration mode and is echoed as ^Z. Two Ups reach "conf t", which Enter runs
    // again under the new hostname.
    QTest::keyClick(console->textArea(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(console->textArea(), Qt::Key_Up);  // the last command comes back
    QTest::keyClick(console->textArea(), Qt::Key_Up);
    QTest::keyClick(console->textArea(), Qt::Key_Return);

    EXPECT_EQ(lines(), (QStringList{kBanner, "", "R1>enable", "R1#conf t",
                                    "Enter configuration commands, one per line.  End with CNTL/Z.",
                                    "R1(config)#hostname Edge", "Edge(config)#^Z", "Edge#conf t",
                                    "Enter configuration commands, one per line.  End with CNTL/Z.", "Edge(config)#"}));
    // The screen holds exactly the session text, with LF line ends instead of CRLF.
    EXPECT_EQ(console->textArea()->toPlainText(),
              console->GetSessionText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // characterCount includes the document's closing paragraph separator, so the count minus one
    // is the position after the last character.
    EXPECT_EQ(console->textArea()->textCursor().position(), console->textArea()->document()->characterCount() - 1);
}

TEST_F(RouterConsoleTest, FindsTheBankFilesWhateverTheirSeparatorsAndLetterCase) {
    // The same file is spelled with backslashes, with slashes, and with a leading separator in
    // upper case; each spelling must load both routers.
    for (const QString& name : {QStringLiteral("labs\\ospf1.con"), QStringLiteral("labs/ospf1.con"),
                                QStringLiteral("\\LABS\\OSPF1.CON")}) {
        console->InitSim();
        console->LoadConfigFile(name);
        // Enter from the banner gives R1's prompt, and telnet R2 reaches R2's prompt, so both
        // routers of kTwoRouters are loaded.
        typeLine(QString());
        EXPECT_EQ(lines().back(), "R1>") << name.toStdString();
        typeLine(QStringLiteral("telnet R2"));
        EXPECT_EQ(lines().back(), "R2>") << name.toStdString();
    }

    // The name differs in case from the topology.exp on disk. Loading it opens no window; only
    // ShowExhibit does that.
    console->LoadExhibitFile(QStringLiteral("labs\\Topology.exp"));
    EXPECT_EQ(console->exhibitWindow(), nullptr);
    console->ShowExhibit();
    QWidget* window = console->exhibitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Exhibit");
    auto* text = child<QPlainTextEdit>(window, "txtExhibit");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), "R1 ---- S0/0 ---- R2\nConfigure the link.\n");
    EXPECT_FALSE(window->isModal());
}

TEST_F(RouterConsoleTest, MissingOrDamagedFilesNeverStopTheConsole) {
    // The length is given explicitly, so the leading NUL does not end the data.
    write(QStringLiteral("labs/junk.con"), QByteArray("\x00\xff\xfe\x01garbage\n\x1b[0m", 15));
    write(QStringLiteral("labs/empty.con"), QByteArray());
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"missing", "labs\\nothere.con"}, {"a folder", "labs"},          {"empty name", ""},
        {"binary junk", "labs\\junk.con"}, {"empty file", "labs\\empty.con"},
    };
    for (const Case& c : cases) {
        console->InitSim();
        EXPECT_NO_THROW(console->LoadConfigFile(QString::fromLatin1(c.file))) << c.name;
        // Whatever the file was, the session still starts at the banner, and the console answers
        // with a default router whose hostname is Router.
        EXPECT_EQ(console->GetSessionText(), kBanner) << c.name;
        typeLine(QString());
        typeLine(QStringLiteral("enable"));
        typeLine(QStringLiteral("show running-config"));
        EXPECT_TRUE(lines().contains("hostname Router")) << c.name;
        EXPECT_EQ(lines().back(), "Router#") << c.name;
    }

    // No exhibit loaded, or one that cannot be read: a short notice in the window.
    console->InitSim();
    // ShowExhibit with nothing loaded still opens a window, and that window holds a notice.
    EXPECT_NO_THROW(console->ShowExhibit());
    auto* text = child<QPlainTextEdit>(console->exhibitWindow(), "txtExhibit");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "No exhibit is available for this question.");
    // Loading a missing exhibit while the window is open changes its text at once, naming the file
    // as it was given.
    EXPECT_NO_THROW(console->LoadExhibitFile(QStringLiteral("labs\\gone.exp")));
    EXPECT_EQ(text->toPlainText(), "The exhibit \"labs\\gone.exp\" could not be read.");
}

TEST_F(RouterConsoleTest, AConfigurationBringsTheExhibitOfItsLab) {
    const struct {
        const char* config;
        const char* exhibit;
    } names[] = {{"labs\\ospf1.con", "labs\\ospf1.exp"}, {"labs/r1.CON", "labs/r1.exp"}, {"lab.old.con", "lab.old.exp"},
                 {"labs\\topology.exp", ""}, {"labs\\noextension", ""}, {"labs.d\\r1", ""}, {"", ""}};
    // A .con ending is swapped for .exp, in any letter case ("r1.CON" gives "r1.exp"); only the
    // last dot counts ("lab.old.con"). Any other extension, none at all, or a dot only in a folder
    // name ("labs.d\\r1") gives an empty name.
    for (const auto& n : names)
        EXPECT_EQ(console::labExhibitName(QString::fromLatin1(n.config)), QString::fromLatin1(n.exhibit)) << n.config;

    // A lab with an exhibit of its own: shown by the Exhibit button.
    write(QStringLiteral("labs/ospf1.exp"), "R1 ---- R2 (area 0)\n");
    // "OSPF1" in upper case still finds ospf1.con and, with it, ospf1.exp.
    console->LoadConfigFile(QStringLiteral("labs\\OSPF1.con"));
    console->ShowExhibit();
    auto* text = child<QPlainTextEdit>(console->exhibitWindow(), "txtExhibit");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "R1 ---- R2 (area 0)\n");
    typeLine(QString());
    EXPECT_EQ(lines().back(), "R1>");  // and the configuration is loaded as before

    // A lab without one: nothing of an earlier question's exhibit is left.
    write(QStringLiteral("labs/plain.con"), kTwoRouters);
    console->InitSim();
    console->LoadConfigFile(QStringLiteral("labs\\plain.con"));
    console->ShowExhibit();
    // The text widget taken earlier is reused, and it now shows the notice instead of the earlier
    // lab's exhibit.
    EXPECT_EQ(text->toPlainText(), "No exhibit is available for this question.");
}

TEST_F(RouterConsoleTest, EachLoadedLabBringsItsOwnExhibitOrNone) {
    // One console serves question after question (the exam window's simlets):
    // the next load replaces the exhibit as it replaces the routers.
    write(QStringLiteral("labs/ospf1.exp"), "R1 ---- R2 (area 0)\n");
    write(QStringLiteral("labs/plain.con"), kTwoRouters);
    write(QStringLiteral("labs/other.con"), kTwoRouters);
    write(QStringLiteral("labs/other.exp"), "R1 ---- R3\n");
    const QString none = QStringLiteral("No exhibit is available for this question.");
    const struct {
        const char* next;
        QString shown;
    } cases[] = {
        {"labs\\plain.con", none},  // a lab without an exhibit
        {"NA", none},                // no lab at all
        {"labs\\gone.con", none},   // a lab that is not there
        {"labs\\other.con", QStringLiteral("R1 ---- R3\n")},
    };
    // Each round first loads ospf1 and checks that its exhibit is shown, then loads the case's
    // file in its place.
    for (const auto& c : cases) {
        console->LoadConfigFile(QStringLiteral("labs\\ospf1.con"));
        console->ShowExhibit();
        auto* text = child<QPlainTextEdit>(console->exhibitWindow(), "txtExhibit");
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->toPlainText(), "R1 ---- R2 (area 0)\n");
        console->ResetConsole();  // leaving the question keeps what is loaded
        console->LoadConfigFile(QString::fromLatin1(c.next));
        // The window that is still open changes with the load, before ShowExhibit is called again.
        EXPECT_EQ(text->toPlainText(), c.shown) << c.next << ": the open window follows";
        console->ShowExhibit();
        EXPECT_EQ(text->toPlainText(), c.shown) << c.next;
        // The window is closed so that each round starts without one showing.
        console->exhibitWindow()->close();
    }
}

TEST_F(RouterConsoleTest, ResetAnswerAndRecordedSession) {
    console->LoadConfigFile(QStringLiteral("labs\\ospf1.con"));
    typeLine(QString());
    typeLine(QStringLiteral("en"));
    const QString session = console->GetSessionText();

    // Showing the answer replaces the screen with the answer text, with LF line ends, but leaves
    // the recorded session untouched.
    console->ShowAnswerText(QStringLiteral("Commands\r\nR1#configure terminal"));
    EXPECT_EQ(console->textArea()->toPlainText(), "Commands\nR1#configure terminal");
    typeLine(QStringLiteral("disable"));  // ignored while the answer is shown
    EXPECT_EQ(console->GetSessionText(), session);

    console->ResetConsole();
    EXPECT_EQ(console->GetSessionText(), kBanner);
    EXPECT_EQ(console->textArea()->toPlainText(), kBanner);

    // A recorded session is shown with its CRLFs turned into LFs. Loading what GetSessionText gave
    // back yields the same text again, so a session survives being saved and restored.
    console->LoadSessionText(QStringLiteral("\r\n") + session);
    EXPECT_EQ(console->GetSessionText(), QStringLiteral("\r\n") + session);
    EXPECT_EQ(console->textArea()->toPlainText(), QStringLiteral("\n") + QString(session).replace("\r\n", "\n"));
    const QString recorded = console->GetSessionText();
    console->LoadSessionText(recorded);
    EXPECT_EQ(console->GetSessionText(), recorded);
}

// The note of letters left out stays whatever keys come after, naming each
// letter left out since it appeared, and goes with a new session, a recorded
// one or the answer.
TEST_F(RouterConsoleTest, TheNoteOfALetterLeftOutStaysUntilTheSessionChanges) {
    QLabel* note = console->leftOutNote();
    EXPECT_EQ(note->objectName(), "lblConsoleLeftOut");
    const QString lostOmega = QStringLiteral("[\u03A9] cannot be kept in a saved result and was left out");
    const struct {
        const char* name;
        std::function<void()> act;
        QString note;  // after it; empty: none
    } ends[] = {
        {"a letter kept", [&] { QTest::keyClicks(console->textArea(), "e"); }, lostOmega},
        {"Backspace", [&] { QTest::keyClick(console->textArea(), Qt::Key_Backspace); }, lostOmega},
        {"Enter", [&] { QTest::keyClick(console->textArea(), Qt::Key_Return); }, lostOmega},
        {"Shift", [&] { QTest::keyClick(console->textArea(), Qt::Key_Shift); }, lostOmega},
        {"another letter left out, after Enter",
         [&] {
             // Ж is new and Ω repeats: the note names each letter once, in the order the letters
             // were first left out.
             QTest::keyClick(console->textArea(), Qt::Key_Return);
             typeKeys(console->textArea(), QStringLiteral("\u0416\u03A9"));
         },
         QStringLiteral("[\u03A9] and [\u0416] cannot be kept in a saved result and were left out")},
        {"a new session", [&] { console->ResetConsole(); }, {}},
        {"a recorded session", [&] { console->LoadSessionText("\r\nR1>"); }, {}},
        {"the answer shown", [&] { console->ShowAnswerText("Commands"); }, {}},
        {"another lab", [&] { console->LoadConfigFile(QStringLiteral("labs\\ospf1.con")); }, {}},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        // Each case starts from a fresh lab at R1's prompt and types Ω. The letter does not reach
        // the session, which still ends with "R1>".
        console->InitSim();
        console->LoadConfigFile(QStringLiteral("labs\\ospf1.con"));
        typeLine(QString());
        typeKeys(console->textArea(), QStringLiteral("\u03A9"));
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), asNoted(lostOmega, note));
        EXPECT_TRUE(console->GetSessionText().endsWith("R1>"));
        e.act();
        // Keys, Backspace, Enter and Shift leave the note showing; a reset, a recorded session,
        // the answer or another lab hides it.
        EXPECT_EQ(note->isVisible(), !e.note.isEmpty());
        if (!e.note.isEmpty()) {
            EXPECT_EQ(note->text(), asNoted(e.note, note));
        }
    }
}

TEST_F(RouterConsoleTest, WindowsGetTheConsoleOrTheTestStandIn) {
    QWidget host;
    // With no FakeSimCtls alive, the factory makes a RouterConsole named UserControlSim1 as a
    // child of the host.
    SimCtl* real = createSimCtl(&host);
    EXPECT_EQ(real->objectName(), "UserControlSim1");
    EXPECT_NE(qobject_cast<RouterConsole*>(real), nullptr);
    EXPECT_EQ(host.findChild<SimCtl*>("UserControlSim1"), real);

    FakeSimCtl* fake = nullptr;
    {
        FakeSimCtls fakes;
        fakes.sessionText = "\r\nR1>enable";
        // A name passed to createSimCtl becomes the control's objectName.
        SimCtl* made = createSimCtl(&host, "Console2");
        fake = qobject_cast<FakeSimCtl*>(made);
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fakes.last(), fake);
        EXPECT_EQ(fake->objectName(), "Console2");

        fake->AppPath(folder());
        fake->InitSim();
        fake->LoadConfigFile("labs\\ospf1.con");
        // The fake returns the session text it was seeded with. ResetConsole then empties both
        // texts, and each read appears in ops as well.
        EXPECT_EQ(fake->GetSessionText(), "\r\nR1>enable");
        fake->ShowAnswerText("Commands");
        fake->ResetConsole();
        EXPECT_EQ(fake->GetSessionText(), "");
        EXPECT_EQ(fake->answerText(), "");
        EXPECT_EQ(fake->ops(), (QStringList{"AppPath", "InitSim", "LoadConfigFile", "GetSessionText",
                                            "ShowAnswerText", "ResetConsole", "GetSessionText"}));
        EXPECT_EQ(fake->lastArg("AppPath"), folder());
        EXPECT_EQ(fake->lastArg("LoadConfigFile"), "labs\\ospf1.con");
    }
    EXPECT_NE(qobject_cast<RouterConsole*>(createSimCtl(&host)), nullptr);  // the factory is restored
}
