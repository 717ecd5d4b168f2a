// The picture drag-and-drop question on the exam window: the Simulator button
// opens its window for the question on screen, the clock writes its time, and
// the clock's time-out closes it (with its explanation window, or in the
// middle of a drag) without saving, ending the exam once.

#include <QTest>

#include "common/ExamWindowFixture.h"
#include "exam/frmFlashCard.h"
#include "grading/frmGrade.h"
#include "questions/DragDrop.h"
#include "questions/frmsimudragdrop.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

class PictureExamTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        // The sample bank's picture rows of question 290 stay; its header is ours.
        addQuestion(290, "DT1", "Drag each data unit onto its layer.", {}, "NA", "Segments, packets, frames, bits.");
        addQuestion(2, "S", "Which port does HTTPS use?", {{"443", true}, {"80"}});
        setExam({290, 2});
        gintMaxTime = 1;
    }
    frmsimudragdrop* openPictureWindow() {
        openExam();
        clickButton(exam, "cmdSimulator");
        processEvents();
        return forms::ifLoaded<frmsimudragdrop>();
    }
    // Starts a drag of the first option and leaves it held over the first slot.
    static void holdOptionOverSlot(frmsimudragdrop* w) {
        QLabel* option = w->lblansoption[0];
        const QPoint over = option->mapFromGlobal(w->lblsetans[0]->mapToGlobal(w->lblsetans[0]->rect().center()));
        QTest::mousePress(option, Qt::LeftButton, {}, option->rect().center());
        QTest::mouseMove(option, over);
    }
    void expectEndedOnceWithNoWindowLeft() {
        processEvents();
        EXPECT_EQ(msgs.texts().count("Sorry! You have exceeded the given time. The exam will end now"), 1);
        EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Clock});
        EXPECT_FALSE(forms::isLoaded<frmExam>());
        EXPECT_FALSE(forms::isLoaded<frmsimudragdrop>());
        EXPECT_FALSE(forms::isLoaded<frmFlashCard>());
        EXPECT_TRUE(forms::isLoaded<frmGrade>());
        // Nothing dropped was saved.
        EXPECT_EQ(count("SELECT count(*) FROM DragDropType1 WHERE QID = 290 AND AnsSel <> 0"), 0);
        EXPECT_EQ(questFlag(290, "Attempted"), 0);
    }
};

TEST_F(PictureExamTest, TheSimulatorButtonOpensTheWindowForTheQuestionAndTheClockWritesItsTime) {
    frmsimudragdrop* w = openPictureWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isShownModal());
    EXPECT_EQ(exam->openChild(), w);
    EXPECT_EQ(w->lblsimuqid->text(), QStringLiteral("290"));
    EXPECT_EQ(w->lbltime->text(), exam->lblTime->text());
    tick(2);
    EXPECT_EQ(w->lbltime->text(), QStringLiteral("00:00:57"));

    w->cmdsaveandclose->click();
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmsimudragdrop>());
    EXPECT_EQ(exam->openChild(), nullptr);
    // Opened again, it is loaded afresh.
    clickButton(exam, "cmdSimulator");
    processEvents();
    ASSERT_TRUE(forms::isLoaded<frmsimudragdrop>());
    EXPECT_FALSE(forms::ifLoaded<frmsimudragdrop>()->showAnswerOn());
}

TEST_F(PictureExamTest, TimeOutClosesTheWindowWithoutSavingWhateverIsOpenInIt) {
    const struct {
        const char* name;
        std::function<void(frmsimudragdrop*)> inTheWindow;
    } cases[] = {
        {"answers dropped", [](frmsimudragdrop* w) {
             holdOptionOverSlot(w);
             QTest::mouseRelease(w->lblansoption[0], Qt::LeftButton, {},
                                 w->lblansoption[0]->mapFromGlobal(w->lblsetans[0]->mapToGlobal(QPoint(5, 5))));
             EXPECT_NE(w->lblsetans[0]->text(), QStringLiteral("PlaceHolder"));
         }},
         {"a drag held", [](frmsimudragdrop* w) {
             holdOptionOverSlot(w);
             EXPECT_TRUE(w->drag()->dragging());
         }},
        {"its explanation window", [](frmsimudragdrop* w) {
             w->cmdflashcard->click();
             processEvents();
             ASSERT_TRUE(forms::isLoaded<frmFlashCard>());
             EXPECT_FALSE(forms::ifLoaded<frmFlashCard>()->lblTime->isVisibleTo(forms::ifLoaded<frmFlashCard>()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        setExam({290, 2});
        frmsimudragdrop* w = openPictureWindow();
        ASSERT_NE(w, nullptr);
        c.inTheWindow(w);
        runOut();
        expectEndedOnceWithNoWindowLeft();
    }
}

}  // namespace
