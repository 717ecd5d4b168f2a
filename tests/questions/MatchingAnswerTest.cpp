// Matching questions answered in the exam window: display in the stored
// order, drops, the save and its marks (checked against the question list
// and the grader), Reset, Show Ans, pressing a target, hover colours,
// scrolling while dragging, and questions whose rows break the usual shape.

#include <QTableWidget>

#include "MatchingFixture.h"
#include "grading/Grader.h"
#include "grading/ReviewMarks.h"
#include "grading/frmReview.h"
#include "questions/OptionOrder.h"

using examlayout::bottom;

namespace {
constexpr unsigned kEmpty = 0xE0E0E0;
constexpr unsigned kFilled = 0xC0C0C0;
}  // namespace

class MatchingAnswerTest : public MatchingFixture {
protected:
    void SetUp() override {
        MatchingFixture::SetUp();
        // Two rows share an item text; "UDP 69" matches no target.
        addMatching(10, {{"TCP 22", "SSH"}, {"TCP 23", "Telnet"}, {"TCP 22", "Secure copy"},
                         {"UDP 69", "", 1, 0, 0}});
        addMatching(11, {{"Alpha", "First", 1, 1, 0}, {"Beta", "Second", 1, 1, 0}});  // nothing marked
    }
};

TEST_F(MatchingAnswerTest, ItemsFollowTheStoredOrderAndEveryLabelTakesOneSize) {
    setExam({10, 99});
    openExam();
    ASSERT_TRUE(frame()->isVisible());
    EXPECT_EQ(question()->text(), "Match each item with its target.");
    // The order drawn is stored; the shared text shows once.
    const QVector<int> order = optionorder::stored("DragNDrop", 10);
    ASSERT_EQ(order.size(), 4);
    QStringList expected;
    for (int serial : order) {
        const QString text = serial == 2 ? "TCP 23" : serial == 4 ? "UDP 69" : "TCP 22";
        if (!expected.contains(text)) expected << text;
    }
    EXPECT_EQ(shownTexts(true), expected);
    EXPECT_EQ(shownTexts(false), (QStringList{"SSH", "Telnet", "Secure copy"}));

    // One size for all, from the longest text ("Secure copy"); targets 2000 right of the items.
    const QSize size = target(2)->size();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(item(k)->size(), size);
        EXPECT_EQ(target(k)->size(), size);
        EXPECT_NEAR(twips::left(item(k)), 360, kPixel);
        EXPECT_NEAR(twips::left(target(k)), 360 + twips::width(item(0)) + 2000, 2 * kPixel);
        EXPECT_NEAR(twips::top(item(k)), k == 0 ? bottom(question()) + 250 : bottom(item(k - 1)) + 250, 2 * kPixel);
        EXPECT_EQ(item(k)->y(), target(k)->y());
        EXPECT_EQ(colour(target(k)), vbColor(kEmpty));
    }
    EXPECT_GE(size.width(), target(2)->fontMetrics().horizontalAdvance("Secure copy"));
    EXPECT_FALSE(bar()->isVisible());
    // The frame stands in the question band, clear of the buttons.
    EXPECT_LE(bottom(frame()), examlayout::kLowerBarTop);

    // The same order at the next showing; the placements come back grey.
    drop("TCP 23", 0);
    clickButton(exam, "cmdnext");
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(optionorder::stored("DragNDrop", 10), order);
    EXPECT_EQ(shownTexts(true), expected);
    EXPECT_EQ(shownTexts(false), (QStringList{"TCP 23", "Telnet", "Secure copy"}));
    EXPECT_EQ(colour(target(0)), vbColor(kFilled));
    EXPECT_EQ(colour(target(1)), vbColor(kEmpty));
}

// A bank that names the item and target columns otherwise: they are the
// table's second and third columns, and the display, the save and the marks
// read them by position.
TEST_F(MatchingAnswerTest, ItemAndTargetColumnsNamedOtherwiseAreReadByPosition) {
    con().Execute("ALTER TABLE DragNDrop RENAME COLUMN Question TO Item");
    con().Execute("ALTER TABLE DragNDrop RENAME COLUMN Answer TO Target");
    setExam({11, 99});
    openExam();
    ASSERT_TRUE(frame()->isVisible());
    QStringList items = shownTexts(true);
    items.sort();
    EXPECT_EQ(items, (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(shownTexts(false), (QStringList{"First", "Second"}));
    drop("Alpha", 0);
    drop("Beta", 1);
    clickButton(exam, "cmdnext");
    EXPECT_EQ(placed(11), (QList<int>{1, 2}));
    EXPECT_EQ(questFlag(11, "Attempted"), 1);
    EXPECT_EQ(questFlag(11, "Incorrect"), 0);
}

TEST_F(MatchingAnswerTest, TheSaveStoresEveryRowAndMarksAsTheQuestionListAndTheGraderDo) {
    const struct {
        const char* what;
        int qid;
        QList<QPair<QString, int>> drops;  // item text onto target index, in turn
        QList<int> placed;
        int attempted;
        int incorrect;
    } cases[] = {
        {"nothing placed", 10, {}, {0, 0, 0, 0}, 0, 1},
        {"every pair right, the shared text on both its targets", 10,
         {{"TCP 22", 0}, {"TCP 23", 1}, {"TCP 22", 2}}, {1, 2, 3, 0}, 1, 0},
        {"one item on two targets", 10, {{"TCP 23", 0}, {"TCP 23", 1}}, {2, 2, 0, 0}, 1, 1},
        {"a placement replaced", 10, {{"TCP 23", 0}, {"TCP 22", 0}, {"TCP 23", 1}, {"TCP 22", 2}}, {1, 2, 3, 0}, 1, 0},
        {"the distractor placed", 10, {{"UDP 69", 0}, {"TCP 23", 1}, {"TCP 22", 2}}, {4, 2, 3, 0}, 1, 1},
        {"no marked rows, nothing placed", 11, {}, {0, 0}, 0, 0},
        {"no marked rows, crossed", 11, {{"Beta", 0}, {"Alpha", 1}}, {2, 1}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        setExam({c.qid, 99});
        openExam();
        for (const auto& [text, index] : c.drops) drop(text, index);
        clickButton(exam, "cmdnext");
        EXPECT_EQ(placed(c.qid), c.placed);
        EXPECT_EQ(questFlag(c.qid, "Attempted"), c.attempted);
        EXPECT_EQ(questFlag(c.qid, "Incorrect"), c.incorrect);

        // The question list and the grader judge the stored answer alike.
        for (const ReviewListRow& row : marking::markReviewList(false)) {
            if (row.qid == c.qid) {
                EXPECT_EQ(row.answered, std::optional<bool>(c.attempted == 1));
            }
        }
        EXPECT_EQ(questFlag(c.qid, "Incorrect"), c.incorrect);
        grading::gradeExam();
        EXPECT_EQ(questFlag(c.qid, "Incorrect"), c.incorrect);
    }
}

TEST_F(MatchingAnswerTest, ResetAndShowAnsOnAndOff) {
    const auto showAnsColour = [this] { return exam->cmdShowAns->palette().color(QPalette::Button); };
    setExam({10, 99});
    openExam();

    // Show Ans on: each marked row's target shows its own item, green.
    drop("UDP 69", 1);
    clickButton(exam, "cmdShowAns");
    EXPECT_EQ(shownTexts(false), (QStringList{"TCP 22", "TCP 23", "TCP 22"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(target(i)), vbColor(examlayout::kCorrectColour));
    // Off: every target back to its own text, and nothing stored.
    clickButton(exam, "cmdShowAns");
    EXPECT_EQ(shownTexts(false), (QStringList{"SSH", "Telnet", "Secure copy"}));
    EXPECT_EQ(colour(target(1)), vbColor(kEmpty));
    EXPECT_EQ(placed(10), (QList<int>{0, 0, 0, 0}));

    // Reset answered Yes empties the targets and the stored rows at once.
    drop("TCP 23", 1);
    clickButton(exam, "cmdnext");
    clickButton(exam, "cmdPrev");
    ASSERT_EQ(placed(10), (QList<int>{0, 2, 0, 0}));
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdreset");
    EXPECT_EQ(msgs.last().text, "Do you want to reset the answers");
    EXPECT_EQ(shownTexts(false), (QStringList{"SSH", "Telnet", "Secure copy"}));
    EXPECT_EQ(placed(10), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(questFlag(10, "Attempted"), 1);  // the flags wait for the next save
    EXPECT_EQ(questFlag(10, "Incorrect"), 1);

    // Show Ans on, then Reset answered No: only the button turns back; the
    // green pairs stay and are saved as the answer, right and attempted.
    clickButton(exam, "cmdShowAns");
    msgs.answer(MsgResult::No);
    clickButton(exam, "cmdreset");
    EXPECT_EQ(showAnsColour(), vbColor(0x8000000F));
    EXPECT_EQ(shownTexts(false), (QStringList{"TCP 22", "TCP 23", "TCP 22"}));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(placed(10), (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(questFlag(10, "Incorrect"), 0);

    // Show Ans on, then Next: the shown pairs are saved.
    startOver();
    setExam({10, 99});
    openExam();
    clickButton(exam, "cmdShowAns");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(placed(10), (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(questFlag(10, "Attempted"), 1);
    EXPECT_EQ(questFlag(10, "Incorrect"), 0);
}

TEST_F(MatchingAnswerTest, APressShowsTheTargetsOwnTextAndHoverColoursLastUntilTheNextDrop) {
    setExam({10, 99});
    openExam();
    drop("TCP 23", 0);
    EXPECT_EQ(target(0)->text(), "TCP 23");
    EXPECT_EQ(target(0)->toolTip(), "Please click to view the original value");
    QTest::mousePress(target(0), Qt::LeftButton, {}, target(0)->rect().center());
    EXPECT_EQ(target(0)->text(), "SSH");
    QTest::mouseRelease(target(0), Qt::LeftButton, {}, target(0)->rect().center());
    EXPECT_EQ(target(0)->text(), "TCP 23");

    // Over a filled target and away without a drop: light grey until a drop.
    QLabel* source = itemNamed("UDP 69");
    press(source);
    moveOver(source, target(0), {3, 3});
    EXPECT_EQ(colour(target(0)), vbColor(kFilled));
    moveOver(source, frame(), {11000, 4000});
    EXPECT_EQ(colour(target(0)), vbColor(kEmpty));
    // Released on the question label: nothing changes, not even the colours.
    QTest::mouseRelease(source, Qt::LeftButton, {}, in(source, question(), {2, 2}));
    EXPECT_EQ(colour(target(0)), vbColor(kEmpty));
    EXPECT_EQ(target(0)->text(), "TCP 23");
    // Released on the frame itself: the targets take their colours again.
    dragOnto(source, frame(), QPoint(twips::toPx(9000), twips::toPx(4500)));
    EXPECT_EQ(colour(target(0)), vbColor(kFilled));
    EXPECT_EQ(target(0)->text(), "TCP 23");
}

TEST_F(MatchingAnswerTest, HoveringNearTheBottomScrollsAndTheClockEndsTheExamInADrag) {
    QList<R> rows;
    for (int i = 1; i <= 10; ++i) rows << R{QStringLiteral("Item %1").arg(i), QStringLiteral("Target %1").arg(i)};
    addMatching(20, rows);
    setExam({20, 99});
    gintMaxTime = 1;
    openExam();
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_NEAR(bar()->maximum(), bottom(target(9)) + 359, kPixel);
    // The lowest target that the frame shows, partly.
    int lowest = 0;
    while (lowest + 1 < 10 && twips::top(target(lowest + 1)) < twips::height(frame())) ++lowest;
    QLabel* source = item(0);
    press(source);
    const QPoint nearRight(target(lowest)->width() - 2, 2);
    moveOver(source, target(lowest), nearRight);
    EXPECT_EQ(bar()->value(), 40);
    moveOver(source, target(lowest), nearRight);
    EXPECT_EQ(bar()->value(), 80);
    // Scrolled labels stand tighter: 180 under the question, 225 apart.
    EXPECT_NEAR(twips::top(question()), dt2()->mintTopsDrag2 - 80, kPixel);
    EXPECT_NEAR(twips::top(item(0)), bottom(question()) + 180, 2 * kPixel);
    EXPECT_NEAR(twips::top(target(1)), bottom(target(0)) + 225, 2 * kPixel);
    // A target well inside the frame keeps the value.
    moveOver(source, target(0), {2, 2});
    EXPECT_EQ(bar()->value(), 80);

    ASSERT_TRUE(dt2()->drag()->dragging());
    runOut();
    EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Clock});
    EXPECT_EQ(questFlag(20, "Attempted"), 0);
}

TEST_F(MatchingAnswerTest, RowsOutsideTheUsualShapeShowWithoutAHang) {
    // Twelve rows: ten labels each side, the rest not shown and stored as 0.
    QList<R> twelve;
    for (int i = 1; i <= 12; ++i) twelve << R{QStringLiteral("I%1").arg(i), QStringLiteral("T%1").arg(i)};
    addMatching(30, twelve);
    addMatching(31, {{"", "Only a target", 0, 1, 0}, {"", "Another target", 0, 1, 0}});  // nothing to drag
    addMatching(32, {{"Five", "5"}, {"Six", "6"}, {"Seven", "7"}}, "NA", 5);  // numbered from 5

    setExam({30, 99});
    openExam();
    EXPECT_EQ(dt2()->CountDragType2Ques(), 10);
    EXPECT_EQ(dt2()->CountDragType2Ans(), 10);
    // Ten of the twelve items, drawn at random, are shown.
    const int first = dt2()->itemSerial.value(0);
    dragOnto(item(0), target(0));
    clickButton(exam, "cmdnext");
    const QList<int> stored = placed(30);
    EXPECT_EQ(stored[0], first);
    EXPECT_EQ(stored.mid(10), (QList<int>{0, 0}));
    EXPECT_EQ(questFlag(30, "Incorrect"), 1);

    startOver();
    setExam({31, 99});
    openExam();
    EXPECT_EQ(dt2()->CountDragType2Ques(), 0);
    EXPECT_EQ(shownTexts(false), (QStringList{"Only a target", "Another target"}));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(placed(31), (QList<int>{0, 0}));
    EXPECT_EQ(questFlag(31, "Attempted"), 0);
    EXPECT_EQ(questFlag(31, "Incorrect"), 0);

    startOver();
    setExam({32, 99});
    openExam();
    EXPECT_EQ(shownTexts(true).size(), 3);
    drop("Six", 1);
    drop("Five", 0);
    drop("Five", 2);
    clickButton(exam, "cmdnext");
    EXPECT_EQ(placed(32), (QList<int>{5, 6, 5}));
    EXPECT_EQ(questFlag(32, "Incorrect"), 1);
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(shownTexts(false), (QStringList{"Five", "Six", "Five"}));
    clickButton(exam, "cmdShowAns");
    EXPECT_EQ(shownTexts(false), (QStringList{"Five", "Six", "Seven"}));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(placed(32), (QList<int>{5, 6, 7}));
    EXPECT_EQ(questFlag(32, "Incorrect"), 0);
}

TEST_F(MatchingAnswerTest, TheQuestionListSavesTheAnswerAndJumpsBackToIt) {
    setExam({10, 99});
    openExam();
    drop("TCP 23", 1);
    clickButton(exam, "cmdReview");
    auto* list = forms::ifLoaded<frmReview>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(placed(10), (QList<int>{0, 2, 0, 0}));
    EXPECT_EQ(questFlag(10, "Attempted"), 1);
    EXPECT_EQ(questFlag(10, "Incorrect"), 1);
    const auto jumpTo = [&list](int row) {
        QWidget* viewport = list->msgReview->viewport();
        const QPoint p = list->msgReview->visualRect(list->msgReview->model()->index(row, 0)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent e(type, p, viewport->mapToGlobal(p), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(viewport, &e);
        }
        processEvents();
    };
    jumpTo(1);
    EXPECT_EQ(shownQId(), 99);
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(dt2()->CountDragType2Ans(), 0);
    clickButton(exam, "cmdReview");
    list = forms::ifLoaded<frmReview>();
    ASSERT_NE(list, nullptr);
    jumpTo(0);
    EXPECT_EQ(shownQId(), 10);
    EXPECT_EQ(shownTexts(false), (QStringList{"SSH", "TCP 23", "Secure copy"}));
}
