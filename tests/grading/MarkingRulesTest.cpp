// The marking rules of every type code, as the question list, the grader and
// a single question's re-marking apply them.

#include <functional>

#include "EveryTypeCases.h"
#include "GradingFixture.h"
#include "grading/ExamVerdicts.h"
#include "grading/Grader.h"
#include "grading/MarkingRules.h"
#include "grading/ReviewMarks.h"
#include "grading/TypeRules.h"

namespace {

// One question per case: build writes that question's rows under the qid the test hands it. The
// expected icon and verdict are then compared with the list row, the Incorrect flag, remark's
// graded field and the database's judgement.
struct RuleCase {
    const char* name;
    QString type;
    // Called once, after question(qid, type) has made the question's row; it writes only rows for
    // the qid it is given.
    std::function<void(GradingFixture&, int qid)> build;
    std::optional<bool> answered;  // none: the list shows no icon
    std::optional<bool> correct;   // none: no rule, the flag is left alone
};

}  // namespace

class MarkingRulesTest : public GradingFixture {
protected:
    using F = GradingFixture;
    // The tests put case i at QId 100 + i, so the order of this vector fixes each case's qid and,
    // in the first test, its list index i + 1.
    static std::vector<RuleCase> cases();
    static std::vector<RuleCase> edgeCases();
};

std::vector<RuleCase> MarkingRulesTest::cases() {
    // tl and sml are the first argument of subQuestions and subScore. As the sub lambda in
    // edgeCases shows, true writes Simlet_SubQus and false writes Testlet_ScsubQus. Cases
    // expecting answered false but correct true (DT without slots, DT2 without marked rows, TL
    // without main row, SIM only NA rows) require that a question with nothing to answer is listed
    // without an answer yet judged right.
    const bool tl = false, sml = true;
    return {
        {"S right", "S", [](F& f, int q) { f.choice(q, 4, {2}, {2}); }, true, true},
        {"S wrong", "S", [](F& f, int q) { f.choice(q, 4, {2}, {3}); }, true, false},
        {"S unanswered", "S", [](F& f, int q) { f.choice(q, 4, {2}, {}); }, false, false},
        {"M exact set", "M", [](F& f, int q) { f.choice(q, 4, {1, 3}, {3, 1}); }, true, true},
        {"M every box ticked", "M", [](F& f, int q) { f.choice(q, 4, {1, 3}, {1, 2, 3, 4}); }, true, false},
        {"M one correct missing", "M", [](F& f, int q) { f.choice(q, 4, {1, 3}, {1}); }, true, false},
        {"M unanswered", "M", [](F& f, int q) { f.choice(q, 4, {1, 3}, {}); }, false, false},
        {"D every row holds its Index", "D",
         [](F& f, int q) { f.matches(q, {{7, 1, 0, 7}, {8, 2, 0, 8}}); }, true, true},
        {"D one row wrong", "D", [](F& f, int q) { f.matches(q, {{7, 1, 0, 8}, {8, 2, 0, 8}}); }, true, false},
        {"D untouched", "D", [](F& f, int q) { f.matches(q, {{7, 1, 0, 0}, {8, 2, 0, 0}}); }, false, false},
        {"DT slots right, extra option unused", "DT",
         [](F& f, int q) { f.dropSlots("dragdroptype", q, {{1, 1, 2, 2}, {2, 1, 1, 1}, {3, 1, 0, 0}}); }, true, true},
        {"DT slot wrong", "DT", [](F& f, int q) { f.dropSlots("dragdroptype", q, {{1, 1, 2, 3}, {2, 1, 1, 1}, {3, 1, 0, 0}}); },
         true, false},
        {"DT untouched", "DT", [](F& f, int q) { f.dropSlots("dragdroptype", q, {{1, 1, 2, 0}, {2, 1, 1, 0}}); }, false, false},
        {"DT without slots", "DT", [](F& f, int q) { f.dropSlots("dragdroptype", q, {{1, 1, 0, 0}}); }, false, true},
        {"DT1 slots right", "DT1", [](F& f, int q) { f.dropSlots("DragDropType1", q, {{1, 1, 1, 1}, {2, 1, 2, 2}}); }, true, true},
        {"DT1 slot wrong", "DT1", [](F& f, int q) { f.dropSlots("DragDropType1", q, {{1, 1, 1, 2}, {2, 1, 2, 2}}); }, true, false},
        {"DT2 marked rows right", "DT2",
         [](F& f, int q) { f.matches(q, {{1, 1, 1, 1}, {2, 2, 1, 2}, {3, 3, 0, 1}}); }, true, true},
        {"DT2 marked row wrong", "DT2", [](F& f, int q) { f.matches(q, {{1, 1, 1, 2}, {2, 2, 1, 2}}); }, true, false},
        {"DT2 without marked rows", "DT2", [](F& f, int q) { f.matches(q, {{1, 1, 0, 0}}); }, false, true},
        {"F1 right but for letter case", "F1",
         [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, "Router", "router"}, {2, "OSPF", "ospf"}}); }, true, true},
        {"F1 leading blank", "F1", [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, "Router", " router"}}); }, true, false},
        {"F1 never filled", "F1", [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, "Router", QVariant()}}); }, false,
         false},
        {"F1 first blank empty, second filled", "F1",
         [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, "Router", ""}, {2, "OSPF", "OSPF"}}); }, false, false},
        {"F1 hidden blank ignored", "F1",
         [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, "Router", "Router"}, {2, "x", QVariant(), 0}}); }, true, true},
        {"F2 right", "F2", [](F& f, int q) { f.blanks("FillNBlankType2", q, {{1, "10.0.0.1", "10.0.0.1"}}); }, true, true},
        {"F2 wrong", "F2", [](F& f, int q) { f.blanks("FillNBlankType2", q, {{1, "10.0.0.1", "10.0.0.2"}}); }, true, false},
        {"HS on target", "HS", [](F& f, int q) { f.target(q, 100, 100, 500, 400); f.marker(q, 200, 150, 1); }, true, true},
        {"HS on target, stored as -1", "HS", [](F& f, int q) { f.marker(q, 200, 150, -1); }, true, true},
        {"HS off target", "HS", [](F& f, int q) { f.marker(q, 900, 150, 0); }, true, false},
        {"HS without marker", "HS", [](F& f, int q) { f.target(q, 100, 100, 500, 400); }, false, false},
        {"TW every answer under its node", "TW",
         [](F& f, int q) { f.tree(q, {{1, 10}, {2, 20}}, {{1, 10}, {2, 20}, {1, 30}}); }, true, true},
        {"TW an answer missing", "TW", [](F& f, int q) { f.tree(q, {{1, 10}, {2, 20}}, {{1, 10}, {1, 20}}); }, true, false},
        {"TW untouched", "TW", [](F& f, int q) { f.tree(q, {{1, 10}}, {}); }, false, false},
        {"TL every sub-question scored", "TL",
         [](F& f, int q) {
             // Both sub-questions get a score, which the case expects to make the question right.
             // The half-scored case below scores only one of the two.
             f.subQuestions(tl, q, 2, {{1, "S"}, {2, "S"}}, {{1, 1, 1, 1}, {2, 1, 1, 1}});
             f.subScore(tl, q, 1, 1);
             f.subScore(tl, q, 2, 1);
         },
         true, true},
        {"TL half scored", "TL",
         [](F& f, int q) {
             f.subQuestions(tl, q, 2, {{1, "S"}, {2, "S"}}, {{1, 1, 1, 1}, {2, 1, 1, 0}, {2, 2, 0, 2}});
             f.subScore(tl, q, 1, 1);
         },
         true, false},
        {"TL untouched", "TL", [](F& f, int q) { f.subQuestions(tl, q, 2, {{1, "S"}, {2, "S"}}, {{1, 1, 1, 0}}); }, false,
         false},
        {"TL without main row, nothing scored", "TL", [](F& f, int q) { f.subQuestions(tl, q, -1, {{1, "S"}}, {}); }, false,
         true},
        {"SML every sub-question scored", "SML",
         [](F& f, int q) {
             // One listed sub-question with one score is right; the "none scored" case below
             // builds the same rows without subScore and expects wrong, though answered.
             f.subQuestions(sml, q, 1, {{1, "M"}}, {{1, 1, 1, 1}, {1, 2, 1, 2}});
             f.subScore(sml, q, 1, 1);
         },
         true, true},
        {"SML none scored", "SML", [](F& f, int q) { f.subQuestions(sml, q, 1, {{1, "M"}}, {{1, 1, 1, 1}}); }, true, false},
        {"SIM every command typed", "SIM",
         [](F& f, int q) { f.commands(q, {{1, "enable", 1}, {2, "NA", 0}, {3, "configure terminal", 1}}); }, true, true},
        {"SIM a command missing", "SIM", [](F& f, int q) { f.commands(q, {{1, "enable", 1}, {2, "hostname R1", 0}}); }, true,
         false},
        {"SIM only NA rows", "SIM", [](F& f, int q) { f.commands(q, {{1, "NA", 0}}); }, false, true},
        {"unknown code s", "s", [](F& f, int q) { f.choice(q, 2, {1}, {1}); }, std::nullopt, std::nullopt},
    };
}

// The cases hold a right and a wrong answer of every type of the table, so
// that each type's rule and its SQL verdict are held to both.
TEST_F(MarkingRulesTest, EveryTypeOfTheTableHasARightAndAWrongCase) {
    // Passes the correct member so the helper can sort the cases into right and wrong ones; the
    // two strings name the side a type code is missing from.
    expectEveryTypeOnBothSides(cases(), &RuleCase::correct, "right answer in cases()", "wrong answer in cases()");
}

// Every case is one question of one exam; the list, the grader and the
// single-question re-marking must agree with the table.
TEST_F(MarkingRulesTest, EveryTypeCodeAnsweredRightAndWrong) {
    // Every question is filed under category 1. A question whose category does not exist is left
    // out of the list, as the last test shows for category 99.
    category(1, "Routing");
    const auto table = cases();
    for (size_t i = 0; i < table.size(); ++i) {
        // The same qid formula is used in every later loop and in checkFlags to find a case again
        // from its question.
        const int qid = 100 + int(i);
        question(qid, table[i].type);
        table[i].build(*this, qid);
    }
    // Expected flag is 0 for a right case and 1 for a wrong one. A case without a rule must keep
    // what the test last wrote, so the caller passes that value: 1 after the list and grader
    // passes, 0 for the single-question pass.
    const auto checkFlags = [&](const char* who, int unknownFlag) {
        for (size_t i = 0; i < table.size(); ++i) {
            const int expected = table[i].correct ? (*table[i].correct ? 0 : 1) : unknownFlag;
            EXPECT_EQ(incorrectFlag(100 + int(i)), expected) << who << ": " << table[i].name;
        }
    };

    // Flags start opposite to the verdict, so every write shows.
    exec("UPDATE QuestIds SET Incorrect = 1");
    // Right cases keep the 1 set above and must be cleared to 0; wrong cases are set to 0 and must
    // be raised to 1. A rule that wrote nothing fails either way.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].correct == false) exec("UPDATE QuestIds SET Incorrect = 0 WHERE QId = ?", {100 + int(i)});
    // The unknown-code question stays at 1. Its correct is nullopt, which does not equal false, so
    // the loop above never touched it either.
    exec("UPDATE QuestIds SET Incorrect = 1 WHERE QId IN (SELECT QId FROM Questions WHERE QType = 's')");
    // false is learn mode, as the bookmark test below shows; the list re-marks every listed
    // question while building its rows.
    const QVector<ReviewListRow> rows = marking::markReviewList(false);
    // One row per case, since every case's question is in the one existing category.
    ASSERT_EQ(rows.size(), int(table.size()));
    for (size_t i = 0; i < table.size(); ++i) {
        // Compared as optional<bool>, so a case expecting no icon needs the row's answered to be
        // empty too.
        EXPECT_EQ(rows[int(i)].answered, table[i].answered) << table[i].name;
        EXPECT_EQ(rows[int(i)].index, int(i) + 1);
    }
    checkFlags("list", 1);

    // 1 - Incorrect flips every ruled question back to the opposite of its verdict, so the
    // grader's writes show as well. The unknown-code question is excluded and stays 1.
    exec("UPDATE QuestIds SET Incorrect = 1 - Incorrect WHERE QId IN (SELECT QId FROM Questions WHERE QType <> 's')");
    // Grades the whole exam, rewriting the flag of each question that has a rule.
    grading::gradeExam();
    checkFlags("grader", 1);

    // Flips the ruled questions once more for the single-question pass. The unknown-code question
    // now goes from 1 to 0, so a remark that wrote it would be caught.
    exec("UPDATE QuestIds SET Incorrect = 1 - Incorrect WHERE QId IN (SELECT QId FROM Questions WHERE QType <> 's')");
    exec("UPDATE QuestIds SET Incorrect = 0 WHERE QId IN (SELECT QId FROM Questions WHERE QType = 's')");
    for (size_t i = 0; i < table.size(); ++i) {
        // Remarked one question at a time with its own type code; graded must be true exactly when
        // the case has a rule.
        const Judgement j = marking::remark(100 + int(i), table[i].type);
        EXPECT_EQ(j.graded, table[i].correct.has_value()) << table[i].name;
    }
    checkFlags("single question", 0);
}

// Cases at the edges of the rules, beside those of cases(): Null values,
// letter case, sub-question counts and scores beyond the panel's four.
std::vector<RuleCase> MarkingRulesTest::edgeCases() {
    const bool tl = false, sml = true;
    // Builds a testlet or simlet with no listed sub-questions, then inserts one 'S' sub-question
    // per score with SubQid counting from 1. For example, sub(f, tl, q, 3, {1, 1, 0}) adds SubQids
    // 1, 2 and 3 scored 1, 1 and 0. The two tables take their columns in different orders, so the
    // parameters are ordered to match each INSERT.
    const auto sub = [](F& f, bool simlet, int q, int size, std::initializer_list<int> scores) {
        f.subQuestions(simlet, q, size, {}, {});
        int s = 0;
        for (int score : scores) {
            ++s;
            f.exec(simlet ? "INSERT INTO Simlet_SubQus (Qid, SubQid, SQtype, Score) VALUES (?, ?, 'S', ?)"
                          : "INSERT INTO Testlet_ScsubQus (SubQid, subqtype, Qid, score) VALUES (?, 'S', ?, ?)",
                   simlet ? db::Params{q, s, score} : db::Params{s, q, score});
        }
    };
    // In the TL cases a fifth score of 1 does not make up for a fourth scored 0 with size 4. Size
    // 6 with six scores of 1 is expected right.
    return {
        {"S chosen twice", "S", [](F& f, int q) { f.choice(q, 3, {2}, {2, 2}); }, true, true},
        {"S chosen without a correct option", "S", [](F& f, int q) { f.choice(q, 3, {}, {1}); }, true, false},
        {"M no correct option, nothing chosen", "M", [](F& f, int q) { f.choice(q, 3, {}, {}); }, false, false},
        {"S Null choice", "S",
         [](F& f, int q) {
             // A second AnsSelected row with a Null Answer is added beside the chosen option; the
             // case still expects right, so the Null row counts as no wrong choice.
             f.choice(q, 3, {1}, {1});
             f.exec("INSERT INTO AnsSelected (QId, Answer) VALUES (?, NULL)", {q});
         },
         true, true},
        {"D Null selection fails nothing", "D",
         [](F& f, int q) {
             // The row with Index 8 loses its selection to Null, and the case still expects right.
             f.matches(q, {{7, 1, 0, 7}, {8, 2, 0, 8}});
             f.exec("UPDATE DragNDrop SET AnsSel = NULL WHERE QId = ? AND [Index] = 8", {q});
         },
         true, true},
        {"D without rows", "D", [](F&, int) {}, false, true},
        {"DT2 unmarked row wrong", "DT2", [](F& f, int q) { f.matches(q, {{1, 1, 1, 1}, {2, 2, 0, 1}}); }, true, true},
        {"DT1 without slots", "DT1", [](F& f, int q) { f.dropSlots("DragDropType1", q, {{1, 1, 0, 3}}); }, true, true},
        {"F1 letters beyond ASCII, other case", "F1",
         [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, QString::fromUtf8("Straße Ä"), QString::fromUtf8("STRASSE ä")}}); },
         true, true},
        {"F1 letters beyond ASCII differ", "F1",
         [](F& f, int q) { f.blanks("FillNBlankType1", q, {{1, QString::fromUtf8("Ärger"), QString::fromUtf8("Arger")}}); },
         true, false},
        {"F2 empty answer, never filled", "F2", [](F& f, int q) { f.blanks("FillNBlankType2", q, {{1, "", QVariant()}}); },
         false, true},
        {"F2 hidden blank only", "F2", [](F& f, int q) { f.blanks("FillNBlankType2", q, {{1, "x", QVariant(), 0}}); }, false,
         true},
        {"HS marker stored as the word True", "HS", [](F& f, int q) { f.marker(q, 1, 1, "True"); }, true, true},
        {"HS marker stored as false", "HS", [](F& f, int q) { f.marker(q, 1, 1, "false"); }, true, false},
        {"HS marker without a value", "HS", [](F& f, int q) { f.marker(q, 1, 1, QVariant()); }, true, false},
        {"HS only the first marker counts", "HS",
         [](F& f, int q) {
             // Two markers on one question, the first stored as 0 and the second as 1; the
             // expected wrong verdict follows the first.
             f.marker(q, 1, 1, 0);
             f.marker(q, 2, 2, 1);
         },
         true, false},
        {"TW answers placed twice", "TW", [](F& f, int q) { f.tree(q, {{1, 10}}, {{1, 10}, {1, 10}}); }, true, true},
        {"TW without answers", "TW", [](F&, int) {}, false, true},
        // A Null never equals anything, not even a placement read as 0.
        {"TW answer without its node is never placed", "TW",
         [](F& f, int q) {
             f.exec("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, 20, 'Answer', NULL)", {q});
             // The placement under node 0 does not meet the answer's Null link, so the answer
             // stays unplaced and the question is wrong.
             f.tree(q, {}, {{0, 20}});
         },
         true, false},
        {"TW placement without its node places nothing", "TW",
         [](F& f, int q) {
             // The answer is listed under node 0, but its only placement has a Null LinkNodeid;
             // the case expects answered and wrong.
             f.tree(q, {{0, 20}}, {});
             f.exec("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, NULL, 20)", {q});
         },
         true, false},
        {"SIM na in small letters is no command", "SIM", [](F& f, int q) { f.commands(q, {{1, "enable", 1}, {2, "na", 0}}); },
         true, true},
        {"SIM typed Null", "SIM",
         [](F& f, int q) {
             // The typed command is overwritten with Null after the row is made; the case expects
             // neither answered nor right.
             f.commands(q, {{1, "enable", 1}});
             f.exec("UPDATE Simulator_commands SET CmdTyped = NULL WHERE QId = ?", {q});
         },
         false, false},
        {"TL 2 of 3", "TL", [=](F& f, int q) { sub(f, tl, q, 3, {1, 1, 0}); }, false, false},
        {"TL fifth sub-question not counted", "TL", [=](F& f, int q) { sub(f, tl, q, 4, {1, 1, 1, 0, 1}); }, false, false},
        {"TL count above four", "TL", [=](F& f, int q) { sub(f, tl, q, 6, {1, 1, 1, 1, 1, 1}); }, false, true},
        {"SML 3 of 4", "SML", [=](F& f, int q) { sub(f, sml, q, 4, {1, 0, 1, 1}); }, false, false},
        {"SML without main row, one scored", "SML", [=](F& f, int q) { sub(f, sml, q, -1, {1}); }, false, false},
        {"unknown code sim", "sim", [](F& f, int q) { f.commands(q, {{1, "NA", 0}}); }, std::nullopt, std::nullopt},
        {"unknown code empty", "", [](F&, int) {}, std::nullopt, std::nullopt},
    };
}

// The grader's verdicts come from the database; every case of the rules, the
// table's and the edge cases, must get the same verdict and credit there as
// from the rules over the stored answers read out.
TEST_F(MarkingRulesTest, TheDatabaseJudgesEveryCaseAsTheRulesDo) {
    category(1, "Routing");
    std::vector<RuleCase> table = cases();
    const std::vector<RuleCase> edges = edgeCases();
    // cases() come first, so their qids match those of the first test; the edge cases follow them
    // at QId 100 + cases().size() and on.
    table.insert(table.end(), edges.begin(), edges.end());
    for (size_t i = 0; i < table.size(); ++i) {
        const int qid = 100 + int(i);
        question(qid, table[i].type);
        table[i].build(*this, qid);
    }
    // The list in shuffled order, so that nothing rests on the order of the ids.
    exec("UPDATE QuestIds SET [Index] = (QId * 37) % 101");

    // Counts callbacks, so the final check shows that forEachInExam visited as many questions as
    // there are cases, the unknown-code ones included.
    size_t seen = 0;
    verdicts::forEachInExam([&](const verdicts::ExamQuestion& q) {
        ++seen;
        // The qid, not the visiting order, finds the case, since the Index column has just been
        // shuffled.
        const size_t i = size_t(q.qid - 100);
        ASSERT_LT(i, table.size());
        const RuleCase& c = table[i];
        // The rules' own verdict over the answers read back from the database; the database's
        // judgement must match it in all three fields.
        const Judgement rules = marking::judge(c.type, answers::ofQuestion(q.qid, c.type));
        EXPECT_EQ(q.type, c.type) << c.name;
        EXPECT_EQ(q.judgement.graded, rules.graded) << c.name;
        EXPECT_EQ(q.judgement.correct, rules.correct) << c.name;
        EXPECT_EQ(q.judgement.credit, rules.credit) << c.name;
        // Checked against the table as well, so the two sides cannot simply agree on a wrong
        // verdict.
        EXPECT_EQ(q.judgement.graded, c.correct.has_value()) << c.name;
        if (c.correct) {
            EXPECT_EQ(q.judgement.correct, *c.correct) << c.name;
        }
    });
    EXPECT_EQ(seen, table.size());
}

// Credit is the share of scored sub-questions: 2 of 3 gives 2/3 and 3 of 4 gives 0.75. Only all
// scored is correct. Size 0 with 0 scored is correct with credit 1.0.
TEST_F(MarkingRulesTest, TestletsAndSimletsEarnTheirShare) {
    struct Share {
        int size, scored;
        bool correct;
        double credit;
    };
    const Share shares[] = {{3, 2, false, 2.0 / 3}, {3, 3, true, 1.0}, {4, 3, false, 0.75}, {2, 0, false, 0.0},
                            {0, 0, true, 1.0}};
    for (const Share& s : shares) {
        // Only the sub-question count and score sum are filled; the judgement of both type codes
        // rests on them alone.
        QuestionAnswers a;
        a.subQuestions.size = s.size;
        a.subQuestions.scoreSum = s.scored;
        for (const char* type : {"TL", "SML"}) {
            const Judgement j = marking::judge(type, a);
            EXPECT_EQ(j.correct, s.correct) << type << " " << s.scored << " of " << s.size;
            // EXPECT_DOUBLE_EQ lets 2.0 / 3 match within rounding.
            EXPECT_DOUBLE_EQ(j.credit.toDouble(), s.credit) << type << " " << s.scored << " of " << s.size;
        }
    }
}

TEST_F(MarkingRulesTest, BookmarksColourAndFlagByMode) {
    category(1, "Routing");
    struct Mark {
        int examRows, learnRows;
        bool certMode, coloured, flagged;
    };
    // examRows are BookMarkExam rows and learnRows are BookMark rows. coloured is the list row's
    // bookmarked field, and flagged is the Bookmarked column of QuestIds.
    const Mark marks[] = {
        {1, 0, true, true, true},    // exam bookmark in exam mode
        {0, 1, true, false, false},  // lasting bookmark only, exam mode
        {0, 1, false, true, true},   // lasting bookmark in learn mode
        {1, 0, false, true, false},  // exam bookmark only, learn mode: coloured, not flagged
        {1, 1, false, true, true},
        {0, 2, false, false, false},  // held twice: neither
    };
    for (const Mark& m : marks) {
        // Every round starts from empty tables; a flag once set stays, as the end of the test
        // shows, so a leftover QuestIds row would carry the previous round's flag.
        exec("DELETE FROM QuestIds");
        exec("DELETE FROM Questions");
        exec("DELETE FROM BookMark");
        exec("DELETE FROM BookMarkExam");
        question(1, "S");
        choice(1, 2, {1}, {});
        for (int i = 0; i < m.examRows; ++i) exec("INSERT INTO BookMarkExam (QId) VALUES (1)");
        for (int i = 0; i < m.learnRows; ++i) exec("INSERT INTO BookMark (QId) VALUES (1)");
        const auto rows = marking::markReviewList(m.certMode);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].bookmarked, m.coloured) << m.examRows << "/" << m.learnRows << " cert " << m.certMode;
        // count returns the query's single value, here the stored Bookmarked column rather than a
        // row count.
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 1"), m.flagged ? 1 : 0)
            << m.examRows << "/" << m.learnRows << " cert " << m.certMode;
    }

    // A flag once set stays when the bookmark goes.
    exec("DELETE FROM BookMark");
    exec("INSERT INTO BookMark (QId) VALUES (1)");
    marking::markReviewList(false);
    // The second listing finds no bookmark, yet the flag it set before must remain 1.
    exec("DELETE FROM BookMark");
    marking::markReviewList(false);
    EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 1"), 1);
}

TEST_F(MarkingRulesTest, ListLeavesOutQuestionsMissingFromTheBank) {
    category(1, "Routing");
    question(1, "S", 1, "First");
    // Category 99 was never made, so this question is dropped from the list.
    question(2, "S", 99, "No such category");
    // In QuestIds but not in Questions, so it is dropped too.
    exec("INSERT INTO QuestIds ([Index], QId, Incorrect) VALUES (3, 3, 1)");  // not in the bank
    question(4, "M", 1, "Fourth");
    choice(4, 2, {1, 2}, {1, 2});

    const auto rows = marking::markReviewList(true);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].qid, 1);
    EXPECT_EQ(rows[0].text, "First");
    EXPECT_EQ(rows[1].qid, 4);
    // The row keeps its stored Index of 4 rather than being renumbered after the gaps.
    EXPECT_EQ(rows[1].index, 4);
    EXPECT_EQ(rows[1].type, "M");
    // A question left out of the list is not re-marked, so its flags keep their stored values: 0
    // for question 2 and the inserted 1 for question 3.
    EXPECT_EQ(incorrectFlag(2), 0);  // not re-marked
    EXPECT_EQ(incorrectFlag(3), 1);
}
