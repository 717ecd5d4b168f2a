// The exam window's life cycle: the load of a new exam and of the two
// read-only modes, the configuration's buttons, ending the exam, resizing, and
// questions the bank cannot show.

#include <QDir>
#include <QFile>

#include "common/ExamWindowFixture.h"
#include "accounts/frmLogin.h"
#include "platform/Twips.h"
#include "grading/frmGrade.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Answer state of every question type, as the last exam may have left it:
// the statement that leaves it, and the check that reads it back (0 once reset).
struct LeftOver {
    // Statement run by leaveDirtyState to leave a non-reset answer state in one table.
    const char* dirty;
    // Count query that must come back 0 after a new exam's load and above 0 after a read-only
    // load.
    const char* check;
};
// The last two checks use IS NOT 0 rather than <> 0. In SQL a NULL compared with <> is never true,
// so rows whose state is Null would slip past the count; with IS NOT, Null counts as differing
// from 0.
const LeftOver kLeftOvers[] = {
    {"INSERT INTO AnsSelected (QId, Answer) VALUES (1, 2)", "SELECT count(*) FROM AnsSelected"},
    {"INSERT INTO HsIconCoord (QID, AnsCor) VALUES (1, 1)", "SELECT count(*) FROM HsIconCoord"},
    {"INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (1, 1, 1)", "SELECT count(*) FROM TvwAnsSelected"},
    {"INSERT INTO DragNDrop (QId, AnsSel, AnsRand) VALUES (1, 2, 3)",
     "SELECT count(*) FROM DragNDrop WHERE AnsSel <> 0 OR AnsRand <> 0"},
    {"INSERT INTO dragdroptype (QID, AnsSel, AnsRnd) VALUES (1, 2, 3)",
     "SELECT count(*) FROM dragdroptype WHERE AnsSel <> 0 OR AnsRnd <> 0"},
    {"INSERT INTO DragDropType1 (QID, AnsSel, AnsRnd) VALUES (1, 2, 3)",
     "SELECT count(*) FROM DragDropType1 WHERE AnsSel <> 0 OR AnsRnd <> 0"},
    {"INSERT INTO FillNBlankType1 (QID, AnsSel) VALUES (1, 'ospf')",
     "SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NOT NULL"},
    {"INSERT INTO FillNBlankType2 (QID, AnsSel) VALUES (1, '10.0.0.1')",
     "SELECT count(*) FROM FillNBlankType2 WHERE AnsSel IS NOT NULL"},
    {"INSERT INTO Testlet_ScAns (Qid, AnsSel) VALUES (1, 1)", "SELECT count(*) FROM Testlet_ScAns WHERE AnsSel <> 0"},
    {"INSERT INTO Testlet_ScsubQus (Qid, score) VALUES (1, 1)",
     "SELECT count(*) FROM Testlet_ScsubQus WHERE score <> 0"},
    {"INSERT INTO Simlet_Ans (Qid, AnsSel) VALUES (1, 1)", "SELECT count(*) FROM Simlet_Ans WHERE AnsSel <> 0"},
    {"INSERT INTO Simlet_SubQus (Qid, Score) VALUES (1, 1)", "SELECT count(*) FROM Simlet_SubQus WHERE Score <> 0"},
    {"INSERT INTO Simulator_commands (QId, CmdTyped) VALUES (1, 1)",
     "SELECT count(*) FROM Simulator_commands WHERE CmdTyped <> 0"},
    // A Null state is put back to 0 as well.
    {"INSERT INTO DragNDrop (QId, AnsSel, AnsRand) VALUES (2, NULL, NULL)",
     "SELECT count(*) FROM DragNDrop WHERE AnsSel IS NOT 0 OR AnsRand IS NOT 0"},
    {"INSERT INTO Simlet_SubQus (Qid, Score) VALUES (2, NULL)", "SELECT count(*) FROM Simlet_SubQus WHERE Score IS NOT 0"},
};

// ASSERT_TRUE inside a void helper returns from the helper only. A failed open marks the test
// failed, but the calling test goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

class ExamWindowTest : public ExamWindowFixture {
protected:
    // Builds a three-question exam: single-choice 1 with an exhibit path and explanation,
    // multiple-choice 2 with two right options, and single-choice 3. Tests that open the exam more
    // than once call setExam again before each later open.
    void SetUp() override {
        ExamWindowFixture::SetUp();
        addQuestion(1, "S", "Which protocol resolves an IPv4 address to a MAC address?",
                    {{"ARP", true}, {"DNS"}, {"ICMP"}}, "NA", "ARP asks the local segment for the address.");
        addQuestion(2, "M", "Which of these are routing protocols?", {{"OSPF", true}, {"HTTP"}, {"EIGRP", true}});
        addQuestion(3, "S", "Which device forwards frames?", {{"Switch", true}, {"Hub"}});
        setExam({1, 2, 3});
    }
    // Leaves every kLeftOvers row and three Simulator_Confpath rows: 7 names a result file that
    // exists, 8 names one that is never written, and 9 names none. SimCmds.txt gets
    // "R1>enable\r\n", which is 9 + 2 = 11 bytes; the read-only test checks that size to prove the
    // file was not emptied.
    void leaveDirtyState() {
        for (const LeftOver& l : kLeftOvers) con().Execute(QString::fromLatin1(l.dirty));
        con().Execute("INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (7, '712'), (8, '845'), (9, NULL)");
        writeFile(file("Simures/712.txt"), "R1#show run\r\n");
        writeFile(file("SimCmds.txt"), "R1>enable\r\n");
    }
};

TEST_F(ExamWindowTest, ANewExamStartsFromCleanAnswerStateAndShowsTheFirstQuestion) {
    leaveDirtyState();
    // A result file that no Simulator_Confpath row names, to check that the reset deletes only the
    // files the bank names.
    writeFile(file("Simures/999.txt"), "a file of nobody's");
    openExam();

    // Each check prints its query on failure, so a missed table is named in the output.
    for (const LeftOver& l : kLeftOvers) EXPECT_EQ(count(QString::fromLatin1(l.check)), 0) << l.check;
    EXPECT_FALSE(QFile::exists(file("Simures/712.txt")));
    EXPECT_TRUE(QFile::exists(file("Simures/999.txt")));  // not named by the bank: left alone
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
    // The reset clears the result names but keeps all three rows, the Null one included.
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath"), 3);
    ASSERT_TRUE(QFile::exists(file("SimCmds.txt")));
    // SimCmds.txt is emptied to 0 bytes, not deleted.
    EXPECT_EQ(QFileInfo(file("SimCmds.txt")).size(), 0);

    EXPECT_EQ(exam->windowTitle(), "EXAM");
    EXPECT_EQ(exam->lblexamname->text(), "Torvel 371-905 Practice Tests");
    EXPECT_EQ(questionText(), "Which protocol resolves an IPv4 address to a MAC address?");
    EXPECT_EQ(exam->strQuestType, "S");
    EXPECT_EQ(gintCurQId, 1);
    EXPECT_EQ(exam->mintCurQuesInd, 1);
    EXPECT_EQ(exam->intAnsLbls, 3);
    EXPECT_EQ(counter(), "1 of 3");
    EXPECT_EQ(exam->lblQId->text(), "1");
    // The clock has already counted one second from the full hour when the load returns.
    EXPECT_EQ(exam->lblTime->text(), "00:59:59");
    EXPECT_TRUE(exam->clockRunning());
    // Previous is off on the first question even where the configuration permits it; see the
    // configuration test.
    EXPECT_FALSE(exam->cmdPrev->isEnabled());
    EXPECT_TRUE(exam->cmdnext->isEnabled());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Runs both read-only modes with the same dirty state. The two flags are set opposite to each
// other, so exactly one mode is on in each pass.
TEST_F(ExamWindowTest, TheReadOnlyModesChangeNoAnswerState) {
    for (bool savedView : {true, false}) {
        SCOPED_TRACE(savedView ? "saved-result view" : "grade review");
        leaveDirtyState();
        gblnViewSaved = savedView;
        gblnGradeReview = !savedView;
        openExam();
        // Rows from both passes are present on the second pass, and the count only has to stay
        // above 0.
        for (const LeftOver& l : kLeftOvers) EXPECT_GT(count(QString::fromLatin1(l.check)), 0) << l.check;
        EXPECT_TRUE(QFile::exists(file("Simures/712.txt")));
        EXPECT_EQ(QFileInfo(file("SimCmds.txt")).size(), 11);
        EXPECT_FALSE(exam->clockRunning());
        EXPECT_EQ(exam->cmdEndExam->text(), "&Close");
        // Review and Show Answer stay on screen but disabled, while the controls below are hidden
        // outright.
        for (QWidget* w : std::initializer_list<QWidget*>{exam->cmdReview, exam->cmdShowAns})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{exam->lblTime, exam->cmdPauseTim, exam->chkBookMark,
                                                          exam->BookMark, exam->cmdreset, exam->cmdFlash})
            EXPECT_FALSE(w->isVisibleTo(exam)) << w->objectName().toStdString();
        // Only the saved-result view shows a question at once. In grade review the type stays "UA"
        // until the grade window drives the walk.
        if (savedView) {
            EXPECT_EQ(gintTotQues, 3);
            EXPECT_EQ(counter(), "1 of 3");
        } else {
            EXPECT_EQ(exam->strQuestType, "UA");  // the grade window starts the walk
        }
        closeExam();
        // Only gblnViewSaved is reset by hand; each pass sets both flags again before it opens.
        gblnViewSaved = false;
    }
}

TEST_F(ExamWindowTest, ExamModeAndLearnModeShowTheirOwnButtons) {
    for (bool certMode : {true, false}) {
        SCOPED_TRACE(certMode ? "exam mode" : "learn mode");
        gblnCertMode = certMode;
        openExam();
        // BookMark shows only in exam mode, and the other four controls only in learn mode.
        EXPECT_EQ(exam->BookMark->isVisibleTo(exam), certMode);
        for (QWidget* w : std::initializer_list<QWidget*>{exam->cmdShowAns, exam->chkBookMark, exam->cmdPauseTim,
                                                          exam->cmdFlash})
            EXPECT_EQ(w->isVisibleTo(exam), !certMode) << w->objectName().toStdString();
        closeExam();
        setExam({1, 2, 3});
    }
}

TEST_F(ExamWindowTest, TheConfigurationDisablesReviewAndPrevious) {
    // With 0 in both columns, neither button is ever enabled, whatever the question.
    con().Execute("UPDATE AdminConfig SET Review = 0, Previous = 0");
    openExam();
    EXPECT_FALSE(exam->cmdReview->isEnabled());
    EXPECT_FALSE(exam->cmdPrev->isEnabled());
    clickButton(exam, "cmdnext");
    EXPECT_FALSE(exam->cmdPrev->isEnabled());  // not permitted: stays disabled
    closeExam();

    // Review is Null here and the button is still enabled, so only an explicit 0 turns Review off.
    con().Execute("UPDATE AdminConfig SET Review = NULL, Previous = 1");
    setExam({1, 2, 3});
    openExam();
    EXPECT_TRUE(exam->cmdReview->isEnabled());
    EXPECT_FALSE(exam->cmdPrev->isEnabled());  // disabled on the first question
    clickButton(exam, "cmdnext");
    EXPECT_TRUE(exam->cmdPrev->isEnabled());
}

TEST_F(ExamWindowTest, NoExamTimeReturnsToTheLoginWindow) {
    // No time at all: the window's own load ends the exam before the test can open it in the usual
    // way.
    gintMaxTime = 0;
    // forms::get still returns the window, although its load has already unloaded it and shown the
    // login window.
    frmExam* window = forms::get<frmExam>();
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "TIME UP");
    EXPECT_EQ(msgs.last().title, "Exam Time");
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
    ASSERT_NE(forms::ifLoaded<frmLogin>(), nullptr);
    EXPECT_TRUE(forms::ifLoaded<frmLogin>()->isVisible());
    // A show by the caller after that load leaves it hidden. The exam is over, and no grade window
    // follows.
    window->show();  // the caller's show does not bring it back
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(forms::ifLoaded<frmGrade>(), nullptr);
    processEvents();
}

TEST_F(ExamWindowTest, EndExamAnsweredNoKeepsTheExamAsItWas) {
    openExam();
    // Picks a wrong option (ICMP) and lets three clock ticks pass before the end is refused.
    option(exam, 3)->click();
    tick(3);
    msgs.answer(MsgResult::No);
    clickButton(exam, "cmdEndExam");
    expectAskedOnce("Do you want to end the exam", "End Exam");
    EXPECT_EQ(forms::ifLoaded<frmExam>(), exam);
    EXPECT_TRUE(exam->clockRunning());
    EXPECT_TRUE(option(exam, 3)->isChecked());
    // Answering No saves nothing: question 1 has no chosen answer yet, although option 3 stays
    // checked on screen.
    EXPECT_TRUE(chosen(1).isEmpty());
    EXPECT_EQ(forms::ifLoaded<frmGrade>(), nullptr);
    tick();
    // The clock went on from 00:59:59: three ticks give 00:59:56, and one more gives 00:59:55.
    EXPECT_EQ(exam->lblTime->text(), "00:59:55");
}

TEST_F(ExamWindowTest, EndingSavesTheAnswerOnScreenAndHandsOverToTheGradeWindowOnce) {
    // The two ways the candidate can end the exam, each with the reason the hand-over must record.
    const struct {
        const char* how;
        ExamCloseReason reason;
    } ways[] = {{"End Exam", ExamCloseReason::Command}, {"close box", ExamCloseReason::Candidate}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        gblnCertMode = true;
        gblnRevUnans = true;  // a walk left on: the end clears it
        openExam();
        // Option 1 is the right answer (ARP), so the saved answer must count as attempted and not
        // incorrect.
        option(exam, 1)->click();
        exam->BookMark->setChecked(true);
        // Bookmark 2 is marked deleted and 3 is not. The end removes only the deleted one and
        // empties BookMarkExam.
        con().Execute("INSERT INTO BookMark (QId, Deleted) VALUES (2, 1), (3, 0)");
        msgs.answer(MsgResult::Yes);
        if (way.reason == ExamCloseReason::Command)
            clickButton(exam, "cmdEndExam");
        else
            exam->close();
        // The hand-over to the grade window happens exactly once, with the reason matching the way
        // the exam was ended.
        EXPECT_EQ(ends, QList<ExamCloseReason>{way.reason});
        EXPECT_EQ(chosen(1), QSet<int>{1});
        EXPECT_EQ(questFlag(1, "Attempted"), 1);
        EXPECT_EQ(questFlag(1, "Incorrect"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 1);  // only the row marked deleted went
        EXPECT_FALSE(gblnRevUnans);
        EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
        ASSERT_NE(forms::ifLoaded<frmGrade>(), nullptr);
        EXPECT_TRUE(forms::ifLoaded<frmGrade>()->isVisible());
        // Only the confirmation is shown; saving and handing over add no message.
        EXPECT_EQ(msgs.texts(), QStringList{"Do you want to end the exam"});
        processEvents();
        // The grade window, bookmarks, messages and recorded ends are cleared, and the exam is set
        // again, so the next way starts from the same state.
        forms::unload<frmGrade>();
        con().Execute("DELETE FROM BookMark");
        msgs.clear();
        ends.clear();
        setExam({1, 2, 3});
    }
}

TEST_F(ExamWindowTest, ClosingAReadOnlyWindowAsksNothingAndLeavesTheGradeWindowOpen) {
    frmGrade* grade = forms::get<frmGrade>();  // its load grades the exam: every question unanswered
    gstrWinState = "0";
    // Only question 2 is marked incorrect, so the incorrect-question walk has one question: "1 of
    // 1".
    con().Execute("UPDATE QuestIds SET Incorrect = CASE WHEN QId = 2 THEN 1 ELSE 0 END");
    gblnGradeReview = true;
    openExam();
    // The walk is started directly, standing in for the grade window's call.
    exam->rev_incorrectques();
    EXPECT_EQ(counter(), "1 of 1");
    exam->close();
    processEvents();
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
    EXPECT_EQ(forms::ifLoaded<frmGrade>(), grade);
    EXPECT_FALSE(gblnGradeReview);
    // The grade window existed before the exam window opened, so closing hands nothing over and
    // asks nothing.
    EXPECT_TRUE(ends.isEmpty());  // nothing handed over: the grade window was already there
}

TEST_F(ExamWindowTest, TheWindowKeepsItsMinimumSizeAndRemembersItsLastVisibleState) {
    openExam();
    // Asks for 8000 by 6000 twips, less than the minimum; the client must stay at least 12135
    // twips wide.
    exam->resize(twips::toPx(8000), twips::toPx(6000));
    processEvents();
    EXPECT_GE(exam->client()->width(), twips::toPx(12135));
    // The button bar stands at the foot of the window: no empty band below it.
    const int belowBar = exam->client()->height() - exam->Frame1->geometry().bottom() - 1;
    EXPECT_GE(belowBar, 0);
    EXPECT_LE(belowBar, twips::toPx(120) + 1);
    EXPECT_EQ(gstrWinState, "0");
    exam->setWindowState(Qt::WindowMaximized);
    processEvents();
    // gstrWinState records "0" for the normal state and "2" for the maximised one.
    EXPECT_EQ(gstrWinState, "2");
    exam->setWindowState(Qt::WindowMinimized);
    processEvents();
    EXPECT_EQ(gstrWinState, "2");  // minimised is not remembered
}

TEST_F(ExamWindowTest, QuestionsTheBankCannotShowAreSkippedWithANotice) {
    // A Null QString type, a type the window does not know, and below them a question whose
    // category 99 has no category row.
    addQuestion(4, QVariant(QMetaType(QMetaType::QString)), "A question without a type");
    addQuestion(5, "XYZ", "A question of an unknown type");
    con().Execute("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                  "VALUES (6, 'Its category is gone', 'S', 99, 'NA', 'NA')");
    // 8 is in the exam but not in the bank.
    setExam({4, 1, 8, 5, 6, 3});
    openExam();
    // Question 6's lost category is reported in the same words as a question that is not in the
    // bank.
    EXPECT_EQ(msgs.texts(), QStringList{"Question 4 has no question type. It is skipped."});
    EXPECT_EQ(shownQId(), 1);
    EXPECT_EQ(counter(), "2 of 6");

    msgs.clear();
    clickButton(exam, "cmdnext");
    EXPECT_EQ(msgs.texts(),
              (QStringList{"Question 8 is missing from the question bank. It is skipped.",
                           "Question 5 has a question type this program does not know (XYZ). It is skipped.",
                           "Question 6 is missing from the question bank. It is skipped."}));
    EXPECT_EQ(msgs.last().title, "Question");
    EXPECT_EQ(shownQId(), 3);
    EXPECT_EQ(counter(), "6 of 6");

    // The question list's jump to such a question leaves the window empty, not broken.
    msgs.clear();
    // Clears the screen and sets index 4 directly. The index is counted from 1, so position 4 in
    // the order above is question 5, whose type the window does not know.
    exam->unloadQuestionLabels();
    exam->unloadAnswerControls();
    exam->mintCurQuesInd = 4;
    // The display call returns false, shows one notice and leaves the type "UA", so the end below
    // has no answer on screen to save.
    EXPECT_FALSE(exam->DispQuestNOpts(5));
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(exam->strQuestType, "UA");
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");  // nothing on screen to save
    EXPECT_EQ(ends.size(), 1);
}

TEST_F(ExamWindowTest, AMissingMarkerPictureLeavesItsPlaceEmpty) {
    QFile::remove(file("Imageicon.jpg"));
    openExam();
    // Without Imageicon.jpg the marker label has an empty pixmap and is hidden, rather than
    // showing a broken picture.
    EXPECT_TRUE(exam->Pichsicon->pixmap().isNull());
    EXPECT_FALSE(exam->Pichsicon->isVisibleTo(exam));
}
