// The rules of the drag-and-drop text question without a window: the value a
// slot stores, the pairs of slots and rows, and the option grid.

#include <QRect>

#include "common/ProgramFixture.h"
#include "questions/DragTextRules.h"

namespace {

using dragtext::Slot;

TEST(DragTextRulesTest, OptionLabelsNeverOverlapAndStayOnTheirGridWhenTheyFit) {
    const struct {
        const char* name;
        QVector<int> widths;
    } cases[] = {
        {"twelve narrow", QVector<int>(12, 900)},
        {"a wide first label", {5200, 900, 900, 900}},
        {"a wide last label", {900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 6000}},
        {"every label wide", QVector<int>(12, 5000)},
        {"one wider than the frame", {9000, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<QPoint> p = dragtext::optionPlaces(c.widths);
        ASSERT_EQ(p.size(), c.widths.size());
        for (int i = 0; i < p.size(); ++i) {
            const QRect a(p[i], QSize(c.widths[i], 255));
            EXPECT_TRUE(p[i].x() == 1440 || p[i].x() == 5160 || p[i].x() == 8280);
            for (int j = 0; j < i; ++j) EXPECT_FALSE(a.intersects(QRect(p[j], QSize(c.widths[j], 255)))) << i << " " << j;
        }
    }
    // Narrow labels take the grid in reading order.
    const QVector<QPoint> grid = dragtext::optionPlaces(QVector<int>(12, 900));
    EXPECT_EQ(grid[4], QPoint(5160, 600));
    EXPECT_EQ(grid[11], QPoint(8280, 1320));
    // A wide first label: the next goes to the first column it leaves clear.
    EXPECT_EQ(dragtext::optionPlaces({5200, 900})[1], QPoint(8280, 240));
    // A wide label that would pass the frame's right edge starts the next row.
    EXPECT_EQ(dragtext::optionPlaces({900, 6200})[1], QPoint(1440, 600));
    for (const QPoint& p : dragtext::optionPlaces({900, 6000, 900, 5500, 900}))
        EXPECT_TRUE(p.x() == 1440 || p.x() == 5160 || p.x() == 8280);
}

TEST(DragTextRulesTest, TheValueOfASlot) {
    const dragtext::Row row{0, 2, "NVRAM", 2, 0};
    const struct {
        const char* name;
        Slot slot;
        int value;
    } cases[] = {
        {"empty", {true, false, "PlaceHolder", 5}, 0},
        {"its own answer, whatever the tag", {true, true, "NVRAM", 1}, 2},
        {"another option", {true, true, "RAM", 3}, 3},
        {"letter case counts", {true, true, "nvram", 4}, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(dragtext::choiceOf(c.slot, row), c.value) << c.name;
}

class DragTextRowsTest : public ProgramFixture {};

TEST_F(DragTextRowsTest, SaveAndRestoreWorkOverThePairsThatExist) {
    con().Execute("DELETE FROM dragdroptype WHERE QID = 9200");
    for (int s = 1; s <= 4; ++s)
        con().Execute("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno, AnsSel) "
                      "VALUES (9200, ?, ?, 1, ?, 7)",
                      {s, QStringLiteral("w%1").arg(s), s <= 2 ? s : 0});
    // Three slots for four rows: the fourth row keeps its value; a hidden slot writes nothing.
    const bool attempted = dragtext::save(9200, {{true, true, "w1", 9}, {false, true, "w3", 3}, {true, false, "", 0},
                                                 {true, true, "w4", 4}, {true, true, "x", 1}});
    EXPECT_TRUE(attempted);
    QVector<int> sel;
    for (const auto& r : dragtext::rows(9200)) sel << r.chosen;
    EXPECT_EQ(sel, (QVector<int>{1, 7, 0, 4}));
    EXPECT_FALSE(dragtext::save(9200, {{false, true, "w1", 1}}));  // nothing shown: nothing attempted

    // Restore: a choice naming no row is left out; rows past the slots too.
    con().Execute("UPDATE dragdroptype SET AnsSel = CASE AnsSrNo WHEN 1 THEN 3 WHEN 2 THEN 99 ELSE 1 END "
                  "WHERE QID = 9200");
    const auto back = dragtext::restore(9200, 3);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].slot, 0);
    EXPECT_EQ(back[0].text, "w3");
    EXPECT_EQ(back[0].tag, 3);
    EXPECT_EQ(back[1].slot, 2);
    EXPECT_EQ(back[1].text, "w1");
    EXPECT_EQ(dragtext::correctAnswers(9200), (QStringList{"w1", "w2"}));
}

}  // namespace
