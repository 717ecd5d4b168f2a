/*
 * Drives the frmMode window, which chooses between learn mode, a numbered or final exam, saved
 * results and the configuration dialog. Each test fills the bank, sets AdminConfig columns and
 * opens the window through forms::get. It then clicks options, buttons or menu actions and reads
 * back the stored configuration, the global exam variables, the QuestIds and AnsIds working
 * tables, and which forms are loaded. SetUp fixes the clock to kNow so the recorded exam date and
 * time can be compared. Looping tests unload the window and process events after each pass, and
 * resetModuleState clears globals left by an earlier exam.
 */
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSet>

#include "common/ProgramFixture.h"
#include "ModeBank.h"
#include "accounts/frmLogin.h"
#include "exam/frmExam.h"
#include "grading/frmGrade.h"
#include "grading/frmResBrief.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "setup/FrmSettings.h"
#include "setup/frmAdminConfig.h"
#include "setup/frmMode.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "simulation/frmsimultor.h"
#include "ui/Forms.h"

namespace {

// Carries milliseconds so the tests can show that the exam time is stored to the whole second.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9, 500));

// Captions of the exam options 1.. and of the exam menu entries 1.., as shown.
QStringList examOptions(frmMode* m) {
    QStringList out;
    // Option 0 is hidden, so the shown captions start at index 1.
    for (int i = 1; i < m->optExamNum.count(); ++i) out << m->optExamNum[i]->text();
    return out;
}
QStringList examMenu(frmMode* m) {
    QStringList out;
    // The menu has the same layout as the options: entry 0 is hidden and is skipped.
    for (int i = 1; i < m->menu.mnuExamLin.size(); ++i) out << m->menu.mnuExamLin[i]->text();
    return out;
}

}  // namespace

class ModeWindow : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Every test in this fixture sees this fixed clock.
        setClockSource([] { return kNow; });
    }
    void bank(int questions) { modebank::fill(con(), questions); }
    // The column name is put into the SQL text, while the value is passed as a bound parameter.
    void setConfig(const QString& column, const QVariant& value) {
        con().Execute(QStringLiteral("UPDATE AdminConfig SET %1 = ?").arg(column), {value});
    }
    // forms::get loads the window, so its load code runs again on each call made after an unload.
    frmMode* open() { return forms::get<frmMode>(); }
    // What an exam's working tables must hold: QIds at these bank positions.
    void expectExam(const QVector<int>& positions, int size);
};

// The bank holds one exam per full 60 questions: 0 and 59 give none, 60 gives one and 180 give
// three, and Final Exam is always offered.
TEST_F(ModeWindow, LoadCountsTheExamsOfTheBank) {
    const struct {
        int questions;
        int exams;
        QStringList options;
    } cases[] = {
        {0, 0, {"Final Exam"}},
        {59, 0, {"Final Exam"}},
        {60, 1, {"Exam1", "Final Exam"}},
        {180, 3, {"Exam1", "Exam2", "Exam3", "Final Exam"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        bank(c.questions);
        setConfig("NofQues", 25);  // whatever was stored is overwritten
        setConfig("Exams", 7);
        // These globals are set away from their start values to show that the load resets them.
        gblnCertMode = true;
        gblnViewSaved = true;
        gintNofQues = 5;
        gintCertCorrect = 3;

        frmMode* m = open();
        // The load writes 60 questions per exam and the exam count into both the configuration and
        // its defaults.
        EXPECT_EQ(count("SELECT count(*) FROM AdminConfig WHERE NofQues = 60 AND Exams = ?", {c.exams}), 1);
        EXPECT_EQ(count("SELECT count(*) FROM AdminDef WHERE NofQuesDef = 60 AND ExamsDef = ?", {c.exams}), 1);
        EXPECT_EQ(examOptions(m), c.options);
        EXPECT_EQ(examMenu(m), c.options);
        // Option 1 is checked even when it is the Final Exam.
        EXPECT_TRUE(m->optExamNum[1]->isChecked());
        EXPECT_FALSE(m->optExamNum[0]->isVisibleTo(m));
        EXPECT_FALSE(m->menu.mnuExamLin[0]->isVisible());
        // Spacing example: with 3 exams, option 4 (Final Exam) sits 300*3 + 80 = 980 twips below
        // option 1; with 0 exams no 80 is added, because Final Exam is option 1 itself.
        for (int i = 1; i < m->optExamNum.count(); ++i) {
            EXPECT_FALSE(m->optExamNum[i]->isEnabledTo(m->frmExams)) << i;
            EXPECT_TRUE(m->optExamNum[i]->isVisibleTo(m)) << i;
            // 300 twips apart from the first, which stands below the frame's caption.
            EXPECT_EQ(m->optExamNum[i]->y() - m->optExamNum[1]->y(),
                      twips::toPx(300 * (i - 1) + (i > c.exams && c.exams > 0 ? 80 : 0)))
                << i;
        }
        // The first option must sit clear of the group box caption and at least 300 twips down.
        EXPECT_GE(m->optExamNum[1]->y(), captionBottom(m->frmExams));
        EXPECT_GE(m->optExamNum[1]->y(), twips::toPx(300));
        // Index c.exams + 1 is the Final Exam option, just after the numbered exams.
        EXPECT_GE(twips::width(m->optExamNum[c.exams + 1]), twips::width(m->optExamNum[0]) + 105)
            << "the Final Exam option is a little wider";
        EXPECT_GE(m->optExamNum[c.exams + 1]->width(), m->optExamNum[c.exams + 1]->sizeHint().width())
            << "and wide enough for its caption";
        EXPECT_EQ(m->fraMode->title(), "Torvel 371-905 Practice Tests");
        EXPECT_FALSE(m->prgMode->isVisibleTo(m));
        // 11 is the last progress step, as in the step lists recorded by the exam and learn tests.
        EXPECT_EQ(m->prgMode->maximum(), 11);
        EXPECT_FALSE(gblnCertMode);
        EXPECT_FALSE(gblnViewSaved);
        EXPECT_EQ(gintNofQues, 0);
        EXPECT_EQ(gintCertCorrect, 0);
        forms::unload(m);
        processEvents();
    }
}

TEST_F(ModeWindow, OptionsAndMenusFollowTheConfiguration) {
    bank(180);
    const struct {
        int learn, exam;
        const char* etype;
        bool examMenuAfterClick;
    } cases[] = {
        {1, 1, "B", true}, {0, 1, "B", true}, {1, 0, "B", false},
        {0, 0, "B", false}, {1, 1, "A", false}, {1, 1, "L", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("learn %1 exam %2 etype %3").arg(c.learn).arg(c.exam).arg(c.etype).toStdString());
        setConfig("LearnMode", c.learn);
        setConfig("ExamMode", c.exam);
        setConfig("Etype", c.etype);
        frmMode* m = open();
        EXPECT_EQ(m->optLearn->isEnabled(), bool(c.learn));
        EXPECT_EQ(m->menu.mnuLM->isEnabled(), bool(c.learn));
        EXPECT_EQ(m->optExam->isEnabled(), bool(c.exam));
        EXPECT_EQ(m->menu.mnuCMLin->menuAction()->isEnabled(), bool(c.exam));
        // With exam mode on, 180 questions give 3 exams plus Final Exam.
        EXPECT_EQ(examOptions(m).size(), c.exam ? 4 : 0);
        EXPECT_EQ(examMenu(m).size(), c.exam ? 4 : 0);
        EXPECT_TRUE(m->optResults->isEnabled());
        EXPECT_TRUE(m->optConfig->isEnabled());

        // Clicking the exam option enables the list, and Etype decides whether the exam menu stays
        // enabled after that.
        if (c.exam) {
            m->optExam->click();
            EXPECT_TRUE(m->frmExams->isEnabled());
            for (int i = 1; i < m->optExamNum.count(); ++i) EXPECT_TRUE(m->optExamNum[i]->isEnabled()) << i;
            EXPECT_EQ(m->menu.mnuCMLin->menuAction()->isEnabled(), c.examMenuAfterClick);
        }
        if (c.learn) {
            // Exam 2 is picked first so that switching to learn mode can be shown not to clear it.
            if (c.exam) m->optExamNum[2]->click();
            m->optLearn->click();
            EXPECT_FALSE(m->frmExams->isEnabled());
            for (int i = 1; i < m->optExamNum.count(); ++i) EXPECT_FALSE(m->optExamNum[i]->isEnabledTo(m->frmExams));
            EXPECT_TRUE(m->optLearn->isChecked());
            EXPECT_FALSE(m->optExam->isChecked());
            if (c.exam) {
                EXPECT_TRUE(m->optExamNum[2]->isChecked()) << "the exam list keeps its own selection";
            }
        }
        EXPECT_TRUE(msgs.shown().isEmpty());
        forms::unload(m);
        processEvents();
    }
}

// Checks that QuestIds lists distinct questions from the allowed bank positions, indexed 1..size,
// and that AnsIds holds all options of those questions in the same order.
void ModeWindow::expectExam(const QVector<int>& positions, int size) {
    // The list: Index 1..size, each QId once, each from the allowed positions.
    QSet<int> allowed;
    for (int p : positions) allowed << modebank::qidAt(p);
    auto list = con().OpenRecordset("SELECT [Index], QId, DiffLvl FROM QuestIds ORDER BY [Index]");
    ASSERT_EQ(list.RecordCount(), size);
    QSet<int> seen;
    QVector<int> order;
    // Comparing Index with the loop counter proves the rows run 1..size without gaps.
    for (int i = 1; !list.Eof(); list.MoveNext(), ++i) {
        const int qid = list.Int("QId");
        EXPECT_EQ(list.Int("Index"), i);
        EXPECT_TRUE(allowed.contains(qid)) << qid;
        EXPECT_FALSE(seen.contains(qid)) << qid;
        // qid / 10 gives back the bank position, because qidAt multiplies by 10; for example QId
        // 130 is position 13, whose code is levelAt(13).
        EXPECT_EQ(list.Text("DiffLvl"), QString::fromLatin1(modebank::levelAt(qid / 10), 1)) << qid;
        seen << qid;
        order << qid;
    }
    // Only a slice, where positions and size are equal, must use every allowed question; the final
    // exam draws 60 from a pool of 180.
    if (positions.size() == size) {
        EXPECT_EQ(seen, allowed) << "a slice holds exactly its questions";
    }

    // The options: every option of every listed question, question by
    // question in list order, each question's in stored order.
    auto opts = con().OpenRecordset("SELECT [Index], AnsId, Qid FROM AnsIds ORDER BY [Index]");
    QVector<int> expected;
    for (int qid : order)
        for (int j = 1; j <= modebank::optionsAt(qid / 10); ++j) expected << qid * 10 + j;
    ASSERT_EQ(opts.RecordCount(), expected.size());
    for (int i = 0; !opts.Eof(); opts.MoveNext(), ++i) {
        EXPECT_EQ(opts.Int("Index"), i + 1);
        EXPECT_EQ(opts.Int("AnsId"), expected[i]);
        // AnsId / 10 recovers the owning QId by the same numbering.
        EXPECT_EQ(opts.Int("Qid"), expected[i] / 10);
    }
}

TEST_F(ModeWindow, NextPreparesTheChosenExam) {
    bank(180);
    auto range = [](int from, int to) {
        QVector<int> v;
        for (int p = from; p <= to; ++p) v << p;
        return v;
    };
    // Exam i covers positions 60*(i-1)+1 to 60*i, while option or menu entry 4 is the Final Exam,
    // which draws 60 from all 180; the numbered captions begin with a space.
    const struct {
        const char* how;  // "optExamNum(i)" chosen in the window, or "mnuExamLin(i)" from the menu
        QVector<int> positions;
        bool finalExam;
        const char* caption;
    } cases[] = {
        {"optExamNum(1)", range(1, 60), false, " Exam1"},
        {"optExamNum(3)", range(121, 180), false, " Exam3"},
        {"optExamNum(4)", range(1, 180), true, "Final Exam"},
        {"mnuExamLin(2)", range(61, 120), false, " Exam2"},
        {"mnuExamLin(4)", range(1, 180), true, "Final Exam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Leftover rows that the new selection has to replace.
        con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 999999)");  // a former exam's rows
        con().Execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (1, 5, 999999)");
        // Clears the globals that the previous pass's exam set.
        resetModuleState();
        frmMode* m = open();
        QVector<int> steps;
        // Records every value the progress bar takes during the run.
        QObject::connect(m->prgMode, &QProgressBar::valueChanged, [&steps](int v) { steps << v; });
        const QString how = QString::fromLatin1(c.how);
        // A menu entry starts its exam directly, while the window path needs the exam option, then
        // the numbered option, then Next.
        if (how.startsWith("mnu")) {
            m->findChild<QAction*>(how)->trigger();
        } else {
            m->optExam->click();
            child<QRadioButton>(m, how)->click();
            clickButton(m, "cmdNext");
        }
        EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(" / ").toStdString();
        expectExam(c.positions, 60);
        // Steps 6 to 8 are never reported.
        EXPECT_EQ(steps, QVector<int>({1, 2, 3, 4, 5, 9, 10, 11}));

        EXPECT_TRUE(gblnCertMode);
        EXPECT_EQ(gintMaxTime, 90);
        EXPECT_EQ(gintTotQues, 60);
        EXPECT_EQ(gintNofQues, 60);
        EXPECT_FALSE(gblnFinalExam) << "the selection takes the final-exam flag";
        EXPECT_EQ(gstrExamName, "Torvel 371-905 Practice Tests");
        EXPECT_EQ(gvarExamDate, kNow.date());
        // The milliseconds of kNow are dropped.
        EXPECT_EQ(gvarExamTime, QTime(14, 7, 9));

        frmExam* exam = forms::ifLoaded<frmExam>();
        ASSERT_NE(exam, nullptr);
        EXPECT_EQ(exam->windowTitle(), c.caption);
        EXPECT_TRUE(exam->isVisible());
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmMode>()) << "the mode window closes";
        // The queued Yes answers the end-of-exam question that unloading the exam window asks.
        msgs.answer(MsgResult::Yes);  // "Do you want to end the exam"
        forms::unload(exam);
        processEvents();
        forms::unloadAll();  // the grade window the end of the exam opened
        processEvents();
        msgs.clear();
    }
}

// nofQuesAfterLoad raises the exam size after the load, so that exam 2 needs questions 101 to 200
// and the final exam needs 181, both beyond a bank of 180.
TEST_F(ModeWindow, AnExamTheBankCannotFillIsRefused) {
    const struct {
        int questions;
        const char* option;
        int nofQuesAfterLoad;  // 0: as the window stored it
    } cases[] = {
        {0, "optExamNum(1)", 0},     // only the Final Exam is offered
        {59, "optExamNum(1)", 0},
        {180, "optExamNum(2)", 100},  // questions 101 to 200 of 180
        {180, "optExamNum(4)", 181},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        bank(c.questions);
        con().Execute("DELETE FROM QuestIds");
        con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 999999)");
        resetModuleState();
        frmMode* m = open();
        // This has to run after open(), because the load overwrites NofQues with 60.
        if (c.nofQuesAfterLoad) setConfig("NofQues", c.nofQuesAfterLoad);
        m->optExam->click();
        child<QRadioButton>(m, c.option)->click();
        clickButton(m, "cmdNext");

        ASSERT_EQ(msgs.shown().size(), 1);
        // The message opens with the bank size, so each case can be told apart from the others.
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("The question bank holds %1 questions, too few for")
                                                    .arg(c.questions)))
            << msgs.last().text.toStdString();
        EXPECT_EQ(msgs.last().title, "Exam Mode");
        EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE QId = 999999"), 1) << "nothing was emptied";
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 1);
        EXPECT_FALSE(forms::isLoaded<frmExam>());
        EXPECT_FALSE(gblnCertMode);
        EXPECT_FALSE(gblnFinalExam);
        // An invalid date shows that the refused selection recorded no exam date.
        EXPECT_FALSE(gvarExamDate.isValid());
        EXPECT_EQ(forms::ifLoaded<frmMode>(), m);
        msgs.clear();
        forms::unload(m);
        processEvents();
    }
}

TEST_F(ModeWindow, NextWithoutAChoiceAsksForOne) {
    frmMode* m = open();
    // No mode option has been chosen yet when Next is pressed.
    clickButton(m, "cmdNext");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "Please Select a Option");
    EXPECT_EQ(msgs.last().title, "Select Option");
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_FALSE(gvarExamDate.isValid());
    EXPECT_TRUE(forms::isLoaded<frmMode>());
}

TEST_F(ModeWindow, LearnModeHandsOverToTheSettingsWindow) {
    for (const char* how : {"optLearn", "mnuLM"}) {
        SCOPED_TRACE(how);
        resetModuleState();
        frmMode* m = open();
        if (QString::fromLatin1(how) == "mnuLM") {
            m->findChild<QAction*>("mnuLM")->trigger();
        } else {
            m->optLearn->click();
            clickButton(m, "cmdNext");
        }
        // Learn mode runs the progress bar to its maximum of 11 before handing over to the
        // settings window.
        EXPECT_EQ(m->prgMode->value(), 11);
        FrmSettings* s = forms::ifLoaded<FrmSettings>();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FALSE(gblnCertMode);
        EXPECT_EQ(gvarExamDate, kNow.date());
        // The mode window goes away only once events are processed.
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmMode>());
        forms::unload(s);
        processEvents();
    }
}

TEST_F(ModeWindow, SavedResultsAndConfigurationKeepTheModeWindowOpen) {
    frmMode* m = open();
    m->findChild<QAction*>("mnuSavRes")->trigger();
    frmResBrief* results = forms::ifLoaded<frmResBrief>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_TRUE(m->optResults->isChecked());
    // While saved results are showing, the mode frame is disabled.
    EXPECT_FALSE(m->fraMode->isEnabled());
    EXPECT_EQ(gvarExamDate, kNow.date());

    gblnViewSaved = true;  // as while a stored result is open
    // Form_Activate enables the frame again only once gblnViewSaved is false.
    m->Form_Activate();
    EXPECT_FALSE(m->fraMode->isEnabled());
    gblnViewSaved = false;  // as after the saved-results window closed
    m->Form_Activate();
    EXPECT_TRUE(m->fraMode->isEnabled());

    m->optConfig->click();
    clickButton(m, "cmdNext");
    frmAdminConfig* dialog = forms::ifLoaded<frmAdminConfig>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Next with the dialog already loaded reuses that dialog instead of creating a second one.
    clickButton(m, "cmdNext");
    EXPECT_EQ(forms::ifLoaded<frmAdminConfig>(), dialog) << "Next again shows the same dialog";
    EXPECT_EQ(forms::ifLoaded<frmMode>(), m);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(ModeWindow, BackAndTheCloseBoxReturnToTheLoginWindow) {
    frmMode* m = open();
    clickButton(m, "cmdBack");
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmMode>());
    ASSERT_TRUE(forms::isLoaded<frmLogin>());
    EXPECT_TRUE(forms::ifLoaded<frmLogin>()->isVisible());
    forms::unloadAll();
    processEvents();

    // The close box also closes the windows of an exam or a stored result.
    m = open();
    // Loads each window that the close box is expected to unload.
    forms::get<frmsimultor>();  // the real window: a stand-in of another class is not one
    forms::get<frmExam>();
    forms::get<frmGrade>();
    forms::get<frmResBrief>();
    m->show();
    // Closing the shown window goes through its close event, which unloads the other windows and
    // shows the login window again.
    m->close();
    processEvents();
    // byName returns nullptr for each window that is no longer loaded.
    for (const char* name : {"frmsimultor", "frmExam", "frmGrade", "frmResBrief", "frmMode"})
        EXPECT_EQ(forms::byName(name), nullptr) << name;
    ASSERT_TRUE(forms::isLoaded<frmLogin>());
    EXPECT_TRUE(forms::ifLoaded<frmLogin>()->isVisible());
}
