// What a matching question's save stores for each row, decided from the
// targets on screen without a window.

#include <gtest/gtest.h>

#include "questions/MatchingRules.h"

using namespace matching;

TEST(MatchingRulesTest, EachRowStoresTheItemOnItsOwnTarget) {
    // Rows 1-3 have targets; row 3 repeats row 1's item text; row 4 is an item without a target.
    const QVector<Row> rows{{1, "TCP 22", "SSH", true, true, true, 0},
                            {2, "TCP 23", "Telnet", true, true, true, 0},
                            {3, "TCP 22", "Secure copy", true, true, true, 0},
                            {4, "UDP 69", "", true, false, false, 0}};
    EXPECT_EQ(targetRows(rows).size(), 3);
    EXPECT_EQ(itemRows(rows).size(), 4);
    const struct {
        const char* what;
        QVector<TargetState> targets;
        QVector<int> expected;  // AnsSel of rows 1..4
    } cases[] = {
        {"nothing placed", {{1, true, "SSH", 0}, {2, true, "Telnet", 0}, {3, true, "Secure copy", 0}}, {0, 0, 0, 0}},
        {"own items, blanks trimmed",
         {{1, true, " TCP 22 ", 1}, {2, true, "TCP 23", 2}, {3, true, "TCP 22", 1}},
         {1, 2, 3, 0}},
        {"another row's item", {{1, true, "TCP 23", 2}, {2, true, "UDP 69", 4}, {3, true, "Secure copy", 0}}, {2, 4, 0, 0}},
        // Show Ans puts the items' texts on the targets without placing anything.
        {"the correct pairs shown", {{1, true, "TCP 22", 0}, {2, true, "TCP 23", 0}, {3, true, "TCP 22", 0}}, {1, 2, 3, 0}},
        {"a hidden target", {{1, false, "TCP 22", 1}, {2, true, "TCP 22", 1}}, {0, 1, 0, 0}},
        // Letter case counts: "tcp 23" is not the row's item.
        {"letter case", {{2, true, "tcp 23", 0}}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVector<int> values;
        for (const auto& [serial, value] : placements(rows, c.targets)) values << value;
        EXPECT_EQ(values, c.expected);
    }
    // Rows numbered from 5 are stored under their own numbers.
    const QVector<Row> fromFive{{5, "Five", "5", true, true, true, 0}, {6, "Six", "6", true, true, true, 0}};
    EXPECT_EQ(placements(fromFive, {{6, true, "Five", 5}}), (QVector<QPair<int, int>>{{5, 0}, {6, 5}}));
    EXPECT_EQ(rowOf(fromFive, 6)->item, "Six");
    EXPECT_EQ(rowOf(fromFive, 1), nullptr);
}
