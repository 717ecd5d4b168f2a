// One scoring rule for the sub-questions of testlets and simlets: the score
// the panel writes as the candidate works, the grader's judgement and the
// scores of a saved result reopened all agree, case by case.

#include "SubQuestionFixture.h"

#include "grading/Grader.h"
#include "grading/MarkingRules.h"
#include "grading/ReviewMarks.h"
#include "grading/SavedAnswerFile.h"
#include "grading/StoredAnswers.h"

namespace {

struct Case {
    const char* type;
    QList<int> correct;  // of options 1..4
    QList<int> chosen;
    int score;
};

// A multiple answer counts only when the chosen set is the correct set.
const Case kCases[] = {
    {"S", {2}, {2}, 1},          {"S", {2}, {3}, 0},       {"S", {2}, {}, 0},
    {"S", {}, {1}, 0},           {"M", {1, 3}, {1, 3}, 1}, {"M", {1, 3}, {1}, 0},
    {"M", {1, 3}, {1, 3, 4}, 0}, {"M", {1, 3}, {1, 2, 3, 4}, 0}, {"M", {1, 3}, {}, 0},
    {"M", {}, {}, 0},            {"M", {2}, {2}, 1},
};

}  // namespace

class SubQuestionScoringTest : public SubQuestionFixture {};

TEST_F(SubQuestionScoringTest, LiveGradedAndReplayedScoresAgree) {
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        const QString code = subquestions::tables(set).code;
        const int base = set == SubQuestionSet::Testlet ? 100 : 200;
        QList<int> qids;
        int n = 0;
        for (const Case& c : kCases) {
            const int qid = base + ++n;
            QVector<OptionRow> options;
            const std::initializer_list<SubRow> subs = {{1, c.type}};
            set == SubQuestionSet::Testlet ? addTestlet(qid, 1, subs, {}) : addSimlet(qid, 1, subs, {});
            for (int a = 1; a <= 4; ++a)
                con().Execute(QStringLiteral("INSERT INTO %1 (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, 1, ?, ?, ?)")
                                  .arg(subquestions::tables(set).options),
                              {qid, a, QStringLiteral("Option %1").arg(a), c.correct.contains(a) ? 1 : 0});
            qids << qid;
        }
        addQuestion(base + 99, "S", "Last question", {{"Yes", true}});
        setExam(qids + QList<int>{base + 99});

        // Live: each sub-question answered and left with Next.
        openExam();
        n = 0;
        for (const Case& c : kCases) {
            const int qid = base + ++n;
            ASSERT_EQ(shownQId(), qid);
            for (int a : c.chosen) choice(a)->click();
            clickButton(exam, "cmdnext");
        }
        closeExam();
        const auto expectScores = [&](const char* when) {
            int i = 0;
            for (const Case& c : kCases) {
                const int qid = base + ++i;
                SCOPED_TRACE(QStringLiteral("%1 %2, case %3").arg(code, QLatin1String(when)).arg(i).toStdString());
                EXPECT_EQ(score(set, qid, 1), c.score);
                EXPECT_EQ(questFlag(qid, "Incorrect"), c.score ? 0 : 1);
                EXPECT_EQ(storedChoices(set, qid, 1), QSet<int>(c.chosen.begin(), c.chosen.end()));
                const Judgement j = marking::judge(code, answers::ofQuestion(qid, code));
                EXPECT_EQ(j.correct, c.score == 1);
            }
        };
        expectScores("live");
        EXPECT_EQ(questFlag(base + 1, "Attempted"), 1);
        EXPECT_EQ(questFlag(base + 3, "Attempted"), 0);  // left without a choice

        // The question list agrees: answered when an option is chosen, flags unchanged.
        for (const ReviewListRow& row : marking::markReviewList(false)) {
            if (row.qid == base + 99) continue;
            const Case& c = kCases[row.qid - base - 1];
            EXPECT_EQ(row.answered, std::optional<bool>(!c.chosen.isEmpty())) << row.qid;
        }
        expectScores("listed");

        // The grader agrees and leaves the flags as they are.
        const GradeResult graded = grading::gradeExam();
        expectScores("graded");

        // A saved result reopened: the same scores, the same report.
        const QByteArray file = savedanswers::compose();
        answers::resetAnswerState();
        QString error;
        ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
        EXPECT_EQ(grading::gradeExam().total, graded.total);  // as the reopened result is graded
        expectScores("replayed");
        startOver();
    }
}

TEST_F(SubQuestionScoringTest, AQuestionIsRightWhenItsScoresReachItsCountOfAtMostFour) {
    // The main row's count against the sub-questions scored 1; counts above
    // four count four, and sub-questions above four are never counted.
    const struct {
        int count;
        int rows;
        QList<int> scored;
        bool correct;
    } cases[] = {
        {3, 3, {1, 2}, false}, {3, 3, {1, 2, 3}, true}, {5, 5, {1, 2, 3, 4}, true},
        {5, 5, {1, 2, 3, 5}, false}, {2, 2, {}, false}, {0, 0, {}, true}, {-1, 2, {}, true},
    };
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        const subquestions::Tables& t = subquestions::tables(set);
        int qid = set == SubQuestionSet::Testlet ? 300 : 400;
        for (const auto& c : cases) {
            ++qid;
            SCOPED_TRACE(QStringLiteral("%1 count %2").arg(t.code).arg(c.count).toStdString());
            if (set == SubQuestionSet::Testlet) addTestlet(qid, c.count, {}, {});
            else addSimlet(qid, c.count, {}, {});
            for (int s = 1; s <= c.rows; ++s) {
                addSub(set, qid, {{s, "S"}}, {});
                con().Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Qid = ? AND SubQid = ?").arg(t.subs, t.score),
                              {c.scored.contains(s) ? 1 : 0, qid, s});
            }
            EXPECT_EQ(marking::judge(t.code, answers::ofQuestion(qid, t.code)).correct, c.correct);
        }
    }
}
