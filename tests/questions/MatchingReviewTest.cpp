// Matching questions in the read-only modes (the correct pairs, the note, the
// explanation, the target colours) and their relayout on text size, resize
// and scrolling.

#include <QAction>

#include "MatchingFixture.h"

using examlayout::bottom;

// Adds question 40 (three items over two targets, with an explanation) and question 41 (two pairs,
// no explanation) before each test. The helpers find the read-only labels by their object names.
class MatchingReviewTest : public MatchingFixture {
protected:
    void SetUp() override {
        MatchingFixture::SetUp();
        // Three items, two targets: "BGP" matches none, its own Answer is listed with it.
        addMatching(40, {{"OSPF", "Link-state"}, {"RIP", "Distance vector"}, {"BGP", "Path vector", 1, 0, 0}},
                     "OSPF floods link states & RIP counts hops.");
        addMatching(41, {{"SSH", "22"}, {"Telnet", "23"}});  // no explanation
    }
    QLabel* note() { return child<QLabel>(exam, "lbldispinrevmode"); }
    QLabel* explanation() { return child<QLabel>(exam, "lbldragtype2explninrev(0)"); }
    // Pair labels are numbered from 1 in their names. findChild gives nullptr when no label of
    // that number exists, which is how the tests count the pairs that were loaded.
    QLabel* pairItem(int j) { return exam->findChild<QLabel*>(QStringLiteral("lbldragtype2qusinrev(%1)").arg(j)); }
    QLabel* pairTarget(int j) { return exam->findChild<QLabel*>(QStringLiteral("lbldragtype2ansinrev(%1)").arg(j)); }
    // Writes the k-th value into AnsSel of the row with AnsSrNo k, counting from 1. For example
    // {2, 2, 0} puts 2 in rows 1 and 2 and 0 in row 3. Rows past the list keep what they held.
    void store(int qid, const QList<int>& values) {
        int serial = 0;
        for (int v : values)
            con().Execute("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ?", {v, qid, ++serial});
    }
};

TEST_F(MatchingReviewTest, TheReadOnlyModesShowThePairsTheNoteAndTheExplanation) {
    // Each case sets the mode flags and question 40's stored AnsSel values. It says whether the
    // note and the correct pairs must appear, and gives the colour expected on each of the two
    // targets. {1, 2, 3} puts each row's own serial back, so that case shows the explanation
    // without pairs.
    const struct {
        const char* what;
        bool gradeReview;
        QList<int> stored;
        bool pairs;  // note and pairs shown; else the explanation alone
        QList<unsigned> colours;
    } cases[] = {
        {"grade review", true, {2, 2, 0}, true, {examlayout::kWrongColour, examlayout::kCorrectColour}},
        {"stored result, wrong", false, {0, 2, 0}, true, {examlayout::kWrongColour, examlayout::kCorrectColour}},
        {"stored result, right", false, {1, 2, 3}, false, {examlayout::kCorrectColour, examlayout::kCorrectColour}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        // The two flags are set as opposites, so each case is either a grade review or a stored
        // result.
        gblnGradeReview = c.gradeReview;
        gblnViewSaved = !c.gradeReview;
        setExam({40, 41});
        store(40, c.stored);
        // Every question is marked attempted and incorrect, so rev_incorrectques has both
        // questions to step through.
        con().Execute("UPDATE QuestIds SET Attempted = 1, Incorrect = 1");
        openExam();
        if (c.gradeReview) exam->rev_incorrectques();
        ASSERT_EQ(shownQId(), 40);

        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(colour(target(i)), vbColor(c.colours[i])) << i;
            EXPECT_FALSE(target(i)->isEnabled());
        }
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(item(k)->isEnabled());
        EXPECT_EQ(question()->isEnabled(), c.gradeReview);  // disabled in a stored result only

        // Item 2 reaches lower than either target because there are three items and only two
        // targets. The note, or the explanation when there is no note, is placed from the bottom
        // of that column.
        const int longer = bottom(item(2));  // more items than targets
        EXPECT_EQ(note()->isVisible(), c.pairs);
        EXPECT_EQ(pairItem(1) != nullptr, c.pairs);
        if (c.pairs) {
            EXPECT_EQ(note()->text(), "Correct answer for this particular question is displayed on the left.");
            // The note starts 100 twips under the column. With the column ending at 2400 the
            // note's top is 2500, give or take two pixels.
            EXPECT_NEAR(twips::top(note()), longer + 100, 2 * kPixel);
            EXPECT_NEAR(twips::left(note()), twips::left(item(0)), kPixel);
            const QStringList items{"OSPF", "RIP", "BGP"}, targets{"Link-state", "Distance vector", "Path vector"};
            for (int j = 1; j <= 3; ++j) {
                ASSERT_NE(pairItem(j), nullptr);
                EXPECT_EQ(pairItem(j)->text(), items[j - 1]);
                EXPECT_EQ(pairTarget(j)->text(), targets[j - 1]);
                EXPECT_EQ(pairItem(j)->size(), target(0)->size());
                EXPECT_EQ(pairItem(j)->frameShape(), QFrame::Box);
                EXPECT_EQ(pairTarget(j)->frameShape(), QFrame::Box);
                EXPECT_EQ(colour(pairTarget(j)), vbColor(0xE0E0E0));
                EXPECT_EQ(pairTarget(j)->x(), target(0)->x());
                EXPECT_EQ(pairTarget(j)->y(), pairItem(j)->y());
                // The first pair stands 300 twips under the note and each later pair 250 under the
                // one before it.
                EXPECT_NEAR(twips::top(pairItem(j)), j == 1 ? bottom(note()) + 300 : bottom(pairItem(j - 1)) + 250,
                            2 * kPixel);
            }
            // There are exactly three pairs, one per item, including BGP, whose target shows its
            // own Answer.
            EXPECT_EQ(pairItem(4), nullptr);
            EXPECT_NEAR(twips::top(explanation()), bottom(pairItem(3)) + 100, 2 * kPixel);
        } else {
            EXPECT_NEAR(twips::top(explanation()), longer + 100, 2 * kPixel);
        }
        EXPECT_TRUE(explanation()->isVisible());
        EXPECT_EQ(explanation()->text(), "Explanation\nOSPF floods link states & RIP counts hops.");
        // The explanation reaches below the frame: the bar lets it be read.
        if (bottom(explanation()) > twips::height(frame())) {
            EXPECT_TRUE(bar()->isVisible());
            EXPECT_NEAR(bar()->maximum(), bottom(explanation()) - 361, kPixel);
        }

        // The next question: the pairs are unloaded, "NA" leaves an empty explanation.
        clickButton(exam, "cmdnext");
        ASSERT_EQ(shownQId(), 41);
        ASSERT_NE(pairItem(1), nullptr);
        EXPECT_EQ(pairItem(1)->text(), "SSH");  // that question's own pairs (its answer is wrong)
        EXPECT_EQ(pairItem(3), nullptr);
        EXPECT_EQ(explanation()->text(), "");
        EXPECT_TRUE(explanation()->isVisible());
        // Nothing was written on the way.
        EXPECT_EQ(placed(40), c.stored);
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 2);
    }
    // The mode flags are global, so they are reset so that they do not reach later tests.
    gblnGradeReview = false;
    gblnViewSaved = false;
}

TEST_F(MatchingReviewTest, TextSizeResizeAndScrollingLayTheFrameOutAgain) {
    QList<R> rows;
    // Eight items "Item number 1" to "Item number 8" with targets T1 to T8. The longest item text
    // is 13 characters, which maxItemLen must report.
    for (int i = 1; i <= 8; ++i) rows << R{QStringLiteral("Item number %1").arg(i), QStringLiteral("T%1").arg(i)};
    addMatching(42, rows);
    setExam({42, 99});
    openExam();
    // The question's top as first laid out. Every later layout must put the question back there
    // with the bar at 0.
    const int storedTop = dt2()->mintTopsDrag2;
    // Checks a full layout at the given point size: eight rows, every label at that size, items of
    // the uniform width, targets matching their item and 2000 twips right of the column, rows 250
    // twips apart. The bar shows only when the last item passes the frame.
    const auto expectLaidOut = [&](int points) {
        const int shown = dt2()->CountDragType2Ques();
        ASSERT_EQ(shown, 8);
        EXPECT_EQ(bar()->value(), 0);
        EXPECT_NEAR(twips::top(question()), storedTop, kPixel);
        EXPECT_NEAR(twips::width(question()), twips::width(frame()) - 1860, kPixel);
        EXPECT_EQ(question()->font().pointSizeF(), points);
        const matching::LabelSize uniform = dt2()->measures.uniform;
        EXPECT_EQ(dt2()->measures.maxItemLen, 13);
        for (int k = 0; k < shown; ++k) {
            EXPECT_EQ(item(k)->font().pointSizeF(), points);
            EXPECT_EQ(target(k)->font().pointSizeF(), points);
            EXPECT_NEAR(twips::width(item(k)), uniform.width, kPixel);
            EXPECT_EQ(target(k)->size(), item(k)->size());
            EXPECT_NEAR(twips::top(item(k)), k == 0 ? bottom(question()) + 250 : bottom(item(k - 1)) + 250, 2 * kPixel);
            EXPECT_EQ(target(k)->y(), item(k)->y());
            EXPECT_NEAR(twips::left(target(k)), twips::left(item(0)) + twips::width(item(0)) + 2000, 2 * kPixel);
        }
        EXPECT_GE(item(0)->width(), item(0)->fontMetrics().horizontalAdvance("Item number 1"));
        const bool below = bottom(item(shown - 1)) > twips::height(frame());
        EXPECT_EQ(bar()->isVisible(), below) << bottom(item(shown - 1)) << " " << twips::height(frame()) << " " << bar()->maximum();
        if (below) {
            // When shown, the bar's maximum is the last item's bottom plus 359 twips.
            EXPECT_NEAR(bar()->maximum(), bottom(item(shown - 1)) + 359, kPixel);
        }
    };

    // Text size: one point at a time, each laid out again at once.
    const struct {
        bool larger;
        int points;
    } sizes[] = {{true, 13}, {true, 14}, {true, 15}, {false, 14}, {false, 13}, {false, 12}, {false, 11}};
    int width = twips::width(item(0));
    expectLaidOut(12);
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.points);
        (s.larger ? exam->menus.mnuIncFont : exam->menus.mnuDecFont)->trigger();
        expectLaidOut(s.points);
        // Item 0 becomes wider exactly when the text grew.
        EXPECT_EQ(twips::width(item(0)) > width, s.larger);
        width = twips::width(item(0));
    }

    // Scrolling stacks the labels tighter under the moved question.
    exam->menus.mnuIncFont->trigger();
    exam->menus.mnuIncFont->trigger();
    ASSERT_TRUE(bar()->isVisible());
    // At each bar value the question moves up by that value. The item column then stands 180 twips
    // under it and the rows 225 apart, instead of 250. The last value, 0, checks the same tighter
    // gaps.
    for (int value : {360, 720, 0}) {
        SCOPED_TRACE(value);
        bar()->setValue(value);
        EXPECT_NEAR(twips::top(question()), storedTop - value, kPixel);
        EXPECT_NEAR(twips::top(item(0)), bottom(question()) + 180, 2 * kPixel);
        EXPECT_NEAR(twips::top(target(3)), bottom(target(2)) + 225, 2 * kPixel);
    }

    // A resize while scrolled: back to the stored top, laid out at the new width.
    bar()->setValue(720);
    // Resized while the bar is at 720. expectLaidOut(13) then needs the bar back at 0 and the
    // question at storedTop.
    exam->resize(exam->width() + 200, exam->height() + 40);
    processEvents();
    EXPECT_GT(twips::width(frame()), 12135);
    expectLaidOut(13);
}

TEST_F(MatchingReviewTest, LargerTextInTheGradeReviewLaysThePairsOutAgain) {
    gblnGradeReview = true;
    setExam({40, 41});
    // {2, 0, 0} is a wrong answer, so the grade review shows the note and the pairs.
    store(40, {2, 0, 0});
    con().Execute("UPDATE QuestIds SET Attempted = 1, Incorrect = 1");
    openExam();
    exam->rev_incorrectques();
    const int before = pairItem(1)->width();
    exam->menus.mnuIncFont->trigger();
    EXPECT_EQ(pairItem(1)->font().pointSizeF(), 13);
    EXPECT_EQ(explanation()->font().pointSizeF(), 13);
    EXPECT_EQ(note()->font().pointSizeF(), 13);
    // The larger text must widen the pairs, and they keep the size of the item labels.
    EXPECT_GT(pairItem(1)->width(), before);
    EXPECT_EQ(pairItem(1)->size(), item(0)->size());
    EXPECT_NEAR(twips::top(note()), bottom(item(2)) + 100, 2 * kPixel);
    EXPECT_NEAR(twips::top(pairItem(1)), bottom(note()) + 300, 2 * kPixel);
    EXPECT_NEAR(twips::top(explanation()), bottom(pairItem(3)) + 100, 2 * kPixel);
    // Scrolled in the grade review: note 100 under the column, first pair 100 under the note.
    if (bar()->isVisible()) {
        bar()->setValue(360);
        EXPECT_NEAR(twips::top(note()), bottom(item(2)) + 100, 2 * kPixel);
        EXPECT_NEAR(twips::top(pairItem(1)), bottom(note()) + 100, 2 * kPixel);
        EXPECT_NEAR(twips::top(pairItem(2)), bottom(pairItem(1)) + 225, 2 * kPixel);
    }
    gblnGradeReview = false;
}
