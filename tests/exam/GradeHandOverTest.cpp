// The hand-over between the exam window and the grade window: the end of an
// exam brings up the grade window in the exam window's state, graded from the
// answer the exam window has just written; closing a read-only walk of the
// incorrect questions gives the report, still open, the walk's state.

#include <QAbstractButton>

#include "common/ExamWindowFixture.h"
#include "grading/frmGrade.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

class GradeHandOverTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        addQuestion(1, "S", "Which layer routes packets?", {{"Network", true}, {"Physical"}});
        addQuestion(2, "S", "Which port does HTTPS use?", {{"443", true}, {"80"}});
        setExam({1, 2});
    }
};

TEST_F(GradeHandOverTest, TheEndBringsUpTheGradeWindowInTheExamWindowsState) {
    openExam();
    option(exam, 1)->click();  // right, and still on screen at the end
    exam->showMaximized();
    processEvents();
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();

    EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Command});
    EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
    frmGrade* grade = forms::ifLoaded<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->isVisible());
    EXPECT_TRUE(grade->isMaximized());
    // Graded after the last answer was written: question 1 counts.
    EXPECT_EQ(questFlag(1, "Incorrect"), 0);
    EXPECT_EQ(questFlag(2, "Incorrect"), 1);
    EXPECT_GT(frmGrade::mintScoreObt, 0);
}

TEST_F(GradeHandOverTest, ClosingTheWalkOfIncorrectQuestionsGivesTheReportItsState) {
    openExam();
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    frmGrade* grade = forms::ifLoaded<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_FALSE(grade->isMaximized());

    clickButton(grade, "cmdrevincor");
    frmExam* walk = forms::ifLoaded<frmExam>();
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->mode(), ExamWindowMode::GradeReview);
    walk->showMaximized();
    processEvents();
    EXPECT_EQ(gstrWinState, "2");
    walk->close();
    processEvents();

    EXPECT_FALSE(forms::isLoaded<frmExam>());
    EXPECT_EQ(forms::ifLoaded<frmGrade>(), grade);
    EXPECT_TRUE(grade->isMaximized());
}
