// What the question list shows: one row per question of the exam in list
// order with its position, id and text, the answered picture by the rule of
// its type, the bookmark colour from either bookmark table, the header of
// the running exam, and the filters the mode offers.

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <optional>

#include "EveryTypeCases.h"
#include "ReviewListFixture.h"

namespace {

struct AnsweredCase {
    const char* name;
    QString type;
    std::function<void(int qid)> build;  // the question's rows, answers included
    std::optional<bool> answered;        // none: no picture
};

using B = GradingFixture;
const bool kTestlet = false, kSimlet = true;

std::vector<AnsweredCase> answeredCases() {
    return {
        {"S chosen", "S", [](int q) { B::choice(q, 3, {1}, {2}); }, true},
        {"S nothing chosen", "S", [](int q) { B::choice(q, 3, {1}, {}); }, false},
        {"M chosen", "M", [](int q) { B::choice(q, 3, {1, 2}, {3}); }, true},
        {"M nothing chosen", "M", [](int q) { B::choice(q, 3, {1, 2}, {}); }, false},
        {"D a row placed", "D", [](int q) { B::matches(q, {{7, 1, 0, 0}, {8, 2, 0, 7}}); }, true},
        {"D nothing placed", "D", [](int q) { B::matches(q, {{7, 1, 0, 0}, {8, 2, 0, 0}}); }, false},
        {"DT2 a row placed", "DT2", [](int q) { B::matches(q, {{1, 1, 1, 2}, {2, 2, 1, 0}}); }, true},
        {"DT2 nothing placed", "DT2", [](int q) { B::matches(q, {{1, 1, 1, 0}}); }, false},
        {"DT a slot filled", "DT", [](int q) { B::dropSlots("dragdroptype", q, {{1, 1, 2, 0}, {2, 1, 1, 3}}); }, true},
        {"DT no slot filled", "DT", [](int q) { B::dropSlots("dragdroptype", q, {{1, 1, 2, 0}}); }, false},
        {"DT1 a label placed", "DT1", [](int q) { B::dropSlots("DragDropType1", q, {{1, 1, 1, 2}}); }, true},
        {"DT1 nothing placed", "DT1", [](int q) { B::dropSlots("DragDropType1", q, {{1, 1, 1, 0}}); }, false},
        {"F1 first visible blank filled", "F1",
         [](int q) { B::blanks("FillNBlankType1", q, {{1, "x", QVariant(), 0}, {2, "OSPF", "ospf"}, {3, "RIP", {}}}); },
         true},
        {"F1 first blank empty, a later one filled", "F1",
         [](int q) { B::blanks("FillNBlankType1", q, {{1, "Router", ""}, {2, "OSPF", "OSPF"}}); }, false},
        {"F1 no visible blank", "F1", [](int q) { B::blanks("FillNBlankType1", q, {{1, "x", "x", 0}}); }, false},
        {"F2 box filled", "F2", [](int q) { B::blanks("FillNBlankType2", q, {{1, "10.0.0.1", "10.0.0.9"}}); }, true},
        {"F2 box never filled", "F2", [](int q) { B::blanks("FillNBlankType2", q, {{1, "10.0.0.1", {}}}); }, false},
        {"HS marker placed off the target", "HS",
         [](int q) {
             B::target(q, 100, 100, 500, 400);
             B::marker(q, 900, 900, 0);
         },
         true},
        {"HS no marker", "HS", [](int q) { B::target(q, 100, 100, 500, 400); }, false},
        {"TW an answer placed", "TW", [](int q) { B::tree(q, {{1, 10}}, {{1, 20}}); }, true},
        {"TW nothing placed", "TW", [](int q) { B::tree(q, {{1, 10}}, {}); }, false},
        {"TL a sub-question answered", "TL",
         [](int q) { B::subQuestions(kTestlet, q, 2, {{1, "S"}, {2, "S"}}, {{1, 1, 1, 0}, {2, 1, 1, 1}}); }, true},
        {"TL nothing answered", "TL", [](int q) { B::subQuestions(kTestlet, q, 1, {{1, "S"}}, {{1, 1, 1, 0}}); },
         false},
        {"SML a sub-question answered", "SML",
         [](int q) { B::subQuestions(kSimlet, q, 1, {{1, "M"}}, {{1, 1, 0, 1}, {1, 2, 1, 0}}); }, true},
        {"SML nothing answered", "SML", [](int q) { B::subQuestions(kSimlet, q, 1, {{1, "S"}}, {{1, 1, 1, 0}}); },
         false},
        {"SIM a command typed", "SIM", [](int q) { B::commands(q, {{1, "enable", 0}, {2, "hostname R1", 1}}); }, true},
        {"SIM nothing typed", "SIM", [](int q) { B::commands(q, {{1, "enable", 0}}); }, false},
        {"a code without a rule", "XX", [](int) {}, std::nullopt},
        {"a code in the wrong letter case", "s", [](int q) { B::choice(q, 2, {1}, {1}); }, std::nullopt},
    };
}

const char* iconName(Icon icon) {
    switch (icon) {
    case Icon::None: return "no picture";
    case Icon::Answered: return "correct.gif";
    case Icon::NotAnswered: return "incorrect.gif";
    case Icon::Unknown: break;
    }
    return "an unknown picture";
}

Icon expectedIcon(std::optional<bool> answered) {
    if (!answered) return Icon::None;
    return *answered ? Icon::Answered : Icon::NotAnswered;
}

}  // namespace

class ReviewListGridTest : public ReviewListFixture {
protected:
    // The exam: question 1 ("S", on screen) and one question per case from
    // 101 on, their answers written after the exam's load has reset them.
    void openExamOfEveryCase() {
        singleAnswerExam(1);
        openExam();
        const auto cases = answeredCases();
        for (int i = 0; i < int(cases.size()); ++i) {
            Bank::question(101 + i, cases[i].type, 1, QString::fromLatin1(cases[i].name));
            cases[i].build(101 + i);
        }
    }
};

// The cases hold an answered and an unanswered question of every type of
// the table, so that the list's picture is seen both ways for each.
TEST(ReviewListGridCases, EveryTypeOfTheTableHasAnAnsweredAndAnUnansweredCase) {
    expectEveryTypeOnBothSides(answeredCases(), &AnsweredCase::answered, "answered question in answeredCases()",
                               "unanswered question in answeredCases()");
}

TEST_F(ReviewListGridTest, TheAnsweredPictureFollowsTheRuleOfEachType) {
    openExamOfEveryCase();
    openList();
    const auto cases = answeredCases();
    ASSERT_EQ(grid()->rowCount(), 1 + int(cases.size()));
    EXPECT_EQ(iconAt(rowOf(1)), Icon::NotAnswered);
    for (int i = 0; i < int(cases.size()); ++i) {
        const int row = rowOf(101 + i);
        ASSERT_GE(row, 0) << cases[i].name;
        EXPECT_STREQ(iconName(iconAt(row)), iconName(expectedIcon(cases[i].answered))) << cases[i].name;
        const QVariant spoken = grid()->item(row, 3)->data(Qt::AccessibleTextRole);
        EXPECT_EQ(spoken.toString(), !cases[i].answered   ? QString()
                                     : *cases[i].answered ? QStringLiteral("Answered")
                                                          : QStringLiteral("Not answered"))
            << cases[i].name;
    }
}

TEST_F(ReviewListGridTest, AMissingPictureLeavesItsCellEmpty) {
    openExamOfEveryCase();
    ASSERT_TRUE(QFile::remove(file("correct.gif")));
    openList();
    const auto cases = answeredCases();
    for (int i = 0; i < int(cases.size()); ++i) {
        const Icon expected = cases[i].answered == std::optional<bool>(false) ? Icon::NotAnswered : Icon::None;
        EXPECT_STREQ(iconName(iconAt(rowOf(101 + i))), iconName(expected)) << cases[i].name;
    }
}

TEST_F(ReviewListGridTest, ListsTheExamInItsOrderWithTextsAsStored) {
    const QString longText =
        QStringLiteral("Which <b>two</b> statements about R&D's \"OSPF\" areas are true?\r\n") + QString(300, u'x');
    addQuestion(7, "S", longText, {{"a", true}});
    addQuestion(3, "M", QStringLiteral("Pick <i>all</i> & more"), {{"a", true}, {"b", true}});
    addQuestion(5, "S", QStringLiteral("Missing category"), {{"a", true}});
    con().Execute("UPDATE Questions SET CatInd = 9 WHERE QId = 5");
    setExam({3, 8, 7, 5});  // 8 is not in the bank
    openExam();
    openList();
    EXPECT_EQ(rows(), (QStringList{"1|3|Pick <i>all</i> & more", "3|7|" + longText}));

    // The grid's columns as its format string has them.
    EXPECT_EQ(frmReview::gridFormat().size(), 148);
    QStringList headers;
    for (int c = 0; c < grid()->columnCount(); ++c) headers << grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"S.No", "QID", "Question", "Attempted"}));
    EXPECT_GT(grid()->columnWidth(2), 3 * grid()->columnWidth(3));  // the blanks make the Question column wide
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The four columns fill the grid's width, and a question too long for its
    // cell ends in an ellipsis rather than in the middle of a word.
    const int right = grid()->columnViewportPosition(3) + grid()->columnWidth(3);
    EXPECT_LE(right, grid()->viewport()->width());
    EXPECT_GE(right, grid()->viewport()->width() - 2);
    EXPECT_EQ(grid()->textElideMode(), Qt::ElideRight);
    EXPECT_FALSE(grid()->wordWrap());
    const QRect cellRect = grid()->visualRect(grid()->model()->index(1, 2));
    const QString elided = grid()->fontMetrics().elidedText(longText.simplified(), Qt::ElideRight, cellRect.width());
    EXPECT_TRUE(elided.endsWith(QChar(0x2026))) << elided.toStdString();
}

TEST_F(ReviewListGridTest, AnEmptyExamShowsTheHeaderRowOnlyAndStillNamesTheExam) {
    singleAnswerExam(1);
    openExam();
    con().Execute("DELETE FROM QuestIds");
    openList();
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(grid()->columnCount(), 4);
    EXPECT_EQ(list->lblCandName1->text(), "Siobhan O'Brien");
    EXPECT_EQ(list->lblExamName1->text(), "Torvel 371-905 Practice Tests");
}

TEST_F(ReviewListGridTest, ShowsTheRunningExamInItsFrame) {
    singleAnswerExam(2);
    gblnRevUnans = true;  // whatever was on before, the list clears it
    openExam();
    openList();
    EXPECT_EQ(list->windowTitle(), "Review ");
    EXPECT_TRUE(list->isShownModal());
    EXPECT_FALSE(gblnRevUnans);
    EXPECT_EQ(list->lblCandName1->text(), "Siobhan O'Brien");
    EXPECT_EQ(list->lblExamName1->text(), "Torvel 371-905 Practice Tests");
    EXPECT_EQ(list->fraReview->title(), "Please Click On Questions to Review");
    EXPECT_EQ(list->cmdClose->text(), "&Close");
    EXPECT_EQ(list->cmdGrade->text(), " &End Exam");
    EXPECT_FALSE(list->cmdRevUnAns->isVisibleTo(list));
    EXPECT_EQ(list->lblColor->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(list->cmbreview->currentIndex(), -1);
    EXPECT_EQ(list->cmbreview->placeholderText(), "[SELECT]");
    EXPECT_EQ(list->cmbreview->accessibleName(), "Review :");

    // The menu bar: Exit, Contents, Disclaimer and About; nothing else enabled.
    EXPECT_TRUE(list->menus.mnuExit->isEnabled());
    EXPECT_TRUE(list->menus.mnuContents->isEnabled());
    EXPECT_TRUE(list->menus.mnuAbout->isEnabled());
    for (QAction* off : {list->menus.mnuQuorend->menuAction(), list->menus.mnuSavRes, list->menus.mnuUser,
                         list->menus.mnuAdmin, list->menus.mnuTextSize->menuAction(), list->menus.mnuScreen})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
}

TEST_F(ReviewListGridTest, IncorrectQuestionsOnlyIsOfferedInLearnModeOnly) {
    for (bool certMode : {false, true}) {
        SCOPED_TRACE(certMode ? "exam mode" : "learn mode");
        gblnCertMode = certMode;
        singleAnswerExam(2);
        openExam();
        openList();
        QStringList expected{"Bookmarked Questions only", "Unanswered Questions only"};
        if (!certMode) expected << "Incorrect Questions only";
        EXPECT_EQ(filterItems(), expected);
        closeExam();
    }
}

// The pointer's row is its height over the header row's; the tooltip shows
// over a question row clear of the vertical scroll bar, which comes with
// more than ten grid rows.
TEST(ReviewListTooltipRule, ShowsOverQuestionRowsClearOfTheScrollBar) {
    const struct {
        int x, y, rows;
        bool shown;
    } cases[] = {
        {500, 100, 5, false},   // the header row
        {500, 390, 5, true},    // the first question row
        {500, 1949, 5, true},   // the last question row of five grid rows
        {500, 1950, 5, false},  // below the last row
        {10695 - 110, 600, 10, true}, {10695 - 109, 600, 10, false},
        {10695 - 380, 600, 11, true}, {10695 - 379, 600, 11, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmReview::pointsAtQuestion(c.x, c.y, 390, c.rows, 10695), c.shown)
            << "x " << c.x << " y " << c.y << " rows " << c.rows;
}

TEST_F(ReviewListGridTest, TheTooltipFollowsThePointer) {
    singleAnswerExam(3);
    openExam();
    openList();
    const int rowHeight = grid()->horizontalHeader()->height();
    auto moveTo = [&](int x, int y) {
        const QPoint at = grid()->viewport()->mapFrom(grid(), QPoint(x, y));
        QMouseEvent move(QEvent::MouseMove, at, grid()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(grid()->viewport(), &move);
        return grid()->toolTip();
    };
    EXPECT_EQ(moveTo(40, rowHeight + rowHeight / 2), "Please Double click to go to that question.");
    EXPECT_EQ(moveTo(40, 4 * rowHeight + rowHeight / 2), "");  // below the three question rows
    EXPECT_EQ(moveTo(40, 3 * rowHeight + rowHeight / 2), "Please Double click to go to that question.");
    EXPECT_EQ(moveTo(grid()->width() - 2, 2 * rowHeight), "");  // at the right edge
}

// The bookmark colour and the Bookmarked flag from the two tables, in learn
// mode (false) and exam mode (true).
class ReviewListBookmarkTest : public ReviewListFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviewListBookmarkTest, ColoursFromEitherTableAndFlagsFromTheModesOwn) {
    const bool certMode = GetParam();
    const struct {
        const char* name;
        int examRows, learnRows;  // rows in BookMarkExam and in BookMark
        bool flaggedBefore;
        bool colouredInLearn, flaggedInLearn, colouredInExam, flaggedInExam;
    } cases[] = {
        {"exam bookmark", 1, 0, false, true, false, true, true},
        {"learn bookmark", 0, 1, false, true, true, false, false},
        {"both", 1, 1, false, true, true, true, true},
        {"learn bookmark twice", 0, 2, false, false, false, false, false},
        {"exam bookmark twice", 2, 0, false, false, false, false, false},
        {"none", 0, 0, false, false, false, false, false},
        {"none, flagged before", 0, 0, true, false, true, false, true},
    };
    // Question 1 is on screen; the cases are questions 2 and on.
    const int n = int(std::size(cases));
    gblnCertMode = certMode;
    singleAnswerExam(1 + n);
    for (int i = 0; i < n; ++i) {
        const int qid = 2 + i;
        for (int k = 0; k < cases[i].examRows; ++k) con().Execute("INSERT INTO BookMarkExam (QId) VALUES (?)", {qid});
        for (int k = 0; k < cases[i].learnRows; ++k) con().Execute("INSERT INTO BookMark (QId) VALUES (?)", {qid});
        if (cases[i].flaggedBefore) con().Execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId = ?", {qid});
    }
    openExam();
    openList();
    EXPECT_FALSE(rowColoured(rowOf(1)));
    for (int i = 0; i < n; ++i) {
        const int qid = 2 + i;
        EXPECT_EQ(rowColoured(rowOf(qid)), certMode ? cases[i].colouredInExam : cases[i].colouredInLearn)
            << cases[i].name;
        EXPECT_EQ(questFlag(qid, "Bookmarked"), (certMode ? cases[i].flaggedInExam : cases[i].flaggedInLearn) ? 1 : 0)
            << cases[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ReviewListBookmarkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ExamMode" : "LearnMode"; });
