// The simulation window on a real exam window: what it loads into the console,
// Save and Close, Reset and Show Answer with what they store, the read-only
// modes, and the exam clock's hold on it and on what it opens.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "common/ExamWindowFixture.h"
#include "common/HangGuard.h"
#include "common/FakeSimCtl.h"
#include "exam/frmFlashCard.h"
#include "grading/frmGrade.h"
#include "platform/console/RouterConsole.h"
#include "simulation/SimResultFile.h"
#include "simulation/frmsimultor.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Starting text of every console session. openSim falls back to it, and the "nothing typed" save
// case shows that a session holding only this text writes no file and records no name.
const QString kBanner = QStringLiteral("Press \"Enter\" to start");
// A session that types both expected commands of question 5.
const QString kFullSession = kBanner + "\r\n\r\nR1>en\r\nR1#conf t\r\nR1(config)#int g0/0\r\n"
                                       "R1(config-if)#ip add 10.1.1.1 255.0.0.0\r\nR1(config-if)#";
// Same steps as kFullSession, but the mask 255.0 does not match row 2's 255.0.0.0. Saving it marks
// only row 1 typed ({1, 0, 0}) and sets Incorrect. kFullSession's "en" and "ip add" still count,
// so the abbreviations are accepted and the mask is what fails.
const QString kHalfSession = kBanner + "\r\n\r\nR1>enable\r\nR1#conf t\r\nR1(config)#int g0/0\r\n"
                                       "R1(config-if)#ip address 10.1.1.1 255.0\r\nR1(config-if)#";

}  // namespace

// Every test here starts from question 5, a simulation with three command rows, and question 6, a
// single-choice question. The exam is made of both, in that order.
class SimulationWindowTest : public ExamWindowFixture {
protected:
    // Row 3 has the command 'NA', and no case ever marks it typed. Row 2's CmdVal1 and CmdVal2 are
    // the values that fill its <a> and <m>, as the Show Answer text proves.
    void SetUp() override {
        ExamWindowFixture::SetUp();
        // Clears all command rows first, so typed() reads back only the three rows inserted below.
        con().Execute("DELETE FROM Simulator_commands");
        // The last text is the question's explanation, which keeps cmdflash visible in learn mode.
        addQuestion(5, "SIM", "Address G0/0 of R1.", {}, "NA", "ip address, then no shutdown.");
        // The .con extension on Exp_Conf makes the console load it through LoadConfigFile.
        setConf(5, "Give R1's G0/0 the address 10.1.1.1/8 & bring it up.", "labs\\r1.con");
        con().Execute("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, "
                      "CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES "
                      "(5, 1, 'enable', '>', 'R1', 'NA', 'R1#', 'NA', 'NA', 'NA', 'NA'),"
                      "(5, 2, 'ip address <a> <m>', '(config-if)#', 'R1', 'NA', 'R1(config-if)#', "
                      "'10.1.1.1', '255.0.0.0', 'NA', 'NA'),"
                      "(5, 3, 'NA', '#', 'R1', 'NA', 'R1#', 'NA', 'NA', 'NA', 'NA')");
        addQuestion(6, "S", "Which port does DNS use?", {{"53", true}, {"25"}});
        setExam({5, 6});
    }
    // Deletes before inserting, so each Qid keeps exactly one Confpath row. The new row leaves
    // Simuresfilename null, which recorded() reports as nothing recorded.
    void setConf(int qid, const QString& text, const QVariant& expConf) {
        con().Execute("DELETE FROM Simulator_Confpath WHERE Qid = ?", {qid});
        con().Execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, ?, ?)",
                      {qid, text, expConf});
    }
    // A null QString (the default {}) falls back to the banner. A non-null empty "" is kept, which
    // is how the "empty console" case gets a console with no text at all. The text is set before
    // the click so the console the window creates starts with it.
    frmsimultor* openSim(const QString& session = {}) {
        fakes.sessionText = session.isNull() ? kBanner : session;
        clickButton(exam, "cmdSimulator");
        // Returns null if the click did not load the window, which is why callers ASSERT_NE on the
        // result.
        return forms::ifLoaded<frmsimultor>();
    }
    // qobject_cast yields null when the window holds the real RouterConsole, as in
    // SimulationConsoleViewTest. That class reaches the console through screen() instead.
    static FakeSimCtl* console(frmsimultor* w) { return qobject_cast<FakeSimCtl*>(w->UserControlSim1); }
    // Plain files only, sorted by name. Cases compare both the count and the exact names of the
    // session files written.
    QStringList resultFiles() const { return QDir(file("Simures")).entryList(QDir::Files, QDir::Name); }
    // A null QVariant means no session name is recorded for question 5.
    QVariant recorded() { return con().Scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 5"); }
    // Reads CmdTyped in Index order, so after a full save the list reads {1, 1, 0}: rows 1 and 2
    // matched, row 3 never.
    QList<int> typed() {
        QList<int> out;
        const auto rs = con().OpenRecordset("SELECT CmdTyped FROM Simulator_commands WHERE QId = 5 ORDER BY [Index]");
        for (auto r = rs; !r.Eof(); r.MoveNext()) out << r.Int("CmdTyped");
        return out;
    }

    FakeSimCtls fakes;
};

// Opening shows the window modally as the exam's only child. Its clock mirrors the exam's, and the
// console receives AppPath, InitSim and then the lab load, in that order.
TEST_F(SimulationWindowTest, OpensModallyForTheQuestionWithItsLabLoaded) {
    openExam();
    frmsimultor* sim = openSim();
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->isVisible());
    EXPECT_TRUE(sim->isShownModal());
    EXPECT_EQ(sim->windowTitle(), "Simulator");
    EXPECT_EQ(exam->openChild(), sim);
    EXPECT_EQ(sim->lblsimuqid->text(), "5");
    EXPECT_EQ(sim->lblsimuqus->text(), "Give R1's G0/0 the address 10.1.1.1/8 & bring it up.");
    EXPECT_EQ(sim->lbltime->text(), exam->lblTime->text());
    tick();
    // The copied time stays equal after a tick, so the window follows the clock rather than
    // copying it once.
    EXPECT_EQ(sim->lbltime->text(), exam->lblTime->text());
    EXPECT_TRUE(sim->cmdflash->isVisibleTo(sim));  // learn mode with an explanation
    EXPECT_TRUE(sim->cmdShowAns->isEnabled());
    EXPECT_TRUE(sim->lblsimuinstr2->text().startsWith("This task involves router simulations."));
    EXPECT_TRUE(sim->vscsimuinstr->isVisibleTo(sim));  // the instructions are taller than their frame
    EXPECT_EQ(console(sim)->ops(), (QStringList{"AppPath", "InitSim", "LoadConfigFile"}));
    EXPECT_EQ(console(sim)->lastArg("LoadConfigFile"), "labs\\r1.con");
    // AppPath is given the exam's folder, the same base that file() resolves Simures against.
    EXPECT_EQ(console(sim)->lastArg("AppPath"), folder());

    clickButton(sim, "cmdsimuexhibit");
    EXPECT_EQ(console(sim)->count("ShowExhibit"), 1);
    // Cancel closes the window, clears the exam's open child and writes no result file, even
    // though the console was used.
    clickButton(sim, "cmdcancel");
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmsimultor>());
    EXPECT_EQ(exam->openChild(), nullptr);
    EXPECT_TRUE(resultFiles().isEmpty());

    // Moving the instruction bar moves the title and the text under it.
    sim = openSim();
    // Positions are in twips. Scrolling the instruction bar by 360 moves the title up by the same
    // 360, within one pixel.
    const int titleTop = twips::top(sim->lblsimuinstr1);
    sim->vscsimuinstr->setValue(360);
    EXPECT_NEAR(twips::top(sim->lblsimuinstr1), titleTop - 360, kPixel);
    // The text label stays 50 twips under the title's bottom after the scroll, so both labels move
    // together.
    EXPECT_NEAR(twips::top(sim->lblsimuinstr2),
                twips::top(sim->lblsimuinstr1) + twips::height(sim->lblsimuinstr1) + 50, kPixel);
}

TEST_F(SimulationWindowTest, TheFileNameDecidesWhatTheConsoleLoads) {
    const struct {
        QVariant expConf;
        const char* load;  // the operation after InitSim, or nothing
    } cases[] = {
        {"labs\\r1.con", "LoadConfigFile"}, {"labs\\r1.exp", "LoadExhibitFile"}, {"NA", nullptr},
        {"R1.CON", nullptr},                {"lab.old.con", nullptr},            {"lab.con.old", "LoadConfigFile"},
        {"noextension", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expConf.toString().toStdString());
        // startOver resets between cases, so each case's Confpath row must be written after it and
        // before openExam.
        startOver();
        setConf(5, "Task.", c.expConf);
        openExam();
        frmsimultor* sim = openSim();
        ASSERT_NE(sim, nullptr);
        QStringList expected{"AppPath", "InitSim"};
        if (c.load) expected << c.load;
        EXPECT_EQ(console(sim)->ops(), expected);
        if (c.load) {
            // The name reaches the console unchanged, backslash included.
            EXPECT_EQ(console(sim)->lastArg(c.load), c.expConf.toString());
        }
    }
    // Without a row: the design caption and a console with nothing loaded.
    startOver();
    // With no Confpath row at all, the window still opens. It shows the design caption and only
    // the two start-up operations.
    con().Execute("DELETE FROM Simulator_Confpath");
    openExam();
    frmsimultor* sim = openSim();
    EXPECT_EQ(sim->lblsimuqus->text(), "Simulator question");
    EXPECT_EQ(console(sim)->ops(), (QStringList{"AppPath", "InitSim"}));
}

// Each case runs one action and then compares the disk, the recorded name, the graded rows and
// question 5's flags. For example, "nothing typed" leaves no file and Attempted 0, yet Incorrect
// is 1. "reset after a save" keeps the old file but clears the name and the typed marks, while the
// flags stay at 1.
TEST_F(SimulationWindowTest, SaveResetAndShowAnswerLeaveTheStoredStateTheyShould) {
    struct State {
        int files;         // result files on disk
        bool recorded;     // a name is recorded
        QList<int> typed;  // CmdTyped of the three rows
        int attempted, incorrect;
    };
    // SaveAgainMore saves kFullSession over a first save of kHalfSession. Its expected {1, 0, 0}
    // with one file shows the first graded save stands and no second file is written.
    enum Action { Save, SaveAgainMore, ResetYes, ResetNo, ResetThenSave, ShowAnswerTwice };
    const struct {
        const char* name;
        QString session;
        Action then;
        State after;
        bool windowOpen;
    } cases[] = {
        {"full session saved", kFullSession, Save, {1, true, {1, 1, 0}, 1, 0}, false},
        {"half session saved", kHalfSession, Save, {1, true, {1, 0, 0}, 1, 1}, false},
        {"nothing typed", kBanner, Save, {0, false, {0, 0, 0}, 0, 1}, false},
        {"empty console", "", Save, {0, false, {0, 0, 0}, 0, 1}, false},
        {"second save keeps the first", kHalfSession, SaveAgainMore, {1, true, {1, 0, 0}, 1, 1}, false},
        {"reset after a save", kHalfSession, ResetYes, {1, false, {0, 0, 0}, 1, 1}, true},
        {"reset refused", kHalfSession, ResetNo, {1, true, {1, 0, 0}, 1, 1}, true},
        {"reset, then a new session saved", kHalfSession, ResetThenSave, {2, true, {1, 1, 0}, 1, 0}, false},
        {"show answer on and off", kFullSession, ShowAnswerTwice, {0, false, {0, 0, 0}, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // Result files from the previous case are removed, so each case counts only what it writes
        // itself.
        for (const QString& f : resultFiles()) QFile::remove(file("Simures/" + f));
        setExam({5, 6});
        openExam();
        frmsimultor* sim = openSim(c.session);
        ASSERT_NE(sim, nullptr);
        switch (c.then) {
        case Save: clickButton(sim, "cmdsaveclose"); break;
        case SaveAgainMore:
        case ResetYes:
        case ResetNo:
        case ResetThenSave:
            // Every multi-step action starts with a real save and a reopen, so a recorded session
            // exists for the reset or second save to act on.
            clickButton(sim, "cmdsaveclose");
            processEvents();
            sim = openSim();
            // Reopening restores the saved session, and the console receives it with "\r\n" put in
            // front of the text that was saved.
            EXPECT_EQ(console(sim)->lastArg("LoadSessionText"), "\r\n" + c.session);  // restored
            if (c.then == SaveAgainMore) {
                console(sim)->setSessionText(kFullSession);
                clickButton(sim, "cmdsaveclose");
            } else {
                // The reply is queued before the click because the confirmation box is shown
                // during it. Yes resets the console once; No leaves the console and everything
                // stored as it was.
                msgs.answer(c.then == ResetNo ? MsgResult::No : MsgResult::Yes);
                clickButton(sim, "cmdreset");
                EXPECT_EQ(msgs.last().text, "Do you want to reset the answers");
                EXPECT_EQ(msgs.last().title, "Reset");
                EXPECT_EQ(console(sim)->count("ResetConsole"), c.then == ResetNo ? 0 : 1);
                // After a confirmed reset, a new save writes a second file (two in all) and grades
                // the new session as {1, 1, 0} with Incorrect 0.
                if (c.then == ResetThenSave) {
                    console(sim)->setSessionText(kFullSession);
                    clickButton(sim, "cmdsaveclose");
                }
            }
            break;
        case ShowAnswerTwice:
            // Show Answer lists the expected commands under "Commands", each behind its prompt,
            // with <a> and <m> filled from CmdVal1 and CmdVal2. Row 3's 'NA' command is left out.
            clickButton(sim, "cmdShowAns");
            EXPECT_TRUE(sim->showAnswerOn());
            EXPECT_EQ(console(sim)->answerText(),
                      "Commands\r\nR1>enable \r\nR1(config-if)#ip address 10.1.1.1 255.0.0.0  ");
            clickButton(sim, "cmdShowAns");
            EXPECT_FALSE(sim->showAnswerOn());
            // Turning the answer off clears the console, which is why this case ends with nothing
            // saved while the window stays open.
            EXPECT_EQ(console(sim)->GetSessionText(), "");  // the unsaved session went with the answer
            break;
        }
        processEvents();
        EXPECT_EQ(forms::isLoaded<frmsimultor>(), c.windowOpen);
        EXPECT_EQ(int(resultFiles().size()), c.after.files);
        EXPECT_EQ(!recorded().isNull(), c.after.recorded);
        if (c.after.recorded) {
            // The recorded name plus ".txt" must be one of the files in Simures, tying the stored
            // name to the file written.
            EXPECT_TRUE(resultFiles().contains(recorded().toString() + ".txt"));
        }
        EXPECT_EQ(typed(), c.after.typed);
        EXPECT_EQ(questFlag(5, "Attempted"), c.after.attempted);
        EXPECT_EQ(questFlag(5, "Incorrect"), c.after.incorrect);
        EXPECT_EQ(msgs.unexpected(), 0);
    }
}

// With Simures gone, the write fails. The window stays open with the session intact, a message
// names the folder, and no name, typed mark or Attempted flag is stored.
TEST_F(SimulationWindowTest, ASessionThatCannotBeWrittenStaysOnScreenAndNothingIsRecorded) {
    ASSERT_TRUE(QDir(file("Simures")).removeRecursively());
    openExam();
    frmsimultor* sim = openSim(kFullSession);
    clickButton(sim, "cmdsaveclose");
    processEvents();
    ASSERT_TRUE(forms::isLoaded<frmsimultor>());
    EXPECT_TRUE(msgs.last().text.contains("Simures"));
    EXPECT_TRUE(msgs.last().text.contains("Nothing was recorded"));
    EXPECT_EQ(console(sim)->GetSessionText(), kFullSession);
    EXPECT_TRUE(recorded().isNull());
    EXPECT_EQ(typed(), (QList<int>{0, 0, 0}));
    EXPECT_EQ(questFlag(5, "Attempted"), 0);

    // Once the folder is back, the same session is saved.
    ASSERT_TRUE(QDir(folder()).mkdir("Simures"));
    clickButton(sim, "cmdsaveclose");
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmsimultor>());
    EXPECT_EQ(typed(), (QList<int>{1, 1, 0}));
}

// The triggers work at the SQLite level. RAISE(IGNORE) in a BEFORE UPDATE trigger makes the update
// silently change no row, while RAISE(ABORT) fails the statement. A save is judged whole only if
// the rows really changed, not merely if no error was raised.
TEST_F(SimulationWindowTest, ASaveThatCannotBeRecordedAndGradedWholeStoresNothingAndKeepsNoFile) {
    // Each case breaks one step of Save and Close; the step is mended before
    // the second Save and Close, which must then record and grade the session.
    const struct {
        const char* name;
        const char* breakIt;  // run after the window opened
        const char* mendIt;
    } cases[] = {
        {"no simulator entry", "DELETE FROM Simulator_Confpath WHERE Qid = 5",
         "INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (5, 'Task.', 'NA')"},
        {"the name update changes no row",
         "CREATE TRIGGER keep_name BEFORE UPDATE ON Simulator_Confpath BEGIN SELECT RAISE(IGNORE); END",
         "DROP TRIGGER keep_name"},
        {"grading fails",
         "CREATE TRIGGER no_typed BEFORE UPDATE ON Simulator_commands BEGIN SELECT RAISE(ABORT, 'disk I/O'); END",
         "DROP TRIGGER no_typed"},
        {"the question's flags fail",
         "CREATE TRIGGER no_flags BEFORE UPDATE ON QuestIds BEGIN SELECT RAISE(ABORT, 'disk I/O'); END",
         "DROP TRIGGER no_flags"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        for (const QString& f : resultFiles()) QFile::remove(file("Simures/" + f));
        // Exp_Conf 'NA' matches the row the first case's mend step inserts, so every case opens
        // the same way.
        setConf(5, "Task.", "NA");
        setExam({5, 6});
        openExam();
        frmsimultor* sim = openSim(kFullSession);
        ASSERT_NE(sim, nullptr);
        // Kept so the failed save can be shown to leave Incorrect exactly as it was, whatever
        // value the exam start gave it.
        const int incorrectBefore = questFlag(5, "Incorrect");
        con().Execute(c.breakIt);

        clickButton(sim, "cmdsaveclose");
        processEvents();
        // No file may remain even when the failing step comes after the session was written to
        // disk.
        EXPECT_EQ(resultFiles(), QStringList());
        if (!forms::isLoaded<frmsimultor>()) {
            ADD_FAILURE() << "the window closed as if the session were saved";
            // The mend step needs the window, so the case is abandoned once it has closed.
            continue;
        }
        // Exactly one message box is shown for the failed save.
        EXPECT_EQ(msgs.texts().size(), 1);
        EXPECT_TRUE(msgs.last().text.contains("Nothing was recorded")) << msgs.last().text.toStdString();
        EXPECT_EQ(console(sim)->GetSessionText(), kFullSession);
        EXPECT_TRUE(recorded().isNull());
        EXPECT_EQ(typed(), (QList<int>{0, 0, 0}));
        EXPECT_EQ(questFlag(5, "Attempted"), 0);
        EXPECT_EQ(questFlag(5, "Incorrect"), incorrectBefore);

        // Mending and saving again from the same open window must record, grade and leave exactly
        // one file, named by the recorded name.
        con().Execute(c.mendIt);
        clickButton(sim, "cmdsaveclose");
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmsimultor>());
        ASSERT_EQ(resultFiles().size(), 1);
        EXPECT_EQ(recorded().toString() + ".txt", resultFiles().value(0));
        EXPECT_EQ(typed(), (QList<int>{1, 1, 0}));
        EXPECT_EQ(questFlag(5, "Attempted"), 1);
        EXPECT_EQ(questFlag(5, "Incorrect"), 0);
    }
}

// The recorded file holds only "R1>enable", and row 1 alone is marked typed. This is the setup the
// read-only modes must report on.
TEST_F(SimulationWindowTest, TheReadOnlyModesShowTheExpectedCommands) {
    // A session recorded now, but the viewed result typed only the first command.
    QFile f(file("Simures/512.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("R1>enable\r\n");
    f.close();
    con().Execute("UPDATE Simulator_Confpath SET Simuresfilename = '512' WHERE Qid = 5");
    con().Execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = 5 AND [Index] = 1");

    // Saved-result view marks each expected command typed or not typed from CmdTyped, without
    // loading the session. Grade review, in certification mode, puts the loaded session before the
    // correct commands and hides the explanation button.
    const struct {
        bool* flag;
        bool cert;
        QString answer;
        bool sessionLoaded;
        bool flashShown;
    } cases[] = {
        {&gblnViewSaved, false,
         "Correct command for this question is as follows\r\nR1>enable    [typed]\r\n"
         "R1(config-if)#ip address 10.1.1.1 255.0.0.0     [not typed]",
         false, true},
        {&gblnGradeReview, true,
         "\r\nR1>enable\r\nCorrect command for this question is as follows\r\nR1>enable \r\n"
         "R1(config-if)#ip address 10.1.1.1 255.0.0.0  ",
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag == &gblnViewSaved ? "saved result" : "grade review");
        startOver();
        *c.flag = true;
        gblnCertMode = c.cert;
        openExam();
        if (c.flag == &gblnGradeReview) exam->DispQuestNOpts(5);
        frmsimultor* sim = openSim();
        ASSERT_NE(sim, nullptr);
        EXPECT_EQ(console(sim)->answerText(), c.answer);
        EXPECT_EQ(console(sim)->count("LoadSessionText"), c.sessionLoaded ? 1 : 0);
        // Only Cancel stays enabled, so nothing in these modes can change the console or what is
        // stored.
        for (const char* b : {"cmdsimuexhibit", "cmdShowAns", "cmdreset", "cmdsaveclose"})
            EXPECT_FALSE(child<QPushButton>(sim, b)->isEnabled()) << b;
        EXPECT_TRUE(sim->cmdcancel->isEnabled());
        EXPECT_FALSE(sim->lbltime->isVisibleTo(sim));
        EXPECT_EQ(sim->cmdflash->isVisibleTo(sim), c.flashShown);
        // The explanation button reads "Explanation" in these modes, against "&Flash Card" in a
        // live window.
        EXPECT_EQ(sim->cmdflash->text(), "Explanation");
        clickButton(sim, "cmdcancel");
        closeExam();
        *c.flag = false;
        gblnCertMode = false;
    }
}

// Whatever stands under the recorded session's name, the window opens at
// once and says why it shows no session; the stored answer and the thing
// under the name stay as they were, in every mode that reads the session,
// and Save and Close keeps the graded answer.
TEST_F(SimulationWindowTest, ARecordedSessionThatIsNoFileIsAnsweredAtOnceAndNothingChanges) {
    // Each kind puts something under the recorded name that is not a readable session. A pipe, a
    // link to the endless /dev/zero, a folder, and a sparse file one byte past kMaxFileBytes, the
    // smallest size that is too large.
    const QString path = file("Simures/512.txt");
    const struct {
        const char* name;
        std::function<void()> make;
        const char* why;
    } kinds[] = {
        {"a pipe", [&] { makePipe(path); }, "it is not a plain file"},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); }, "it is not a plain file"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "it is not a plain file"},
        {"a file larger than a session", [&] { makeSparseFile(path, simresults::kMaxFileBytes + 1); },
         "it is larger than any session the console records"},
    };
    enum Mode { Learn, GradeReview, SavedView };
    const char* const modeNames[] = {"learn mode", "grade review", "saved view"};
    // Snapshots the three tables as "a|b|c" rows, with "Null" for null cells. Equal snapshots
    // before and after show that nothing stored changed.
    const auto stored = [this] {
        QStringList rows;
        for (const char* sql : {"SELECT Qid, Simuresfilename FROM Simulator_Confpath ORDER BY Qid",
                                "SELECT QId, [Index], CmdTyped FROM Simulator_commands ORDER BY QId, [Index]",
                                "SELECT [Index], QId, Attempted, Incorrect FROM QuestIds ORDER BY [Index]"})
            for (const QVector<QVariant>& row : con().OpenRecordset(sql).rows()) {
                QStringList cells;
                for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
                rows << cells.join(QLatin1Char('|'));
            }
        return rows;
    };
    for (const auto& kind : kinds) {
        for (const Mode mode : {Learn, GradeReview, SavedView}) {
            // modeNames is indexed by the Mode values 0 to 2, in declaration order.
            SCOPED_TRACE(std::string(kind.name) + ", " + modeNames[mode]);
            startOver();
            setExam({5, 6});
            gblnGradeReview = mode == GradeReview;
            gblnViewSaved = mode == SavedView;
            openExam();
            if (mode == GradeReview) exam->DispQuestNOpts(5);
            // What an earlier Save and Close left, with something else put
            // under the file's name since.
            QFile::remove(path);
            QDir(path).removeRecursively();
            kind.make();
            // QFileInfo keeps what it read here. At the end it is compared with fresh QFileInfo
            // objects to show the kind was not replaced, followed or grown.
            const QFileInfo before(path);
            const QStringList filesBefore = resultFiles();
            // Stands for a save already graded: name 512, row 1 typed, and question 5 Attempted
            // and Incorrect.
            con().Execute("UPDATE Simulator_Confpath SET Simuresfilename = '512' WHERE Qid = 5");
            con().Execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = 5 AND [Index] = 1");
            con().Execute("UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId = 5");
            const QStringList tables = stored();
            // Only boxes raised by opening the window are counted below.
            msgs.clear();

            frmsimultor* sim = nullptr;
            {
                // The guard covers only the openSim call, where reading under the name would take
                // place.
                const HangGuard guard(std::string("opening the simulation window on ") + kind.name);
                sim = openSim();
            }
            ASSERT_NE(sim, nullptr);
            // In every mode and kind, no session text reaches the console.
            EXPECT_EQ(console(sim)->count("LoadSessionText"), 0);
            if (mode == SavedView) {
                // The saved view never reads the session recorded now.
                EXPECT_TRUE(msgs.shown().isEmpty());
            } else {
                ASSERT_EQ(msgs.shown().size(), 1);
                const QString said = msgs.last().text;
                // The message names the file in backslash form, together with the reason for its
                // kind.
                EXPECT_TRUE(said.contains("Simures\\512.txt")) << said.toStdString();
                EXPECT_TRUE(said.contains(kind.why)) << said.toStdString();
                EXPECT_EQ(msgs.last().icon, MsgIcon::Exclamation);
            }
            // Grade review still shows the correct commands, now with no session text before them.
            if (mode == GradeReview) {
                EXPECT_TRUE(console(sim)->answerText().startsWith("\r\nCorrect command for this question is as follows"))
                    << console(sim)->answerText().toStdString();
            }
            EXPECT_EQ(stored(), tables);

            // Save and Close (learn mode) keeps the answer graded as it was.
            if (mode == Learn) {
                // A learn-mode save of kFullSession closes the window, yet the name stays 512 and
                // the grading stays {1, 0, 0} with Incorrect 1. No file is added and the thing
                // under the name is left alone.
                console(sim)->setSessionText(kFullSession);
                clickButton(sim, "cmdsaveclose");
                processEvents();
                EXPECT_FALSE(forms::isLoaded<frmsimultor>());
                EXPECT_EQ(recorded(), "512");
                EXPECT_EQ(typed(), (QList<int>{1, 0, 0}));
                EXPECT_EQ(questFlag(5, "Attempted"), 1);
                EXPECT_EQ(questFlag(5, "Incorrect"), 1);
            } else {
                clickButton(sim, "cmdcancel");
                processEvents();
                EXPECT_EQ(stored(), tables);
            }
            EXPECT_EQ(resultFiles(), filesBefore) << "a session was written";
            EXPECT_EQ(QFileInfo(path).isDir(), before.isDir());
            EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink());
            EXPECT_EQ(QFileInfo(path).size(), before.size());
            gblnGradeReview = false;
            gblnViewSaved = false;
        }
    }
}

// In each case the clock runs out while the simulation window, or something it opened, is on
// screen. All of them close, one time-out message shows, the exam ends once with Clock, and the
// grade window opens. Nothing of kFullSession is saved.
TEST_F(SimulationWindowTest, TimeOutClosesTheWindowAndWhatItOpenedWithoutSavingAndEndsTheExamOnce) {
    enum Open { WindowAlone, Explanation, ResetQuestion };
    for (Open open : {WindowAlone, Explanation, ResetQuestion}) {
        SCOPED_TRACE(int(open));
        startOver();
        setExam({5, 6});
        // A one-unit limit, so runOut can end the exam from any of the three states.
        gintMaxTime = 1;
        openExam();
        frmsimultor* sim = openSim(kFullSession);
        ASSERT_NE(sim, nullptr);
        if (open == Explanation) {
            // The explanation opens modally above the simulation window. It hides its own clock
            // and is listed as the exam's only nested child.
            clickButton(sim, "cmdflash");
            frmFlashCard* flash = forms::ifLoaded<frmFlashCard>();
            ASSERT_NE(flash, nullptr);
            EXPECT_TRUE(flash->isShownModal());
            EXPECT_FALSE(flash->lblTime->isVisibleTo(flash));
            EXPECT_EQ(exam->nestedChildren(), QList<Form*>{flash});
            runOut();
        } else if (open == ResetQuestion) {
            // The Yes is queued but never acted on. onShow runs out the clock while the reset box
            // is showing, and is cleared right after so it cannot fire on a later box.
            msgs.answer(MsgResult::Yes);  // the candidate would have said Yes, had the time not run out
            msgs.onShow = [this](const MsgRequest& r) {
                if (r.text == "Do you want to reset the answers") runOut();
            };
            clickButton(sim, "cmdreset");
            msgs.onShow = {};
            // Right after the click, before events are processed, the exam window is still loaded.
            // The closing happens only once the box is gone.
            EXPECT_TRUE(forms::isLoaded<frmExam>());  // nothing closes under the waiting box
        } else {
            runOut();
        }
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmFlashCard>());
        EXPECT_FALSE(forms::isLoaded<frmsimultor>());
        // Counting exactly one time-out message shows the nested windows do not each raise their
        // own.
        EXPECT_EQ(msgs.texts().count("Sorry! You have exceeded the given time. The exam will end now"), 1);
        EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Clock});
        ASSERT_NE(forms::ifLoaded<frmGrade>(), nullptr);
        EXPECT_TRUE(resultFiles().isEmpty());
        EXPECT_TRUE(recorded().isNull());
        EXPECT_EQ(typed(), (QList<int>{0, 0, 0}));
    }
}

// Certification mode disables Show Answer and hides the explanation button, while Exhibit, Reset,
// Save and Close, Cancel and the clock stay available in both modes.
TEST_F(SimulationWindowTest, ModeButtonsScrollBarsAndResize) {
    for (bool cert : {false, true}) {
        SCOPED_TRACE(cert ? "certification mode" : "learn mode");
        startOver();
        gblnCertMode = cert;
        openExam();
        frmsimultor* sim = openSim();
        ASSERT_NE(sim, nullptr);
        EXPECT_EQ(sim->cmdShowAns->isEnabled(), !cert);
        EXPECT_EQ(sim->cmdflash->isVisibleTo(sim), !cert);  // the question has an explanation
        EXPECT_EQ(sim->cmdflash->text(), "&Flash Card");
        for (QPushButton* b : {sim->cmdsimuexhibit, sim->cmdreset, sim->cmdsaveclose, sim->cmdcancel})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(sim->lbltime->isVisibleTo(sim));
        clickButton(sim, "cmdcancel");
    }
    gblnCertMode = false;

    // A question taller than its frame: the bar takes the label up by its whole bottom.
    startOver();
    QString tall;
    // Forty sentences make the question taller than its frame, so its scroll bar appears.
    for (int i = 1; i <= 40; ++i) tall += QStringLiteral("Line %1 of a long task. ").arg(i);
    setConf(5, tall, "NA");
    openExam();
    frmsimultor* sim = openSim();
    ASSERT_NE(sim, nullptr);
    ASSERT_TRUE(sim->vscsimuqus->isVisibleTo(sim));
    const int top = twips::top(sim->lblsimuqus);
    // The maximum is the label's top plus its height. With top t and height h, scrolling to t + h
    // moves the top to -h and the bottom to 0, within two pixels.
    EXPECT_EQ(sim->vscsimuqus->maximum(), top + twips::height(sim->lblsimuqus));
    sim->vscsimuqus->setValue(sim->vscsimuqus->maximum());
    EXPECT_NEAR(twips::top(sim->lblsimuqus) + twips::height(sim->lblsimuqus), 0, 2 * kPixel);

    // Resized: the bars go back to 0 and scroll from the tops kept at load.
    sim->resize(sim->width() * 5 / 4, sim->height() * 5 / 4);
    processEvents();
    EXPECT_EQ(sim->vscsimuqus->value(), 0);
    EXPECT_NEAR(twips::width(sim->lblsimuqus), twips::width(sim->frasimuqus) - 1000, kPixel);
    sim->vscsimuqus->setValue(360);
    EXPECT_NEAR(twips::top(sim->lblsimuqus), top - 360, kPixel);
    ASSERT_TRUE(sim->vscsimuinstr->isVisibleTo(sim));
    sim->vscsimuinstr->setValue(360);
    // The instruction title stands at 240 twips at load, so a scroll of 360 puts it at -120.
    EXPECT_NEAR(twips::top(sim->lblsimuinstr1), 240 - 360, kPixel);

    clickButton(sim, "cmdcancel");

    // The exam window maximised: the simulation window opens maximised too.
    startOver();
    openExam();
    // The simulation window takes its maximised state from the exam window when it opens.
    exam->showMaximized();
    processEvents();
    sim = openSim();
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->isMaximized());
}

// The window with the real console: what the candidate sees of the session.
class SimulationConsoleViewTest : public SimulationWindowTest {
protected:
    // An empty factory gives the window the real RouterConsole. console() then yields null, so
    // these tests read the screen through screen().
    SimulationConsoleViewTest() { setSimCtlFactory({}); }  // the router console itself, not the stand-in

    // Returns null when the control is not a RouterConsole, and callers assert on that.
    static QPlainTextEdit* screen(frmsimultor* w) {
        auto* console = qobject_cast<RouterConsole*>(w->UserControlSim1);
        return console ? console->textArea() : nullptr;
    }
    // Where a line of the screen stands in its viewport.
    static QRect lineRect(QPlainTextEdit* screen, const QTextBlock& line, bool atEnd = false) {
        QTextCursor c(line);
        if (atEnd) c.movePosition(QTextCursor::EndOfBlock);
        return screen->cursorRect(c);
    }
};

TEST_F(SimulationConsoleViewTest, TheConsoleShowsLineStartsAndItsLastLineAboveTheBar) {
    // Output wider than the console, as a router's log lines are.
    const QString wide = QStringLiteral(
        "%LINEPROTO-5-UPDOWN: Line protocol on Interface GigabitEthernet0/0, changed state to up");
    // Row 2 gets the same wide log line that the recorded session holds, so the console has a line
    // wider than itself.
    con().Execute("UPDATE Simulator_commands SET Response = ? WHERE QId = 5 AND [Index] = 2", {wide});
    const QByteArray session = "Press \"Enter\" to start\r\n\r\nR1>enable\r\nR1#configure terminal\r\n"
                               "R1(config)#interface g0/0\r\nR1(config-if)#ip address 10.1.1.1 255.0.0.0\r\n"
                               "R1(config-if)#no shutdown\r\n" + wide.toLatin1() + "\r\nR1(config-if)#\r\n";
    const QString longCommand =
        QStringLiteral("show ip interface brief | include GigabitEthernet0/0|GigabitEthernet0/1");
    enum Then { Nothing, TypeLong, EnterLong, GrowAndShrink };
    const struct {
        const char* name;
        bool* mode;
        Then then;
        // In the cases, only a long command still being typed leaves the screen scrolled sideways
        // to the cursor. Pressing Enter, resizing and the read-only modes all show line starts.
        bool lineStarts;  // the screen shows line starts (else it follows the cursor)
    } cases[] = {
        {"saved-result view", &gblnViewSaved, Nothing, true},
        {"grade review", &gblnGradeReview, Nothing, true},
        {"live window, recorded session", nullptr, Nothing, true},
        // A command typed past the right edge: the screen follows the cursor,
        // and comes back to line starts at the next prompt.
        {"live window, long command typed", nullptr, TypeLong, false},
        {"live window, long command entered", nullptr, EnterLong, true},
        {"live window, resized", nullptr, GrowAndShrink, true},
        {"saved-result view, resized", &gblnViewSaved, GrowAndShrink, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        openExam();
        // The session is written as file 512 and recorded, so every mode, the live window
        // included, opens with it loaded.
        QFile f(file("Simures/512.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(session);
        f.close();
        con().Execute("UPDATE Simulator_Confpath SET Simuresfilename = '512' WHERE Qid = 5");
        con().Execute("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = 5 AND [Index] = 1");
        if (c.mode) *c.mode = true;
        if (c.mode == &gblnGradeReview) exam->DispQuestNOpts(5);
        frmsimultor* sim = openSim();
        ASSERT_NE(sim, nullptr);
        processEvents();
        QPlainTextEdit* text = screen(sim);
        ASSERT_NE(text, nullptr);
        if (c.then == GrowAndShrink) {
            const QSize size = sim->size();
            // Growing and shrinking back checks that a resize does not leave the view scrolled
            // sideways or the last line hidden.
            sim->resize(size * 5 / 4);
            processEvents();
            sim->resize(size);
            processEvents();
        } else if (c.then != Nothing) {
            // Enter first moves to a fresh prompt, so the long command is typed on the last line.
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, longCommand);
            if (c.then == EnterLong) QTest::keyClick(text, Qt::Key_Return);
        }
        // Without a horizontal bar, the checks below would prove nothing about lines wider than
        // the console.
        ASSERT_TRUE(text->horizontalScrollBar()->isVisible());  // a line is wider than the console
        const QRect shown = text->viewport()->rect();
        const QTextBlock last = text->document()->lastBlock();
        const QRect lastLine = lineRect(text, last, !c.lineStarts);
        EXPECT_GE(lastLine.top(), 0);
        // The viewport excludes the bar, so a bottom inside it means the last line is not covered
        // by the bar.
        EXPECT_LE(lastLine.bottom(), shown.bottom()) << "the last line under the bar: " << last.text().toStdString();
        if (c.lineStarts) {
            EXPECT_EQ(text->horizontalScrollBar()->value(), 0);
        } else {
            EXPECT_GE(lastLine.left(), 0);
            EXPECT_LE(lastLine.right(), shown.right()) << "the cursor out of sight";
        }
        clickButton(sim, "cmdcancel");
        if (c.mode) *c.mode = false;
    }
}

// Letters the result file cannot hold, typed or pasted at the console: they
// are left out of the line and a note under the screen names every one left
// out since it appeared, Enter or not; the commands kept are graded, and the
// recorded session reopens exactly as the screen showed it.
TEST_F(SimulationConsoleViewTest, LettersTheResultFileCannotHoldAreLeftOutOfTheConsole) {
    // The host keeps only letters that survive. Typing "hostname Łódź" and then "-café€5" drops Ł
    // and ź and leaves "ód-café€5". The pasted line loses the same two letters and 😀, and ends
    // equal too.
    const QString host = QString::fromUtf8("ód-café€5");
    // Row 1 runs on device Router, so the prompts read Router# and Router(config)#.
    con().Execute("UPDATE Simulator_commands SET DevName = 'Router', ResPmt = 'Router#' WHERE QId = 5 AND [Index] = 1");
    // Row 2 becomes hostname <n>, with the surviving host as its value, so the kept hostname line
    // is graded as typed.
    con().Execute("UPDATE Simulator_commands SET Command = 'hostname <n>', CmdPmt = '(config)#', DevName = 'Router',"
                  " CmdVal1 = ?, CmdVal2 = 'NA' WHERE QId = 5 AND [Index] = 2",
                  {host});
    struct Step {
        bool pasted;
        QString text;  // typed: one key a character, "\n" as Enter
        QString note;  // after it; empty: none shown
    };
    const struct {
        const char* name;
        QVector<Step> steps;
    } cases[] = {
        {"typed",
         {{false, QString::fromUtf8("\nenable\nconf t\nip route 漢"),
           QString::fromUtf8("[漢] cannot be kept in a saved result and was left out")},
          {false, QString::fromUtf8("\nhostname Łódź"),
           QString::fromUtf8("[漢], [Ł] and [ź] cannot be kept in a saved result and were left out")},
          {false, QString::fromUtf8("-café€5\n"),
           QString::fromUtf8("[漢], [Ł] and [ź] cannot be kept in a saved result and were left out")}}},
        {"pasted",
         {{false, "\n", {}},
          {true, QString::fromUtf8("enable\nconf t\nip route 漢\nhostname Łódź-café€5😀\n"),
           QString::fromUtf8("[漢], [Ł], [ź] and [😀] cannot be kept in a saved result and were left out")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // A fresh Simures folder and no recorded name, so the window opens with no earlier session
        // to load.
        QDir(file("Simures")).removeRecursively();
        QDir().mkpath(file("Simures"));
        con().Execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL WHERE Qid = 5");
        openExam();
        frmsimultor* sim = openSim();
        ASSERT_NE(sim, nullptr);
        QPlainTextEdit* text = screen(sim);
        ASSERT_NE(text, nullptr);
        auto* note = child<QLabel>(sim, "lblConsoleLeftOut");
        for (const Step& step : c.steps) {
            if (step.pasted)
                pasteKeys(text, step.text);
            else
                typeKeys(text, step.text);
            EXPECT_EQ(note->isVisible(), !step.note.isEmpty()) << step.text.toStdString();
            if (!step.note.isEmpty()) {
                EXPECT_EQ(note->text(), asNoted(step.note, note));
                // The note stands below the console's screen, not over it.
                EXPECT_TRUE(note->geometry().top() >= text->geometry().bottom());
            }
        }
        const QString shown = text->toPlainText();
        // 漢 is dropped from "ip route 漢", leaving the trailing space before the line break.
        EXPECT_TRUE(shown.contains("Router(config)#ip route \n")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("\nRouter(config)#hostname " + host + "\n")) << shown.toStdString();

        clickButton(sim, "cmdsaveclose");
        EXPECT_EQ(forms::ifLoaded<frmsimultor>(), nullptr) << "saved and closed";
        // enable and the hostname match rows 1 and 2. "ip route" matches no expected command, so
        // grading gives {1, 1, 0} with Incorrect 0.
        EXPECT_EQ(typed(), (QList<int>{1, 1, 0}));
        EXPECT_EQ(questFlag(5, "Incorrect"), 0);

        sim = openSim();
        ASSERT_NE(sim, nullptr);
        // Reopened, the screen shows the recorded session with a leading "\n" and otherwise
        // exactly as shown before. Nothing is left out this time, so the note stays hidden.
        EXPECT_EQ(screen(sim)->toPlainText(), "\n" + shown);
        EXPECT_FALSE(child<QLabel>(sim, "lblConsoleLeftOut")->isVisible());
        clickButton(sim, "cmdcancel");
    }
}
