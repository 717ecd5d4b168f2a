// The sample bank's matching questions hold the cases the exam window must
// show: an item that matches no target, a target that no item matches, one
// item text on two rows, enough pairs to scroll, no explanation.

#include "BankFixture.h"

class MatchingBankTest : public BankFixture {};

TEST_F(MatchingBankTest, TheMatchingQuestionsHoldTheirEdgeCases) {
    const auto questionsWhere = [this](const char* condition) {
        return count(QStringLiteral("SELECT count(DISTINCT q.QId) FROM Questions q JOIN DragNDrop d ON d.QId = q.QId "
                                    "WHERE q.QType = 'DT2' AND %1")
                         .arg(QLatin1String(condition)));
    };
    EXPECT_GE(count("SELECT count(*) FROM Questions WHERE QType = 'DT2'"), 3);
    EXPECT_GE(questionsWhere("d.Quesctlvisible = 1 AND d.Ansctlvisible = 0"), 1) << "an item without a target";
    EXPECT_GE(questionsWhere("d.Quesctlvisible = 0 AND d.Ansctlvisible = 1"), 1) << "a target without an item";
    EXPECT_GE(questionsWhere("(SELECT count(*) FROM DragNDrop e WHERE e.QId = q.QId AND e.Quesctlvisible = 1) >= 6"), 1)
        << "six or more items";
    EXPECT_GE(questionsWhere("q.Expln = 'NA'"), 1) << "no explanation";
    EXPECT_GE(questionsWhere("EXISTS (SELECT 1 FROM DragNDrop e WHERE e.QId = q.QId AND e.AnsSrNo <> d.AnsSrNo "
                             "AND e.Quesctlvisible = 1 AND d.Quesctlvisible = 1 AND e.Question = d.Question)"),
              1)
        << "one item text on two rows";
    // Every marked row has an item and a target to put it on.
    EXPECT_EQ(questionsWhere("d.AnsCor = 1 AND (d.Quesctlvisible <> 1 OR d.Ansctlvisible <> 1)"), 0);
}
