// Layout arithmetic of the matching question: the shared label size, the two
// columns, the read-only overlay, the scroll bar, and the scrolling while an
// item hovers near the bottom of the frame.

#include <gtest/gtest.h>

#include "questions/MatchingLayout.h"

using namespace matching;

namespace {

// A text measured as 100 twips a character wide, 300 high (plus 15 a line
// for every "W", so that a wide text can be shorter in characters).
LabelSize fakeSize(const QString& text) {
    return {int(text.size()) * 100 + int(text.count('W')) * 400, 300 + int(text.count('W')) * 15};
}

}  // namespace

TEST(MatchingLayoutTest, TheSizeFollowsTheTextWithTheMostCharacters) {
    const struct {
        const char* what;
        QStringList items;
        QStringList targets;
        Measures expected;
    } cases[] = {
        {"items longer", {"abc", "abcdef"}, {"ab"}, {6, 2, {600, 300}, {200, 300}, {600, 300}}},
        {"targets longer", {"ab"}, {"abcdefgh", "a"}, {2, 8, {200, 300}, {800, 300}, {800, 300}}},
        // "WWW" renders wider than "abcd" but has fewer characters: the longer one counts.
        {"wide but short", {"WWW", "abcd"}, {"x"}, {4, 1, {400, 300}, {100, 300}, {400, 300}}},
        // Of two texts of equal length the first one counts.
        {"equal length", {"abcd", "WWWW"}, {}, {4, 0, {400, 300}, {}, {400, 300}}},
        // Height and width each take the larger of the two.
        {"mixed", {"abcdefghij"}, {"WW"}, {10, 2, {1000, 300}, {1000, 330}, {1000, 330}}},
        {"nothing", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(measure(c.items, c.targets, fakeSize), c.expected);
    }
}

TEST(MatchingLayoutTest, ColumnsStackUnderTheQuestionAndTheBarFollowsTheLongerOne) {
    const struct {
        const char* what;
        int items;
        int targets;
        int frameHeight;
        QVector<int> itemTops;
        QVector<int> targetTops;
        int longerBottom;
        bool bar;
        int maximum;
    } cases[] = {
        // Question 120 + 400 = 520; labels 300 high, 250 apart.
        {"equal columns, fit", 2, 2, 4785, {770, 1320}, {770, 1320}, 1620, false, 0},
        {"more targets", 1, 3, 4785, {770}, {770, 1320, 1870}, 2170, false, 0},
        {"more items", 3, 1, 2000, {770, 1320, 1870}, {770}, 2170, true, 2170 + 359},
        {"targets longer than the frame", 2, 8, 4785, {770, 1320}, {770, 1320, 1870, 2420, 2970, 3520, 4070, 4620},
         4920, true, 4920 + 359},
        {"nothing to drag", 0, 2, 4785, {}, {770, 1320}, 1620, false, 0},
        {"no rows at all", 0, 0, 4785, {}, {}, 520, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameInput in;
        in.frameHeight = c.frameHeight;
        in.questionTop = 120;
        in.questionHeight = 400;
        in.items = c.items;
        in.targets = c.targets;
        in.uniform = {1500, 300};
        const FrameLayout out = layOut(in);
        EXPECT_EQ(out.questionTop, 120);
        EXPECT_EQ(out.itemTops, c.itemTops);
        EXPECT_EQ(out.targetTops, c.targetTops);
        EXPECT_EQ(out.targetLeft, 360 + 1500 + 2000);
        EXPECT_EQ(out.longerBottom, c.longerBottom);
        EXPECT_EQ(out.barShown, c.bar);
        EXPECT_EQ(out.barMaximum, c.maximum);
        EXPECT_FALSE(out.noteShown);
        EXPECT_FALSE(out.explanationShown);
    }
}

TEST(MatchingLayoutTest, OverlayAndScrollingAsATableOfSizesAndScrollValues) {
    // Question at stored top 120, 400 high; three items and two targets of
    // `height`; note 300 high; three pairs; explanation 600 high.
    const struct {
        const char* what;
        Overlay overlay;
        Spacing spacing;
        int height;
        int scroll;
        int questionTop;
        QVector<int> itemTops;
        int noteTop;
        QVector<int> pairTops;
        int explanationTop;
        bool bar;
        int maximum;
    } cases[] = {
        {"answering, laid out", Overlay::None, Spacing::LaidOut, 300, 0, 120, {770, 1320, 1870}, 0, {}, 0, false, 0},
        {"answering, larger text", Overlay::None, Spacing::LaidOut, 420, 0, 120, {770, 1440, 2110}, 0, {}, 0, false, 0},
        {"answering, scrolled 360", Overlay::None, Spacing::Scrolled, 300, 360, -240, {340, 865, 1390}, 0, {}, 0,
         false, 0},
        // Laid out: note 100 under the items (bottom 2170), pairs 300 then 250, explanation 100 under.
        {"grade review, laid out", Overlay::GradeReview, Spacing::LaidOut, 300, 0, 120, {770, 1320, 1870}, 2270,
         {2870, 3420, 3970}, 4370, true, 4970 - 361},
        {"stored wrong, laid out", Overlay::SavedWrong, Spacing::LaidOut, 300, 0, 120, {770, 1320, 1870}, 2270,
         {2870, 3420, 3970}, 4370, true, 4970 - 361},
        {"stored right, laid out", Overlay::SavedCorrect, Spacing::LaidOut, 300, 0, 120, {770, 1320, 1870}, 0, {},
         2270, false, 0},
        {"stored right, larger text", Overlay::SavedCorrect, Spacing::LaidOut, 1000, 0, 120, {770, 2020, 3270}, 0, {},
         4370, true, 4970 - 361},
        // Scrolled: 180 and 225; the grade review's note and first pair 100, a stored result's 50.
        {"grade review, scrolled 720", Overlay::GradeReview, Spacing::Scrolled, 300, 720, -600, {-20, 505, 1030},
         1430, {1830, 2355, 2880}, 3280, false, 0},
        {"stored wrong, scrolled 720", Overlay::SavedWrong, Spacing::Scrolled, 300, 720, -600, {-20, 505, 1030},
         1380, {1730, 2255, 2780}, 3180, false, 0},
        {"stored right, scrolled 40", Overlay::SavedCorrect, Spacing::Scrolled, 300, 40, 80, {660, 1185, 1710}, 0, {},
         2060, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameInput in;
        in.frameHeight = 4785;
        in.questionTop = 120;
        in.questionHeight = 400;
        in.items = 3;
        in.targets = 2;
        in.uniform = {1500, c.height};
        in.overlay = c.overlay;
        in.noteHeight = 300;
        in.pairs = 3;
        in.explanationHeight = 600;
        in.scroll = c.scroll;
        in.spacing = c.spacing;
        const FrameLayout out = layOut(in);
        EXPECT_EQ(out.questionTop, c.questionTop);
        EXPECT_EQ(out.itemTops, c.itemTops);
        EXPECT_EQ(out.targetTops, c.itemTops.mid(0, 2)) << "targets stand beside their items";
        EXPECT_EQ(out.noteShown, c.noteTop != 0);
        if (out.noteShown) {
            EXPECT_EQ(out.noteTop, c.noteTop);
        }
        EXPECT_EQ(out.pairTops, c.pairTops);
        EXPECT_EQ(out.explanationShown, c.overlay != Overlay::None);
        if (out.explanationShown) {
            EXPECT_EQ(out.explanationTop, c.explanationTop);
        }
        if (c.spacing == Spacing::LaidOut) {
            EXPECT_EQ(out.barShown, c.bar);
            EXPECT_EQ(out.barMaximum, c.maximum);
        }
    }
}

TEST(MatchingLayoutTest, AHoverNearTheBottomScrollsDownAndNeverJumpsBack) {
    const struct {
        const char* what;
        int targetTop;
        int x;
        int y;
        int value;
        int maximum;
        bool bar;
        int expected;
    } cases[] = {
        {"near the bottom", 4300, 100, 100, 0, 2000, true, 40},
        {"again", 4260, 100, 150, 40, 2000, true, 80},
        {"at the maximum", 4300, 100, 100, 1990, 2000, true, 1990},
        {"no bar", 4300, 100, 100, 0, 0, false, 0},
        // A target well inside the frame keeps the value: the target under
        // the pointer must not jump away.
        {"inside the frame", 1000, 100, 100, 400, 2000, true, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dragScroll(c.targetTop, 300, c.x, c.y, 4785, c.value, c.maximum, c.bar), c.expected);
    }
}
