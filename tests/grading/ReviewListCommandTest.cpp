// What the question list does: the jump to a question, the filter walks,
// Close, End Exam with Yes and No, and the exam clock's hold on the list.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "ReviewListFixture.h"
#include "exam/QuestionType.h"
#include "grading/frmGrade.h"

class ReviewListCommandTest : public ReviewListFixture {
protected:
    // What the end of the exam leaves: the grade window up, the exam window
    // and the list gone, handed over once, the exam bookmarks emptied.
    void expectEndedOnce(ExamCloseReason reason) {
        processEvents();
        EXPECT_EQ(ends, QList<ExamCloseReason>{reason});
        EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
        EXPECT_EQ(forms::ifLoaded<frmReview>(), nullptr);
        ASSERT_NE(forms::ifLoaded<frmGrade>(), nullptr);
        EXPECT_TRUE(forms::ifLoaded<frmGrade>()->isVisible());
        EXPECT_EQ(bookmarks("BookMarkExam"), 0);
    }

    // An exam-mode exam of two questions, the first bookmarked and answered,
    // with the list open over it.
    void openListOverABookmarkedAnswer() {
        gblnCertMode = true;
        singleAnswerExam(2);
        openExam();
        exam->BookMark->setChecked(true);
        option(exam, 1)->click();
        openList();
        EXPECT_EQ(bookmarks("BookMarkExam"), 1);  // kept while the list is open
    }
};

TEST_F(ReviewListCommandTest, DoubleClickShowsThatQuestionAndTheExamGoesOnFromIt) {
    singleAnswerExam(4);
    con().Execute("INSERT INTO BookMarkExam (QId) VALUES (3)");
    openExam();
    option(exam, 2)->click();
    openList();
    EXPECT_EQ(iconAt(rowOf(1)), Icon::Answered);  // the answer on screen was saved first

    doubleClickRow(rowOf(3));
    processEvents();
    EXPECT_EQ(forms::ifLoaded<frmReview>(), nullptr);
    EXPECT_EQ(shownQId(), 3);
    EXPECT_EQ(gintCurQId, 3);
    EXPECT_EQ(exam->mintCurQuesInd, 3);
    EXPECT_EQ(questionText(), "Question number 3");
    EXPECT_EQ(counter(), "3 of 4");
    EXPECT_EQ(exam->intQuestLbls, 1);
    EXPECT_EQ(exam->intAnsLbls, 2);
    // Both boxes follow the tables, whatever the mode (this is learn mode).
    EXPECT_TRUE(exam->BookMark->isChecked());
    EXPECT_FALSE(exam->chkBookMark->isChecked());
    EXPECT_EQ(bookmarks("BookMarkExam"), 1);
    EXPECT_EQ(chosen(1), QSet<int>{2});

    clickButton(exam, "cmdnext");
    EXPECT_EQ(shownQId(), 4);
    clickButton(exam, "cmdPrev");
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(shownQId(), 2);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(ReviewListCommandTest, AJumpToARowThatIsGoneChangesNothingOnScreen) {
    const struct {
        const char* name;
        const char* removal;  // what goes after the list was built
        QString message;
        QString title;
        MsgIcon icon;
    } cases[] = {
        {"its place in the exam", "DELETE FROM QuestIds WHERE QId = 2", "3021-No current record.", "", MsgIcon::None},
        {"its question in the bank", "DELETE FROM Questions WHERE QId = 2",
         "Question 2 is missing from the question bank. It is skipped.", "Question", MsgIcon::Information},
        {"its type", "UPDATE Questions SET QType = 'XX' WHERE QId = 2",
         "Question 2 has a question type this program does not know (XX). It is skipped.", "Question",
         MsgIcon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        singleAnswerExam(2);
        openExam();
        openList();
        con().Execute(QString::fromLatin1(c.removal));
        msgs.clear();
        doubleClickRow(rowOf(2));
        processEvents();
        EXPECT_EQ(msgs.texts(), QStringList{c.message});
        if (!msgs.shown().isEmpty()) {
            EXPECT_EQ(msgs.last().title, c.title);
            EXPECT_EQ(msgs.last().icon, c.icon);
            EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
        }
        // The list stays open over the question that was on screen.
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(shownQId(), 1);
        EXPECT_EQ(questionText(), "Question number 1");
        EXPECT_EQ(exam->intAnsLbls, 2);
        ASSERT_NE(option(exam, 2), nullptr);
        EXPECT_EQ(exam->mintCurQuesInd, 1);
        clickButton(list, "cmdClose");
        startOver();
    }
}

namespace {

// A handler for every code but "S": it records the clear the list asks of it.
class ClearRecorder : public QuestionType {
public:
    explicit ClearRecorder(QString code) : m_code(std::move(code)) {}
    bool usesQuestionLabel() const override { return true; }
    void clear(QuestionHost&) override { log << m_code; }
    static inline QStringList log;

private:
    QString m_code;
};

}  // namespace

// The jump goes through the exam window's one clear: the handler of the type
// on screen removes what it showed (its own controls, and shared ones such as
// the notes or the hotspot marker), whatever the type.
TEST_F(ReviewListCommandTest, TheJumpClearsTheQuestionOnScreenThroughItsTypesHandler) {
    const QStringList codes = questiontypes::codes();
    std::map<QString, QuestionTypeFactory> previous;
    for (const QString& code : codes)
        previous[code] = questiontypes::replace(code, [code] { return std::make_unique<ClearRecorder>(code); });
    QList<int> qids;
    for (int i = 0; i < int(codes.size()); ++i) {
        addQuestion(1 + i, codes[i], QStringLiteral("Question of type %1").arg(codes[i]));
        qids << 1 + i;
    }
    setExam(qids);
    openExam();
    for (int i = 0; i < int(codes.size()); ++i) {
        SCOPED_TRACE(codes[i].toStdString());
        ASSERT_EQ(exam->strQuestType, codes[i]);
        ClearRecorder::log.clear();
        openList();
        doubleClickRow((i + 1) % int(codes.size()));  // on to the next question
        processEvents();
        EXPECT_EQ(ClearRecorder::log, QStringList{codes[i]});
        EXPECT_EQ(exam->strQuestType, codes[(i + 1) % int(codes.size())]);
        EXPECT_EQ(exam->intQuestLbls, 1);  // the question label of the question left is gone
    }
    closeExam();
    for (auto& [code, factory] : previous) questiontypes::replace(code, factory);
}

TEST_F(ReviewListCommandTest, EachFilterStartsItsWalkAndHidesTheList) {
    const struct {
        QString item;
        bool* flag;
        int firstQId;  // 0: nothing to walk
        QString counter;
        QString message;
    } cases[] = {
        {frmReview::kBookmarkedOnly, &gblnRevBookmark, 3, "1 of 1", {}},
        {frmReview::kUnansweredOnly, &gblnRevUnans, 2, "1 of 2", {}},
        // Question 1 wrong; the unanswered ones count as wrong too.
        {frmReview::kIncorrectOnly, &gblnRevIncorrect, 1, "1 of 3", {}},
        {frmReview::kBookmarkedOnly, &gblnRevBookmark, 0, {}, "Bookmarked questions are not available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString() + (c.firstQId ? "" : ", nothing to walk"));
        singleAnswerExam(3);
        if (c.firstQId) con().Execute("INSERT INTO BookMark (QId) VALUES (3)");
        openExam();
        option(exam, 2)->click();  // question 1 answered, and wrong
        openList();
        msgs.clear();
        chooseFilter(c.item);
        EXPECT_EQ(msgs.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(*c.flag, c.firstQId != 0);
        if (c.firstQId) {
            EXPECT_EQ(shownQId(), c.firstQId);
            EXPECT_EQ(counter(), c.counter);
        } else {
            EXPECT_EQ(shownQId(), 1);
        }
        // Hidden, not unloaded, until the exam window has control again.
        ASSERT_NE(forms::ifLoaded<frmReview>(), nullptr);
        EXPECT_FALSE(list->isVisible());
        processEvents();
        EXPECT_EQ(forms::ifLoaded<frmReview>(), nullptr);
        startOver();
        con().Execute("DELETE FROM BookMark");
        gblnRevBookmark = gblnRevUnans = gblnRevIncorrect = false;
    }
}

TEST_F(ReviewListCommandTest, CloseReturnsToTheQuestionOnScreen) {
    singleAnswerExam(2);
    openExam();
    openList();
    clickButton(list, "cmdClose");
    processEvents();
    EXPECT_EQ(forms::ifLoaded<frmReview>(), nullptr);
    EXPECT_EQ(shownQId(), 1);
    EXPECT_EQ(exam->openChildKind(), ExamChildKind::None);
    EXPECT_TRUE(exam->clockRunning());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(ReviewListCommandTest, HoweverTheListClosesTheBookmarkBoxesShowTheTables) {
    const struct {
        const char* how;
        std::function<void()> close;
    } closes[] = {
        {"Close", [this] { clickButton(list, "cmdClose"); }},
        {"close box", [this] { list->close(); }},
        {"jump to the question on screen", [this] { doubleClickRow(rowOf(1)); }},
        {"a walk with nothing to walk", [this] { chooseFilter(frmReview::kUnansweredOnly); }},
    };
    const struct {
        bool certMode;
        const char* box;
        const char* table;
    } modes[] = {{false, "chkBookMark", "BookMark"}, {true, "BookMark", "BookMarkExam"}};
    for (const auto& m : modes)
        for (const auto& c : closes) {
            SCOPED_TRACE(std::string(c.how) + (m.certMode ? ", exam mode" : ", learn mode"));
            gblnCertMode = m.certMode;
            singleAnswerExam(1);
            openExam();
            auto* box = child<QCheckBox>(exam, m.box);
            ASSERT_TRUE(box->isVisible());
            clickButton(exam, m.box);
            option(exam, 1)->click();  // answered: the unanswered walk finds nothing
            openList();
            c.close();
            processEvents();
            ASSERT_EQ(forms::ifLoaded<frmReview>(), nullptr);
            ASSERT_EQ(shownQId(), 1);
            EXPECT_TRUE(box->isChecked());
            EXPECT_EQ(bookmarks(m.table), 1);
            // The box is the question's again: unticking it takes the row away.
            clickButton(exam, m.box);
            EXPECT_EQ(bookmarks(m.table), 0);
            startOver();
            con().Execute("DELETE FROM BookMark");
            gblnRevBookmark = gblnRevUnans = gblnRevIncorrect = false;
        }
}

TEST_F(ReviewListCommandTest, EndExamAnsweredNoKeepsTheExamAndItsBookmarks) {
    openListOverABookmarkedAnswer();
    msgs.answer(MsgResult::No);
    clickButton(list, "cmdGrade");
    processEvents();
    expectAskedOnce("Do you want to end the exam", "End Exam");
    EXPECT_EQ(bookmarks("BookMarkExam"), 1);
    EXPECT_TRUE(ends.isEmpty());
    ASSERT_EQ(forms::ifLoaded<frmReview>(), list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(exam->clockRunning());
    EXPECT_EQ(forms::ifLoaded<frmGrade>(), nullptr);

    // Asked again, the exam ends once, and only then are the bookmarks gone.
    msgs.clear();
    msgs.answer(MsgResult::Yes);
    clickButton(list, "cmdGrade");
    expectEndedOnce(ExamCloseReason::Command);
    expectAskedOnce("Do you want to end the exam", "End Exam");
    EXPECT_EQ(chosen(1), QSet<int>{1});
}

TEST_F(ReviewListCommandTest, TheClockWritesItsTimeIntoTheList) {
    singleAnswerExam(1);
    openExam();
    tick(5);
    openList();
    EXPECT_EQ(list->lblTime->text(), "00:59:54");  // at once, not "Time"
    tick();
    EXPECT_EQ(list->lblTime->text(), "00:59:53");
    EXPECT_EQ(exam->lblTime->text(), "00:59:53");
}

TEST_F(ReviewListCommandTest, TimeOutClosesTheListThroughEndExamWithoutAsking) {
    gintMaxTime = 1;
    openListOverABookmarkedAnswer();
    runOut();
    expectEndedOnce(ExamCloseReason::Clock);
    EXPECT_EQ(msgs.texts(), QStringList{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_EQ(chosen(1), QSet<int>{1});
}

TEST_F(ReviewListCommandTest, TimeOutWhileTheListAsksToEndTheExamEndsItOnce) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::No ? "answered No" : "answered Yes");
        startOver();
        gintMaxTime = 1;
        openListOverABookmarkedAnswer();
        msgs.answer(answer);  // the candidate's answer arrives after the time ran out
        msgs.onShow = [this](const MsgRequest& r) {
            if (r.text == "Do you want to end the exam") runOut();
        };
        clickButton(list, "cmdGrade");
        msgs.onShow = {};
        expectEndedOnce(ExamCloseReason::Clock);
        EXPECT_EQ(msgs.texts(), (QStringList{"Do you want to end the exam",
                                             "Sorry! You have exceeded the given time. The exam will end now"}));
    }
}

TEST_F(ReviewListCommandTest, TimeOutAfterAFilterHidTheListEndsOnce) {
    gintMaxTime = 1;
    singleAnswerExam(2);
    openExam();
    openList();
    chooseFilter(frmReview::kUnansweredOnly);
    runOut();
    expectEndedOnce(ExamCloseReason::Clock);
}
