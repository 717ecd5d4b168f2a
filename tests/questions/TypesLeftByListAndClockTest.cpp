// The fill-in picture, hotspot and tree-view answers on screen are saved
// when the question list opens and when the clock ends the exam, and the
// list's jump clears the question it leaves.

#include "TypeWindowFixture.h"
#include "grading/frmReview.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

// Each exam pairs one of questions 801 to 803 with the single-choice 804, so the list's second row
// and the move after the clock both lead to 804.
class TypesLeftByListAndClockTest : public TypeWindowFixture {
protected:
    void SetUp() override {
        TypeWindowFixture::SetUp();
        addFill(801, 2, {"a", "b"});
        addHotspot(802, "hs802.png", 6000, 3000, QRect(QPoint(0, 0), QPoint(900, 900)));
        addTree(803, "Place it.", {{1, 0, "Root"}, {2, 1, "Child"}}, {{5, "Answer", 2}});
        addQuestion(804, "S", "Which layer?", {{"Two", true}, {"Three"}});
    }
    // Answers the question of `type` on screen.
    void answerShown(const QString& type) {
        // F2 types into the focused first box, HS presses on the picture at (10, 10), and TW
        // places Answer under Child.
        if (type == "F2") {
            box(0)->setFocus();
            QTest::keyClicks(box(0), "typed");
        } else if (type == "HS") {
            QTest::mousePress(child<QWidget>(exam, "Pichstype"), Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            clickNode("Child");
            selectAnswer("Answer");
            clickButton(exam, "cmdtreeadd");
        }
    }
    // The check depends on the type: "typed" as the first stored fill-in text, exactly one hotspot
    // row, or the single pair {2, 5}.
    bool stored(const QString& type) {
        if (type == "F2") return storedTexts(801).value(0) == "typed";
        if (type == "HS") return count("SELECT count(*) FROM HsIconCoord WHERE QID = 802") == 1;
        return storedPlacements(803) == QVector<QPair<int, int>>{{2, 5}};
    }
};

TEST_F(TypesLeftByListAndClockTest, TheListSavesAndItsJumpClearsTheClockSaves) {
    const QList<std::pair<int, QString>> questions = {{801, "F2"}, {802, "HS"}, {803, "TW"}};
    for (const auto& [qid, type] : questions) {
        SCOPED_TRACE(type.toStdString());
        startOver();
        setExam({qid, 804});
        openExam();
        answerShown(type);
        // Opening the question list must save the answer on screen before any jump.
        exam->cmdReview_Click();
        EXPECT_TRUE(stored(type)) << "saved as the list opens";
        frmReview* list = forms::ifLoaded<frmReview>();
        ASSERT_NE(list, nullptr);
        list->msgReview_DblClick(1);  // the second row
        processEvents();
        ASSERT_EQ(shownQId(), 804);
        // After the jump to 804, the hotspot icon, both fill-in boxes and the tree must be empty,
        // not left over from the question left behind.
        EXPECT_FALSE(exam->Pichsicon->isVisibleTo(exam));
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(box(i)->isVisibleTo(exam));
        EXPECT_EQ(tree()->topLevelItemCount(), 0);

        startOver();
        // Tree rows are cleared by hand so the tree case cannot pass on the rows the list saved.
        con().Execute("DELETE FROM TvwAnsSelected");
        setExam({qid, 804});
        // A limit of 1 lets runOut end the exam by the clock. The limit is set back to 60 at the
        // end of each pass.
        gintMaxTime = 1;
        openExam();
        answerShown(type);
        runOut();
        EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Clock});
        EXPECT_TRUE(stored(type)) << "saved when the time ran out";
        gintMaxTime = 60;
    }
}
