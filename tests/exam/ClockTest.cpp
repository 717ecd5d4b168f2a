// The exam clock: its arithmetic, the label it writes, pause, and the end of
// the exam when the time is used up (without a question, graded once).

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "FeedbackTestServer.h"
#include "common/ExamWindowFixture.h"
#include "exam/ExamChild.h"
#include "exam/ChoiceQuestion.h"
#include "exam/ExamClock.h"
#include "exam/frmExhibit.h"
#include "exam/frmfeedback.h"
#include "grading/frmGrade.h"
#include "grading/frmReview.h"
#include "platform/HttpPost.h"
#include "platform/Settings.h"
#include "startup/ModuleState.h"
#include "ui/Commands.h"
#include "ui/Forms.h"

// start(minutes) shows one second less than the full time as HH:MM:SS. For example, 90 minutes is
// 5400 s, shown as 5399 s = 01:29:59. Hours are not held to two digits, so 6001 minutes shows as
// 100:00:59. Zero and negative minutes are refused.
TEST(ExamClockTest, StartsOneSecondShortOfTheFullTime) {
    const struct {
        int minutes;
        const char* shown;
    } cases[] = {{60, "00:59:59"}, {1, "00:00:59"}, {90, "01:29:59"}, {125, "02:04:59"}, {999, "16:38:59"},
                 {6000, "99:59:59"}, {6001, "100:00:59"}};
    for (const auto& c : cases) {
        ExamClock clock;
        EXPECT_TRUE(clock.start(c.minutes)) << c.minutes;
        EXPECT_EQ(clock.text(), c.shown) << c.minutes;
    }
    for (int minutes : {0, -5}) {
        ExamClock clock;
        EXPECT_FALSE(clock.start(minutes)) << minutes;
    }
}

// A tick from 1:00:00 borrows across the minutes and hours and gives 00:59:59. A tick reaching
// 00:00:00 still returns true; only a tick from 00:00:00 returns false, and the text stays the
// same.
TEST(ExamClockTest, TicksBorrowAcrossMinutesAndHours) {
    const struct {
        int h, m, s;
        bool goesOn;
        const char* after;
    } cases[] = {{1, 0, 0, true, "00:59:59"},  {0, 1, 0, true, "00:00:59"}, {0, 0, 1, true, "00:00:00"},
                 {10, 0, 0, true, "09:59:59"}, {0, 0, 0, false, "00:00:00"}};
    for (const auto& c : cases) {
        ExamClock clock;
        clock.set(c.h, c.m, c.s);
        EXPECT_EQ(clock.tick(), c.goesOn) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(clock.text(), c.after);
    }
}

TEST(ExamClockTest, AnHourEndsExactlyThreeThousandSixHundredTicksAfterTheStart) {
    ExamClock clock;
    ASSERT_TRUE(clock.start(60));
    // The start itself counts as the first second. The clock starts at 3599 s, and 3599 ticks
    // return true down to zero before one returns false, so 1 + 3599 = 3600.
    int ticks = 1;
    while (clock.tick()) ++ticks;
    EXPECT_EQ(ticks, 3600);
}

// Question 1 has an exhibit file, so the Exhibit button can be opened; question 2 is an ordinary
// follow-on.
class ClockWindowTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        addQuestion(1, "S", "Which layer routes packets?", {{"Network", true}, {"Physical"}}, "exhibit1.png");
        addQuestion(2, "S", "Which port does HTTPS use?", {{"443", true}, {"80"}});
        setExam({1, 2});
    }
    // What a completed time-out leaves: one expiry notice, no end question,
    // the grade window up, the exam window gone, handed over once.
    void expectEndedOnceByTheClock() {
        // Events are processed first so that any closing that was put off can finish before the
        // checks run.
        processEvents();
        // Exactly one expiry notice and exactly one Clock-reason end are expected, even when the
        // time-out met another dialog that was open.
        EXPECT_EQ(msgs.texts().count("Sorry! You have exceeded the given time. The exam will end now"), 1);
        EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Clock});
        EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
        ASSERT_NE(forms::ifLoaded<frmGrade>(), nullptr);
        EXPECT_TRUE(forms::ifLoaded<frmGrade>()->isVisible());
        // Bookmarks made during this exam are emptied once it ends.
        EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    }
};

TEST_F(ClockWindowTest, EachTickWritesTheTimeLeft) {
    openExam();
    EXPECT_EQ(exam->lblTime->text(), "00:59:59");
    // Sixty ticks after 00:59:59 give 00:58:59.
    tick(60);
    EXPECT_EQ(exam->lblTime->text(), "00:58:59");
    EXPECT_TRUE(exam->clockRunning());
}

TEST_F(ClockWindowTest, PauseFreezesTheTimeAndRestartResumesFromIt) {
    openExam();
    tick(5);
    clickButton(exam, "cmdPauseTim");
    EXPECT_EQ(exam->cmdPauseTim->text(), "&Restart Timer");
    EXPECT_FALSE(exam->clockRunning());
    // Five ticks before the pause give 00:59:54; that text must survive the thirty ticks sent
    // while paused.
    tick(30);  // no tick arrives while paused
    EXPECT_EQ(exam->lblTime->text(), "00:59:54");
    clickButton(exam, "cmdPauseTim");
    EXPECT_EQ(exam->cmdPauseTim->text(), "P&ause Timer");
    tick();
    EXPECT_EQ(exam->lblTime->text(), "00:59:53");
}

TEST_F(ClockWindowTest, TimeOutEndsTheExamWithoutAskingAndSavesTheLastAnswer) {
    // A limit of one minute lets runOut() use up the time quickly.
    gintMaxTime = 1;
    gblnCertMode = true;
    openExam();
    EXPECT_FALSE(exam->cmdPauseTim->isVisibleTo(exam));  // no pause in exam mode
    option(exam, 1)->click();
    exam->BookMark->setChecked(true);
    // The ticked answer on screen is saved by the time-out, without the End Exam confirmation.
    runOut();
    expectEndedOnceByTheClock();
    EXPECT_FALSE(msgs.texts().contains("Do you want to end the exam"));
    EXPECT_EQ(msgs.shown().first().title, "Exam Time...");
    EXPECT_EQ(msgs.shown().first().icon, MsgIcon::Information);
    EXPECT_EQ(chosen(1), QSet<int>{1});
    EXPECT_EQ(questFlag(1, "Incorrect"), 0);
    EXPECT_EQ(questFlag(1, "Bookmarked"), 0);  // the flag is set on Next, not at the end
}

TEST_F(ClockWindowTest, TimeOutWhileTheEndQuestionIsOpenEndsOnce) {
    // The test runs twice so that both answers to the end question are checked; the answer is
    // queued first and is read only after runOut() has fired inside the dialog.
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::No ? "answered No" : "answered Yes");
        // Each pass starts from fresh state and reopens the exam, because the previous pass ended
        // it.
        startOver();
        setExam({1, 2});
        gintMaxTime = 1;
        openExam();
        option(exam, 2)->click();
        msgs.answer(answer);  // the candidate's answer arrives after the time ran out
        msgs.onShow = [this](const MsgRequest& r) {
            if (r.text == "Do you want to end the exam") runOut();
        };
        clickButton(exam, "cmdEndExam");
        msgs.onShow = {};
        // The end question was asked once, and neither answer to it caused a second end after the
        // clock's end.
        expectEndedOnceByTheClock();
        EXPECT_EQ(msgs.texts().count("Do you want to end the exam"), 1);
        EXPECT_EQ(chosen(1), QSet<int>{2});
    }
}

TEST_F(ClockWindowTest, TimeOutWhileAnotherQuestionIsOpenWaitsUntilItIsAnswered) {
    gintMaxTime = 1;
    openExam();
    clickButton(exam, "cmdnext");
    msgs.onShow = [this](const MsgRequest& r) {
        // The time runs out while the "last question" message is up, which happens on the second
        // Next.
        if (r.text == "You are at the last question") runOut();
    };
    clickButton(exam, "cmdnext");  // the window is not closed under the running step
    msgs.onShow = {};
    // The Next step finishes, with question 2 still shown, before the clock's end takes effect, so
    // the expiry notice comes after the step's own message.
    EXPECT_EQ(exam->lblQId->text(), "2");  // the step went on to its end
    expectEndedOnceByTheClock();
    EXPECT_EQ(msgs.texts(), (QStringList{"You are at the last question",
                                         "Sorry! You have exceeded the given time. The exam will end now"}));
}

TEST_F(ClockWindowTest, TimeOutClosesTheExhibitFirst) {
    gintMaxTime = 1;
    openExam();
    clickButton(exam, "cmdExhibit");
    frmExhibit* exhibit = forms::ifLoaded<frmExhibit>();
    ASSERT_NE(exhibit, nullptr);
    EXPECT_TRUE(exhibit->isVisible());
    // The exam records the exhibit as its open child window, which the time-out has to close.
    EXPECT_EQ(exam->openChildKind(), ExamChildKind::Exhibit);
    runOut();
    EXPECT_EQ(forms::ifLoaded<frmExhibit>(), nullptr);
    expectEndedOnceByTheClock();
}

TEST_F(ClockWindowTest, TimeOutWithTheQuestionListOpenClosesItAndEmptiesTheExamBookmarks) {
    gintMaxTime = 1;
    gblnCertMode = true;
    openExam();
    exam->BookMark->setChecked(true);
    clickButton(exam, "cmdReview");
    ASSERT_NE(forms::ifLoaded<frmReview>(), nullptr);
    // In cert mode, a bookmarked question gives one BookMarkExam row, which stays while the
    // question list is open.
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 1);  // kept while the list is open
    runOut();
    EXPECT_EQ(forms::ifLoaded<frmReview>(), nullptr);
    expectEndedOnceByTheClock();
}

// A child window that keeps the clock's contract, as the simulation windows do.
class TimedChild : public Form, public ExamChild {
    Q_OBJECT
public:
    void setExamTimeText(const QString& text) override { times << text; }
    void closeForTimeOut() override {
        ++closedForTimeOut;
        forms::unload(this);
    }
    QStringList times;
    int closedForTimeOut = 0;
};

// Stands in for the "SIM" type. show reveals the Simulator button, and simulatorWindow creates the
// child and keeps it in a QPointer, which becomes null once the window is destroyed.
class TimedChildType : public QuestionType {
public:
    bool usesQuestionLabel() const override { return true; }
    void show(QuestionHost& exam) override { exam.simulatorButton()->show(); }
    Form* simulatorWindow(QuestionHost&) override { return window = forms::get<TimedChild>(); }
    static inline QPointer<TimedChild> window;
};

TEST_F(ClockWindowTest, TheOpenChildShowsEveryTickAndIsClosedThroughItsOwnCommand) {
    // The SIM factory is swapped for this test and put back at its end.
    const QuestionTypeFactory previous =
        questiontypes::replace("SIM", [] { return std::make_unique<TimedChildType>(); });
    addQuestion(3, "SIM", "Configure the router's host name.");
    setExam({3});
    gintMaxTime = 1;
    openExam();
    clickButton(exam, "cmdSimulator");
    TimedChild* child = TimedChildType::window;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(exam->openChildKind(), ExamChildKind::Simulator);
    tick(2);
    // The child gets the time when it opens (00:00:59), then once per tick.
    EXPECT_EQ(child->times, (QStringList{"00:00:59", "00:00:58", "00:00:57"}));  // at opening, then each tick
    runOut();
    EXPECT_EQ(child->closedForTimeOut, 1);
    // The child's own closeForTimeOut unloaded it, so it is no longer among the loaded forms.
    EXPECT_FALSE(forms::loaded().contains(child));
    expectEndedOnceByTheClock();
    questiontypes::replace("SIM", previous);
}

TEST_F(ClockWindowTest, TimeOutDuringAFeedbackPostEndsTheExamOnceThePostHasReturned) {
    gintMaxTime = 1;
    openExam();
    bool posting = false;
    const HttpPoster previous = setHttpPoster([&](const HttpPostRequest&) {
        posting = true;
        runOut();  // a slow server: the time runs out while the post waits
        EXPECT_TRUE(forms::isLoaded<frmExam>());  // nothing closes under the waiting post
        posting = false;
        return HttpPostReply{true, QStringLiteral("sent"), 200};
    });
    // Opens the feedback form from the exam's Send Feedback label.
    exam->lblsendfeedback_Click();
    frmfeedback* feedback = forms::ifLoaded<frmfeedback>();
    ASSERT_NE(feedback, nullptr);
    child<QLineEdit>(feedback, "txtfromaddr")->setText("me@example.org");
    child<QPlainTextEdit>(feedback, "txtmessage")->setPlainText("Option B reads oddly.");
    clickButton(feedback, "cmdsend");
    setHttpPoster(previous);
    // The post has returned before the end is checked, and the feedback form was closed along with
    // the exam.
    EXPECT_FALSE(posting);
    EXPECT_FALSE(forms::isLoaded<frmfeedback>());
    expectEndedOnceByTheClock();
}

TEST_F(ClockWindowTest, TimeOutGivesUpAPostToASilentServer) {
    // A local server that accepts the request but never replies.
    FeedbackTestServer server;
    ASSERT_TRUE(server.listen());
    server.mode = FeedbackTestServer::Mode::Silent;  // never answers
    writeSetting(QStringLiteral("feedback/endpoint"), server.endpoint());
    // The feedback timeout is set from the settings here; runOut() is then fired 200 ms after the
    // send starts.
    writeSetting(QStringLiteral("feedback/timeout"), 600);
    gintMaxTime = 1;
    openExam();
    exam->lblsendfeedback_Click();
    frmfeedback* feedback = forms::ifLoaded<frmfeedback>();
    ASSERT_NE(feedback, nullptr);
    child<QLineEdit>(feedback, "txtfromaddr")->setText("me@example.org");
    child<QPlainTextEdit>(feedback, "txtmessage")->setPlainText("Option B reads oddly.");
    // The time runs out while the post is on its way.
    QTimer::singleShot(200, exam, [this] { runOut(); });
    clickButton(feedback, "cmdsend");
    // Events keep being processed until the feedback form is gone, which happens only once the
    // time-out has given up the post.
    ASSERT_TRUE(handleEventsUntil([] { return !forms::isLoaded<frmfeedback>(); }));
    EXPECT_EQ(server.received.size(), 1);
    expectEndedOnceByTheClock();
    EXPECT_FALSE(forms::isLoaded<frmfeedback>());
    // Abandoning the post because of the time-out must not show the connection-error message.
    EXPECT_FALSE(msgs.texts().contains("Error while sending or please check your internet connection"));
}

// A choice type whose save fails as a statement on a damaged database does.
class FailingSaveType : public ChoiceQuestion {
public:
    FailingSaveType() : ChoiceQuestion(ChoiceKind::Single) {}
    void save(QuestionHost&) override { throw db::DbError("no such table: AnsSelected"); }
};

TEST_F(ClockWindowTest, AFailingSaveIsToldAndNeverKeepsTheExamOpen) {
    const QuestionTypeFactory previous =
        questiontypes::replace("S", [] { return std::make_unique<FailingSaveType>(); });
    // The message shown is the question number's notice, a blank line, then the database error
    // text.
    const QString told = QStringLiteral("The answer to question 1 could not be saved.\n\nno such table: AnsSelected");

    // Next goes on to the next question.
    openExam();
    clickButton(exam, "cmdnext");
    // Despite the failed save, Next still shows question 2 and shows the error once.
    EXPECT_EQ(shownQId(), 2);
    EXPECT_EQ(msgs.texts(), QStringList{told});

    // End Exam ends the exam and grades it once.
    startOver();
    openExam();
    msgs.answer(MsgResult::Yes);
    // End Exam still ends the exam with the Command reason and grades it, with the error shown
    // after the confirmation.
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(msgs.texts(), (QStringList{"Do you want to end the exam", told}));
    EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Command});
    EXPECT_FALSE(forms::isLoaded<frmExam>());
    ASSERT_NE(forms::ifLoaded<frmGrade>(), nullptr);
    EXPECT_TRUE(forms::ifLoaded<frmGrade>()->isVisible());
    questiontypes::replace("S", previous);
}

TEST_F(ClockWindowTest, NoClockRunsInTheReadOnlyModes) {
    // gblnViewSaved opens the saved-answers view, which shows no clock.
    gblnViewSaved = true;
    openExam();
    EXPECT_FALSE(exam->clockRunning());
    EXPECT_FALSE(exam->lblTime->isVisibleTo(exam));
    EXPECT_FALSE(exam->cmdPauseTim->isVisibleTo(exam));
    tick(5);
    // Ticks sent in this view neither end the exam nor show any message.
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

#include "ClockTest.moc"

// Help asked for in the middle of an exam, with a help file that makes its
// reader crash: a message, and the exam and its clock go on.
TEST_F(ClockWindowTest, ADamagedHelpFileLeavesTheExamRunning) {
    openExam();
    // The damaged file replaces whatever file was at the help path.
    QFile::remove(helpFilePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOREND_SOURCE_DIR "/tests/ui/damaged-help/divide-by-zero-1.chm"),
                            helpFilePath()));
    child<QAction>(exam, "mnuContents")->trigger();
    // Exactly one message is shown, and its text mentions the damage.
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.last().text.contains("damaged"));
    EXPECT_EQ(forms::ifLoaded<frmExam>(), exam);
    EXPECT_TRUE(exam->isVisible());
    EXPECT_TRUE(exam->clockRunning());
    tick(1);
    // The clock keeps counting: one tick after 00:59:59 gives 00:59:58.
    EXPECT_EQ(exam->lblTime->text(), "00:59:58");
    EXPECT_TRUE(ends.isEmpty());
}
