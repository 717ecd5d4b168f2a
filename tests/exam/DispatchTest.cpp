// The dispatch on the question-type code: every operation on the question on
// screen reaches the handler of its type, in the order the window runs them;
// types shown by their header alone; the Simulator button's types.

#include <QTest>

#include "common/ExamWindowFixture.h"
#include "grading/frmReview.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// A handler that records what the window asks of it.
class RecordingType : public QuestionType {
public:
    // The log is static, so entries survive across the handler instances the factory creates.
    // resetScreen is only counted, in `resets`, and is not logged, which keeps the order checks
    // free of it.
    static inline QStringList log;
    void resetScreen(QuestionHost&) override { ++resets; }
    void show(QuestionHost& exam) override { log << "show " + QString::number(gintCurQId); }
    void reviewOverlay(QuestionHost&) override { log << "reviewOverlay"; }
    void save(QuestionHost&) override { log << "save " + QString::number(gintCurQId); }
    void clear(QuestionHost&) override { log << "clear"; }
    void reset(QuestionHost&) override { log << "reset"; }
    void showAnswer(QuestionHost&) override { log << "showAnswer"; }
    void hideAnswer(QuestionHost&) override { log << "hideAnswer"; }
    // Logs the step together with the font size the host reports after the change.
    void fontChanged(QuestionHost& exam, int step) override {
        log << QStringLiteral("fontChanged %1 %2").arg(step).arg(exam.fontSize());
    }
    void relayout(QuestionHost&) override { log << "relayout"; }
    void resetView(QuestionHost&, ViewReset why, bool turnedOff) override {
        // Logs "step" or "list" for the reason, plus " off" when Show Ans was turned off by the
        // reset.
        log << QStringLiteral("resetView %1%2").arg(why == ViewReset::Step ? "step" : "list", turnedOff ? " off" : "");
    }
    void examClosing(QuestionHost&) override { log << "examClosing"; }
    static inline int resets = 0;
};

}  // namespace

// Registers RecordingType under "DT", so question 2 is handled by the recorder between two
// single-answer questions. The log and counter are cleared on each setup.
class DispatchTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        m_previous = questiontypes::replace("DT", [] { return std::make_unique<RecordingType>(); });
        RecordingType::log.clear();
        RecordingType::resets = 0;
        addQuestion(1, "S", "Which layer does a switch work at?", {{"Data link", true}, {"Network"}});
        addQuestion(2, "DT", "Drop the words into the text.", {}, "exhibit2.png", "Words and slots.");
        addQuestion(3, "S", "Which port does DNS use?", {{"53", true}, {"67"}}, "NA", "DNS listens on 53.");
        setExam({1, 2, 3});
    }
    void TearDown() override {
        ExamWindowFixture::TearDown();
        // The previous DT factory is put back after the base teardown has closed the exam.
        questiontypes::replace("DT", m_previous);
    }
    QuestionTypeFactory m_previous;
};

TEST_F(DispatchTest, EveryCodeOfTheTableMakesAHandlerAndNoOtherCodeIsKnown) {
    for (const QString& code : questiontypes::codes()) {
        EXPECT_NE(questiontypes::create(code), nullptr) << code.toStdString();
    }
    // Codes are matched exactly: an empty code, unknown codes, and a lowercase code with a
    // trailing space all give no handler.
    for (const char* code : {"", "UA", "XYZ", "s "}) EXPECT_EQ(questiontypes::create(code), nullptr) << code;
}

TEST_F(DispatchTest, EveryOperationReachesTheHandlerOfTheTypeOnScreenInOrder) {
    openExam();
    EXPECT_GE(RecordingType::resets, 1);  // every handler is reset before any display
    // Question 1 is a single-answer question, so opening the exam logs nothing in the recorder.
    EXPECT_TRUE(RecordingType::log.isEmpty());
    clickButton(exam, "cmdnext");
    // Moving to the DT question first resets the view for a step, then shows it.
    EXPECT_EQ(RecordingType::log, (QStringList{"resetView step", "show 2"}));
    EXPECT_EQ(exam->strQuestType, "DT");
    // The question frame is hidden for DT, so any text display is left to the type.
    EXPECT_FALSE(exam->fraQuestion->isVisibleTo(exam));  // its text is the type's own business
    EXPECT_TRUE(exam->cmdExhibit->isVisibleTo(exam));

    RecordingType::log.clear();
    clickButton(exam, "cmdShowAns");
    clickButton(exam, "cmdShowAns");
    msgs.answer(MsgResult::No);
    // Reset answered No logs nothing; only the Yes that follows logs "reset".
    clickButton(exam, "cmdreset");
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdreset");
    // Increasing the font by one step gives a size of 13; the resize, once its events are
    // processed, leads to a single relayout.
    exam->menus.mnuIncFont->trigger();
    exam->resize(exam->width() + 40, exam->height() + 30);
    processEvents();
    exam->ClearQuesControls("DT");  // the question list's clear of this type
    EXPECT_EQ(RecordingType::log, (QStringList{"showAnswer", "hideAnswer", "reset", "fontChanged 1 13", "relayout",
                                               "clear"}));

    // Leaving it: the view reset, then the save, then the clear before the next display.
    RecordingType::log.clear();
    clickButton(exam, "cmdShowAns");
    clickButton(exam, "cmdnext");
    // Leaving with Show Ans on marks the view reset as "off", then saves, then clears before the
    // next display.
    EXPECT_EQ(RecordingType::log, (QStringList{"showAnswer", "resetView step off", "save 2", "clear"}));
    EXPECT_EQ(exam->strQuestType, "S");

    // The question list: view reset and save first; the end of the exam tells every type.
    clickButton(exam, "cmdPrev");
    RecordingType::log.clear();
    clickButton(exam, "cmdReview");
    // Opening the question list resets the view with the "list" reason and saves the question.
    EXPECT_EQ(RecordingType::log, (QStringList{"resetView list", "save 2"}));
    forms::unload<frmReview>();
    RecordingType::log.clear();
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    // The End Exam log holds the save and then examClosing, with no view reset.
    EXPECT_EQ(RecordingType::log, (QStringList{"save 2", "examClosing"}));
}

TEST_F(DispatchTest, TheReadOnlyModesAddTheReviewOverlayAndSaveNothing) {
    gblnViewSaved = true;
    setExam({2, 3});
    openExam();
    // Only the first two entries are checked: the show, then the review overlay on top of it.
    EXPECT_EQ(RecordingType::log.mid(0, 2), (QStringList{"show 2", "reviewOverlay"}));
    RecordingType::log.clear();
    clickButton(exam, "cmdnext");
    // In the read-only view, Next resets the view and clears, but never saves.
    EXPECT_EQ(RecordingType::log, (QStringList{"resetView step", "clear"}));
    // The green legend is shown only in the read-only modes.
    EXPECT_TRUE(exam->lblgreen->isVisibleTo(exam));
}

TEST_F(DispatchTest, ATypeWithoutADisplayShowsItsHeaderAloneAndSavesNothing) {
    // "D" has no display of its own, so only the header (counter, exhibit) is shown.
    addQuestion(4, "D", "A matching question kept for the grader.", {}, "exhibit4.png");
    setExam({4, 1});
    openExam();
    EXPECT_EQ(exam->strQuestType, "D");
    EXPECT_FALSE(exam->fraQuestion->isVisibleTo(exam));
    EXPECT_EQ(exam->intQuestLbls, 0);
    EXPECT_EQ(counter(), "1 of 2");
    EXPECT_EQ(shownQId(), 4);
    EXPECT_TRUE(exam->cmdExhibit->isVisibleTo(exam));
    EXPECT_FALSE(exam->lblgreen->isVisibleTo(exam));  // the legend is for the read-only modes
    clickButton(exam, "cmdnext");
    // Leaving the question saves no answer and leaves both flags at 0.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(questFlag(4, "Attempted"), 0);
    EXPECT_EQ(questFlag(4, "Incorrect"), 0);
}

TEST_F(DispatchTest, QuestionsAnsweredInTheirOwnWindowShowTheirTextAndTheSimulatorButton) {
    const struct {
        const char* code;
        bool flashCard;
        const char* window;  // the class of the window the Simulator button opens
    } cases[] = {{"SIM", false, "frmsimultor"}, {"DT1", true, "frmsimudragdrop"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        con().Execute("DELETE FROM Questions WHERE QId = 5");
        // The old question 5 was deleted just before, so that each row can add its own question
        // under the same id.
        addQuestion(5, c.code, "Configure OSPF area 0 on R1.", {}, "NA", "Use router ospf.");
        setExam({5, 3});
        openExam();
        EXPECT_TRUE(exam->fraQuestion->isVisibleTo(exam));
        EXPECT_EQ(questionText(), "Configure OSPF area 0 on R1.");
        EXPECT_TRUE(exam->cmdSimulator->isVisibleTo(exam));
        // These types are answered in their own window, so Show Ans and Reset are disabled; Flash
        // Card depends on the type.
        EXPECT_FALSE(exam->cmdShowAns->isEnabled());
        EXPECT_FALSE(exam->cmdreset->isEnabled());
        EXPECT_EQ(exam->cmdFlash->isEnabled(), c.flashCard);
        clickButton(exam, "cmdSimulator");
        ASSERT_NE(exam->openChild(), nullptr);
        EXPECT_EQ(exam->openChild()->metaObject()->className(), QByteArray(c.window));
        EXPECT_EQ(exam->openChildKind(), ExamChildKind::Simulator);
        EXPECT_TRUE(exam->openChild()->isVisible());
        clickButton(exam->openChild(), "cmdcancel");
        // The child is closed through events, so openChild() is checked only after they are
        // processed.
        processEvents();
        EXPECT_EQ(exam->openChild(), nullptr);

        clickButton(exam, "cmdnext");
        EXPECT_EQ(questionText(), "Which port does DNS use?");
        EXPECT_FALSE(exam->cmdSimulator->isVisibleTo(exam));
        EXPECT_TRUE(exam->cmdShowAns->isEnabled());
        EXPECT_TRUE(exam->cmdreset->isEnabled());
        // Moving to the single-answer question turns the buttons back on and hides Simulator
        // again.
        EXPECT_TRUE(exam->cmdFlash->isEnabled());
        EXPECT_EQ(exam->intQuestLbls, 1);
        closeExam();
    }
}

TEST_F(DispatchTest, TheHeaderShowsTheExhibitAndFlashCardButtonsByWhatTheBankHolds) {
    // Each row gives the bank's exhibit and explanation values, whether cert mode is on, and
    // whether the Exhibit and Flash Card buttons are expected to show.
    const struct {
        QVariant exhibit, explanation;
        bool certMode;
        bool exhibitShown, flashShown;
    } cases[] = {
        {"NA", "NA", false, false, false},
        {QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)), false, false, false},
        {"pictures/r1.png", "Because.", false, true, true},
        {"pictures/r1.png", "Because.", true, true, false},  // no Flash Card in exam mode
    };
    for (const auto& c : cases) {
        con().Execute("DELETE FROM Questions WHERE QId = 6");
        addQuestion(6, "S", "Which cable?", {{"Crossover", true}}, c.exhibit, c.explanation);
        setExam({6});
        gblnCertMode = c.certMode;
        openExam();
        EXPECT_EQ(exam->cmdExhibit->isVisibleTo(exam), c.exhibitShown) << c.exhibit.toString().toStdString();
        EXPECT_EQ(exam->cmdFlash->isVisibleTo(exam), c.flashShown) << c.explanation.toString().toStdString();
        closeExam();
    }
}
