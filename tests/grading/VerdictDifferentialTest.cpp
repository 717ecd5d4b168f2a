// The two forms of every type's verdict, held together over random states:
// the C++ rule over the stored answers as the question list reads them
// (answers::ofQuestions, marking::isAnswered and marking::judge) and the
// grader's one statement over the same rows (verdicts::forEachInExam) must
// give every question the same verdict and credit. Whether it counts as
// answered has no SQL form: the list's reading of the whole exam and the
// reading of the one question (a single question's re-marking) must agree
// on it, and on the verdict. The states are made from what the table of
// types says of each type (VerdictStates.h) and written by the saved-answer
// replay, so a type added to the table is covered as it comes, and one the
// states cannot be made for fails by its code.
//
// The seed is printed; QUOREND_VERDICT_SEED=<n> runs the same states again,
// QUOREND_VERDICT_STATES=<n> sets the questions made per type.

#include <QMap>
#include <QSet>

#include <iostream>

#include "GradingFixture.h"
#include "VerdictStates.h"
#include "grading/ExamVerdicts.h"
#include "grading/MarkingRules.h"
#include "grading/SavedAnswerFile.h"

using namespace verdictstates;

namespace {

constexpr unsigned kSeed = 20250611;
constexpr unsigned kStatesPerType = 500;

unsigned fromEnvironment(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// What the states of one type came to.
struct Tally {
    int states = 0, answered = 0, right = 0, shares = 0, disagreements = 0;
};

std::string verdict(const Judgement& j) {
    return (j.graded ? (j.correct ? "right" : "wrong") : "not graded") + std::string(", credit ") +
        std::to_string(j.credit.toDouble());
}

std::string answered(std::optional<bool> a) { return a ? (*a ? "answered" : "not answered") : "no icon"; }

class Differential {
public:
    explicit Differential(unsigned seed) : m_seed(seed), m_random(seed) {}

    Random& random() { return m_random; }
    Bank& bank() { return m_bank; }
    const QMap<QString, Tally>& tallies() const { return m_tallies; }

    // Answers every question of `exam` at random, replays the answers and
    // compares the two forms on each.
    void run(QVector<Block>& exam) {
        // The answers are made from the bank as an exam starts: a replay of
        // no answer puts every answer column back to its start.
        for (Block& b : exam) b.lines.clear();
        replay(exam);
        m_bank.readRows();
        QSet<QString> cannot;  // one failure a type
        for (Block& b : exam) {
            QString why;
            b.lines = answerLines(m_random, *b.rules, b.qid, m_bank, &why);
            if (!why.isEmpty() && !cannot.contains(why)) ADD_FAILURE() << why.toStdString();
            cannot.insert(why);
        }
        replay(exam);
        compare(exam);
    }

private:
    void replay(const QVector<Block>& exam) {
        const QByteArray file = savedFile(exam);
        QString error;
        ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString() << " (seed " << m_seed << ")";
    }

    void compare(const QVector<Block>& exam) {
        QVector<QPair<int, QString>> list;
        for (const Block& b : exam) list.append({b.qid, b.rules->code});
        const QHash<int, QuestionAnswers> stored = answers::ofQuestions(list);
        QHash<int, Judgement> graded;
        verdicts::forEachInExam([&](const verdicts::ExamQuestion& q) { graded.insert(q.qid, q.judgement); });

        for (const Block& b : exam) {
            const QString& code = b.rules->code;
            const QuestionAnswers& given = answers::of(stored, b.qid);
            const Judgement rule = marking::judge(code, given);
            const std::optional<bool> icon = marking::isAnswered(code, given);
            const QuestionAnswers alone = answers::ofQuestion(b.qid, code);
            const Judgement ruleAlone = marking::judge(code, alone);
            const std::optional<bool> iconAlone = marking::isAnswered(code, alone);
            const Judgement sql = graded.value(b.qid);

            const bool same = graded.contains(b.qid) && sql.graded == rule.graded && sql.correct == rule.correct &&
                sql.credit == rule.credit;
            const bool sameAlone =
                iconAlone == icon && ruleAlone.correct == rule.correct && ruleAlone.credit == rule.credit;
            Tally& t = m_tallies[code];
            t.disagreements += same && sameAlone ? 0 : 1;
            if ((!same || !sameAlone) && t.disagreements <= 3) {
                ADD_FAILURE() << "type " << code.toStdString() << ", question " << b.qid << " (seed " << m_seed
                              << "): the forms disagree\n"
                              << "  C++ rule, exam read at once: " << verdict(rule) << ", " << answered(icon) << "\n"
                              << "  C++ rule, question read alone: " << verdict(ruleAlone) << ", "
                              << answered(iconAlone) << "\n"
                              << "  SQL verdict: " << (graded.contains(b.qid) ? verdict(sql) : "none") << "\n"
                              << "  saved lines:\n    " << b.lines.join("\n    ").toStdString() << "\n"
                              << "  rows after the replay:\n"
                              << m_bank.describe(*b.rules, b.qid).toStdString();
            }
            ++t.states;
            t.answered += icon.value_or(false) ? 1 : 0;
            t.right += rule.correct ? 1 : 0;
            t.shares += rule.credit != Credit::whole(0) && rule.credit != Credit::whole(1) ? 1 : 0;
        }
    }

    unsigned m_seed;
    Random m_random;
    Bank m_bank;
    QMap<QString, Tally> m_tallies;
};

void print(const QMap<QString, Tally>& tallies) {
    for (auto it = tallies.begin(); it != tallies.end(); ++it) {
        const Tally& t = *it;
        std::cout << "[ states   ] " << it.key().toStdString() << ": " << t.states << ", answered " << t.answered
                  << " / not " << t.states - t.answered << ", right " << t.right << " / wrong " << t.states - t.right
                  << ", shares " << t.shares << ", disagreements " << t.disagreements << "\n";
    }
}

}  // namespace

class VerdictDifferential : public GradingFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The bank's texts are read before the tables are emptied.
        differential.emplace(seed);
        clearTables();
    }

    const unsigned seed = fromEnvironment("QUOREND_VERDICT_SEED", kSeed);
    std::optional<Differential> differential;
};

// Questions of every type with random bank rows, each answered at random.
TEST_F(VerdictDifferential, EveryTypeOnRandomQuestionsAndAnswers) {
    const int perType = int(fromEnvironment("QUOREND_VERDICT_STATES", kStatesPerType));
    std::cout << "[ seed     ] QUOREND_VERDICT_SEED=" << seed << ", " << perType << " questions per type\n";
    RecordProperty("seed", int(seed));
    Differential& d = *differential;

    QVector<Block> exam;
    {
        db::Transaction t(con());
        int qid = 100000;
        for (const TypeRules* rules : typerules::all()) {
            for (int i = 0; i < perType; ++i, ++qid) {
                question(qid, rules->code);
                d.bank().makeQuestion(d.random(), *rules, qid);
                exam.append({qid, rules, {}});
            }
        }
        t.commit();
    }
    d.random().shuffle(exam);
    d.run(exam);
    print(d.tallies());

    // Every type met both sides of its rules, or its states prove nothing.
    for (const TypeRules* rules : typerules::all()) {
        const Tally t = d.tallies().value(rules->code);
        const std::string code = rules->code.toStdString();
        EXPECT_GT(t.answered, 0) << "type " << code << ": no random state was answered (seed " << seed << ")";
        EXPECT_LT(t.answered, t.states) << "type " << code << ": every random state was answered (seed " << seed << ")";
        EXPECT_GT(t.right, 0) << "type " << code << ": no random state was right (seed " << seed << ")";
        EXPECT_LT(t.right, t.states) << "type " << code << ": every random state was right (seed " << seed << ")";
    }
}
