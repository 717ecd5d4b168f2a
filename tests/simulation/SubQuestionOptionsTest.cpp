// The options of a testlet's or simlet's sub-question as the choice rules
// read and store them, without a window: their order and flags, and the
// choice of one sub-question stored and cleared apart from the others.

#include "SubQuestionFixture.h"

#include "exam/ChoiceRules.h"

class SubQuestionOptionsTest : public SubQuestionFixture {};

TEST_F(SubQuestionOptionsTest, OptionsComeInTheirOrderWithTheirFlagsAndEachChoiceIsStoredApart) {
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        SCOPED_TRACE(subquestions::tables(set).code.toStdString());
        const int qid = set == SubQuestionSet::Testlet ? 1 : 2;
        const std::initializer_list<SubRow> subs = {{1, "M"}, {2, "S"}};
        const std::initializer_list<OptionRow> options = {{1, 3, 1}, {1, 1, 0}, {1, 2, 1}, {2, 1, 1}, {2, 2, 0}};
        set == SubQuestionSet::Testlet ? addTestlet(qid, 2, subs, options) : addSimlet(qid, 2, subs, options);

        storeSubQuestionChoice(set, qid, 1, {2, 3});
        const struct {
            SubQuestionOptionOrder order;
            QList<int> answerIds;
        } orders[] = {{SubQuestionOptionOrder::ByAnsId, {1, 2, 3}}, {SubQuestionOptionOrder::Stored, {3, 1, 2}}};
        for (const auto& o : orders) {
            QList<int> answerIds;
            QSet<int> correct, chosen;
            for (const SubQuestionOption& option : subQuestionOptions(set, qid, 1, o.order)) {
                answerIds << option.answerId;
                EXPECT_EQ(option.text, QStringLiteral("Option 1.%1").arg(option.answerId));
                if (option.correct) correct << option.answerId;
                if (option.chosen) chosen << option.answerId;
            }
            EXPECT_EQ(answerIds, o.answerIds);
            EXPECT_EQ(correct, (QSet<int>{2, 3}));
            EXPECT_EQ(chosen, (QSet<int>{2, 3}));
        }
        EXPECT_TRUE(storedChoices(set, qid, 2).isEmpty());

        storeSubQuestionChoice(set, qid, 2, {2});
        storeSubQuestionChoice(set, qid, 1, {1});  // replaces the earlier choice
        EXPECT_EQ(storedChoices(set, qid, 1), QSet<int>{1});
        clearSubQuestionChoice(set, qid, 1);
        EXPECT_TRUE(storedChoices(set, qid, 1).isEmpty());
        EXPECT_EQ(storedChoices(set, qid, 2), QSet<int>{2});

        // Every choice and score of the question goes at once.
        subquestions::scoreStored(set, qid, 2);
        ASSERT_EQ(score(set, qid, 2), 0);
        storeSubQuestionChoice(set, qid, 2, {1});
        subquestions::scoreStored(set, qid, 2);
        ASSERT_EQ(score(set, qid, 2), 1);
        clearSubQuestionAnswers(set, qid);
        EXPECT_TRUE(storedChoices(set, qid, 2).isEmpty());
        EXPECT_EQ(score(set, qid, 2), 0);
    }
}
