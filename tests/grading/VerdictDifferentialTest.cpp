// The forms of every type's verdict, held together over random states: the
// C++ rule over the stored answers as the question list reads them
// (answers::ofQuestions, marking::isAnswered and marking::judge) and the
// grader's one statement over the same rows (verdicts::forEachInExam) must
// give every question the same verdict and credit. Whether it counts as
// answered has no SQL form: the list's reading of the whole exam and the
// reading of the one question (a single question's re-marking) must agree
// on it, and on the verdict.
//
// And what each part makes of the verdict: the Incorrect flags that the
// question list, the grader, a single question's re-marking and the exam
// window's saves write are the verdict's, whatever the flag held before;
// what the reopening judges anew of a stored answer (a marker on or off its
// target, a sub-question's score) is what the exam window's save judges of
// it; and an exam saved, reopened and saved again writes the same lines, also
// of the questions left when the bank has lost some of the others since.
//
// The states are made from what the table of types says of each type
// (VerdictStates.h) and written by the saved-answer replay, so a type added
// to the table is covered as it comes, and one the states cannot be made for
// fails by its code.
//
// The seed is printed; QUOREND_VERDICT_SEED=<n> runs the same states again,
// QUOREND_VERDICT_STATES=<n> sets the questions made per type.

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <iostream>

#include "GradingFixture.h"
#include "VerdictStates.h"
#include "exam/ChoiceRules.h"
#include "grading/ExamVerdicts.h"
#include "grading/Grader.h"
#include "grading/MarkingRules.h"
#include "grading/ReviewMarks.h"
#include "grading/SavedAnswerFile.h"
#include "grading/SubQuestionRules.h"
#include "questions/MatchingRules.h"
#include "simulation/SimRules.h"

using namespace verdictstates;

namespace {

constexpr unsigned kSeed = 20250611;
constexpr unsigned kStatesPerType = 500;

// What the states of one type came to.
struct Tally {
    int states = 0, answered = 0, right = 0, shares = 0, disagreements = 0;
};

std::string verdict(const Judgement& j) {
    return (j.graded ? (j.correct ? "right" : "wrong") : "not graded") + std::string(", credit ") +
        std::to_string(j.credit.toDouble());
}

std::string answered(std::optional<bool> a) { return a ? (*a ? "answered" : "not answered") : "no icon"; }

std::string flagText(const QVariant& flag) { return flag.isNull() ? "Null" : flag.toString().toStdString(); }

// The exam window's saves that judge an answer as the candidate leaves its
// question, each done again over the answer stored: the choice types' save,
// the matching question's and the sub-question panel's (each sub-question
// scored, then the question re-marked) and the simulation window's Save and
// Close. The other types' saves judge nothing.
std::function<void(int qid)> liveSave(const TypeRules& rules) {
    const QString& code = rules.code;
    for (const ChoiceKind kind : {ChoiceKind::Single, ChoiceKind::Multiple})
        if (&rules == &choice::typeRules(kind))
            return [kind](int qid) { saveChoice(qid, kind, storedChoices(qid).values()); };
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        if (&rules != &subquestions::typeRules(set)) continue;
        return [set, code](int qid) {
            const subquestions::Tables& t = subquestions::tables(set);
            for (auto rs = gconDb().OpenRecordset(
                     QStringLiteral("SELECT DISTINCT SubQid FROM %1 WHERE Qid = ? AND SubQid IS NOT NULL").arg(t.subs),
                     {qid});
                 !rs.Eof(); rs.MoveNext())
                subquestions::scoreStored(set, qid, rs.Fields(0).toInt());
            marking::remark(qid, code);
        };
    }
    if (&rules == &matching::typeRules()) return [code](int qid) { marking::remark(qid, code); };
    if (&rules == &simanswers::typeRules()) return simanswers::setIncorrect;
    return {};
}

class Differential {
public:
    explicit Differential(unsigned seed) : m_seed(seed), m_random(seed) {}

    Random& random() { return m_random; }
    Bank& bank() { return m_bank; }
    const QMap<QString, Tally>& tallies() const { return m_tallies; }
    int markers() const { return m_markers; }
    int markersTurnedByASwap() const { return m_turnedBySwap; }
    int refusedQuestions() const { return m_refused; }

    // Answers every question of `exam` at random, replays the answers and
    // holds the forms of each verdict, and what each part makes of it, to
    // one another.
    void run(QVector<Block>& exam) {
        // The answers are made from the bank as an exam starts: a replay of
        // no answer puts every answer column back to its start.
        for (Block& b : exam) b.lines.clear();
        replay(savedFile(exam));
        m_bank.readRows();
        QSet<QString> cannot;  // one failure a type
        for (Block& b : exam) {
            QString why;
            b.lines = answerLines(m_random, *b.rules, b.qid, m_bank, &why);
            if (!why.isEmpty() && !cannot.contains(why)) ADD_FAILURE() << why.toStdString();
            cannot.insert(why);
        }
        replay(savedFile(exam));
        compare(exam);
        holdTheMarkers(exam);
        holdTheFlags(exam);
        holdTheReopenedResult(exam);
    }

private:
    void replay(const QByteArray& file) {
        QString error;
        ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString() << " (seed " << m_seed << ")";
    }

    // A disagreement on question `b`: the first three of a type are told in
    // full.
    void disagree(const Block& b, const std::string& what) {
        if (++m_tallies[b.rules->code].disagreements > 3) return;
        ADD_FAILURE() << "type " << b.rules->code.toStdString() << ", question " << b.qid << " (seed " << m_seed
                      << "): " << what << "\n"
                      << "  saved lines:\n    " << b.lines.join("\n    ").toStdString() << "\n"
                      << "  rows now:\n"
                      << m_bank.describe(*b.rules, b.qid).toStdString();
    }

    static QHash<int, Judgement> gradedInDatabase() {
        QHash<int, Judgement> graded;
        verdicts::forEachInExam([&](const verdicts::ExamQuestion& q) { graded.insert(q.qid, q.judgement); });
        return graded;
    }

    static bool same(const Judgement& a, const Judgement& b) {
        return a.graded == b.graded && a.correct == b.correct && a.credit == b.credit;
    }

    void compare(const QVector<Block>& exam) {
        QVector<QPair<int, QString>> list;
        for (const Block& b : exam) list.append({b.qid, b.rules->code});
        const QHash<int, QuestionAnswers> stored = answers::ofQuestions(list);
        const QHash<int, Judgement> graded = gradedInDatabase();

        for (const Block& b : exam) {
            const QString& code = b.rules->code;
            const QuestionAnswers& given = answers::of(stored, b.qid);
            const Judgement rule = marking::judge(code, given);
            const std::optional<bool> icon = marking::isAnswered(code, given);
            const QuestionAnswers alone = answers::ofQuestion(b.qid, code);
            const Judgement ruleAlone = marking::judge(code, alone);
            const std::optional<bool> iconAlone = marking::isAnswered(code, alone);
            const Judgement sql = graded.value(b.qid);
            m_verdicts.insert(b.qid, rule);
            m_icons.insert(b.qid, icon);

            const bool agree = graded.contains(b.qid) && same(sql, rule);
            const bool agreeAlone =
                iconAlone == icon && ruleAlone.correct == rule.correct && ruleAlone.credit == rule.credit;
            if (!agree || !agreeAlone)
                disagree(b,
                         "the forms disagree\n  C++ rule, exam read at once: " + verdict(rule) + ", " + answered(icon) +
                             "\n  C++ rule, question read alone: " + verdict(ruleAlone) + ", " + answered(iconAlone) +
                             "\n  SQL verdict: " + (graded.contains(b.qid) ? verdict(sql) : "none"));
            Tally& t = m_tallies[code];
            ++t.states;
            t.answered += icon.value_or(false) ? 1 : 0;
            t.right += rule.correct ? 1 : 0;
            t.shares += rule.credit != Credit::whole(0) && rule.credit != Credit::whole(1) ? 1 : 0;
        }
    }

    // Each marker the replay placed is judged on or off its target as the
    // exam window's save judges the marker the candidate places
    // (hotspot::saveMarker by marking::isMarkerOnTarget), whose left and top
    // are not to be taken for each other.
    void holdTheMarkers(const QVector<Block>& exam) {
        QHash<int, const Block*> byQuestion;
        for (const Block& b : exam) byQuestion.insert(b.qid, &b);
        QVector<marking::PlacedMarker> placed, swapped;
        QVector<QVariant> stored;
        gconDb().ForEachRow(QStringLiteral("SELECT QID, CtlLeft, CtlTop, AnsCor FROM HsIconCoord ORDER BY rowid"), {},
                            [&](const db::Row& r) {
                                const int qid = r.Fields(0).toInt();
                                const double left = r.Fields(1).toDouble(), top = r.Fields(2).toDouble();
                                placed.append({qid, left, top});
                                swapped.append({qid, top, left});
                                stored << r.Fields(3);
                            });
        const QVector<bool> onTarget = marking::areMarkersOnTarget(placed);
        const QVector<bool> swappedOn = marking::areMarkersOnTarget(swapped);
        m_markers += int(placed.size());
        for (qsizetype m = 0; m < placed.size(); ++m) {
            m_turnedBySwap += onTarget[m] != swappedOn[m] ? 1 : 0;
            const Block* b = byQuestion.value(placed[m].qid);
            if (!b) continue;
            if (stored[m].isNull() || (stored[m].toInt() != 0) != onTarget[m])
                disagree(*b,
                         "the reopening judged the marker at left " + std::to_string(placed[m].left) + ", top " +
                             std::to_string(placed[m].top) + " " + (onTarget[m] ? "off" : "on") +
                             " its target (AnsCor " + flagText(stored[m]) + "), the exam window's save " +
                             (onTarget[m] ? "on" : "off") + " it");
        }
    }

    // Random Incorrect flags, 0, 1 or Null, so that every flag a part writes
    // and every flag it should write and leaves shows.
    void scrambleFlags(const QVector<Block>& exam) {
        db::Transaction t(gconDb());
        for (const Block& b : exam) {
            const int flag = m_random.below(3);
            gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"),
                             {flag == 2 ? QVariant() : QVariant(flag), b.qid});
        }
        t.commit();
    }

    // The flags written by `who` are the verdicts' (of the questions `only`
    // holds, all when it is null).
    void checkFlags(const QVector<Block>& exam, const std::string& who, const QSet<int>* only = nullptr) {
        QHash<int, QVariant> flags;
        gconDb().ForEachRow(QStringLiteral("SELECT QId, Incorrect FROM QuestIds"), {},
                            [&](const db::Row& r) { flags.insert(r.Fields(0).toInt(), r.Fields(1)); });
        for (const Block& b : exam) {
            if (only && !only->contains(b.qid)) continue;
            const QVariant flag = flags.value(b.qid);
            const Judgement& v = m_verdicts.value(b.qid);
            if (flag.isNull() || (flag.toInt() != 0) == v.correct)
                disagree(b, who + " left the Incorrect flag " + flagText(flag) + " on an answer " + verdict(v));
        }
    }

    void holdTheFlags(const QVector<Block>& exam) {
        scrambleFlags(exam);
        QHash<int, std::optional<bool>> listed;
        for (const ReviewListRow& row : marking::markReviewList(true)) listed.insert(row.qid, row.answered);
        for (const Block& b : exam)
            if (!listed.contains(b.qid) || listed.value(b.qid) != m_icons.value(b.qid))
                disagree(b,
                         "the question list shows " +
                             (listed.contains(b.qid) ? answered(listed.value(b.qid)) : "no row") + ", the rule " +
                             answered(m_icons.value(b.qid)));
        checkFlags(exam, "the question list");

        scrambleFlags(exam);
        grading::gradeExam();
        checkFlags(exam, "the grader");

        scrambleFlags(exam);
        {
            db::Transaction t(gconDb());
            for (const Block& b : exam) marking::remark(b.qid, b.rules->code);
            t.commit();
        }
        checkFlags(exam, "a single question's re-marking");

        // The saves leave every verdict as it was: what they judge anew (a
        // sub-question's score) they judge as the replay did.
        scrambleFlags(exam);
        QSet<int> saved;
        {
            db::Transaction t(gconDb());
            for (const Block& b : exam) {
                if (const auto save = liveSave(*b.rules)) {
                    save(b.qid);
                    saved.insert(b.qid);
                }
            }
            t.commit();
        }
        checkFlags(exam, "the exam window's save", &saved);
        const QHash<int, Judgement> after = gradedInDatabase();
        for (const Block& b : exam)
            if (saved.contains(b.qid) && !same(after.value(b.qid), m_verdicts.value(b.qid)))
                disagree(b,
                         "after the exam window's save the answer is " + verdict(after.value(b.qid)) +
                             ", after the reopening " + verdict(m_verdicts.value(b.qid)));
    }

    // Each question's lines in a saved-answer file, by question.
    static QHash<int, QByteArray> blocks(const QByteArray& file) {
        QHash<int, QByteArray> out;
        int qid = 0;
        for (const QByteArray& line : file.split('\n')) {
            if (line.startsWith("qid : ")) qid = line.mid(6).trimmed().toInt();
            if (!line.isEmpty()) out[qid] += line + '\n';
        }
        return out;
    }

    // The questions with a row whose saved lines cannot find it alone: a row
    // with a Null key, or keys another row has too. The bank holds none
    // (BankContentTest.EverySavedLineGoesBackToOneRow); the states made here
    // do, for the verdicts' sake.
    static QSet<int> rowsNotFoundAlone() {
        QSet<int> out;
        for (const TypeRules* rules : typerules::all()) {
            for (const SavedColumn& c : rules->savedColumns) {
                const QString shown =
                    c.shownOnly.isEmpty() ? QStringLiteral("1") : QStringLiteral("%1 = 1").arg(c.shownOnly);
                gconDb().ForEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND (%4 IS NULL)"
                                                   " UNION SELECT %1 FROM %2 WHERE %3 GROUP BY %5 HAVING count(*) > 1")
                                        .arg(c.keys.first(), c.table, shown,
                                             c.keys.join(QStringLiteral(" IS NULL OR ")), c.keys.join(u',')),
                                    {}, [&](const db::Row& r) { out.insert(r.Fields(0).toInt()); });
            }
        }
        return out;
    }

    // The exam saved, reopened and saved again writes the file it was
    // reopened from: whatever the reopening put back, and judged anew, is
    // what was saved. An exam with an answer that would not come back (in a
    // row its saved lines do not find alone, and only there) is refused
    // whole: such a question is taken out of the exam until it is written.
    void holdTheReopenedResult(QVector<Block> exam) {
        const QSet<int> notAlone = rowsNotFoundAlone();
        static const QRegularExpression refusedQuestion(QStringLiteral("^question (\\d+): "));
        QString refused;
        QByteArray saved;
        while ((saved = savedanswers::compose(&refused)).isNull()) {
            const QRegularExpressionMatch m = refusedQuestion.match(refused);
            ASSERT_TRUE(m.hasMatch()) << refused.toStdString() << " (seed " << m_seed << ")";
            const int qid = m.captured(1).toInt();
            ASSERT_TRUE(notAlone.contains(qid))
                << "the writer refused a question whose rows its lines find: " << refused.toStdString() << " (seed "
                << m_seed << ")";
            gconDb().Execute(QStringLiteral("DELETE FROM QuestIds WHERE QId = ?"), {qid});
            exam.removeIf([qid](const Block& b) { return b.qid == qid; });
            ++m_refused;
        }
        replay(saved);
        const QByteArray again = savedanswers::compose(&refused);
        ASSERT_FALSE(again.isEmpty()) << refused.toStdString() << " (seed " << m_seed << ")";
        const QHash<int, QByteArray> before = blocks(saved), after = blocks(again);
        for (const Block& b : exam)
            if (after.value(b.qid) != before.value(b.qid))
                disagree(b,
                         "saved, reopened and saved again its lines are\n" + after.value(b.qid).toStdString() +
                             "  where they were\n" + before.value(b.qid).toStdString());
        holdTheResultUnderAChangedBank(exam, saved);
    }

    // Reopened under a bank that no longer has some of the exam's questions,
    // or has them with another type, the file leaves their blocks out and
    // the others come back as saved: saved again, they write the same lines,
    // and the questions left out write none. The bank is put back after.
    void holdTheResultUnderAChangedBank(const QVector<Block>& exam, const QByteArray& saved) {
        db::Transaction changedBank(gconDb());  // never committed
        QVector<int> gone, retyped;
        for (const Block& b : exam) {
            const int pick = m_random.below(6);
            if (pick == 0) gone << b.qid;
            if (pick == 1) {
                retyped << b.qid;
                gconDb().Execute(QStringLiteral("UPDATE Questions SET QType = ? WHERE QId = ?"),
                                 {b.rules->code == u"S" ? QStringLiteral("M") : QStringLiteral("S"), b.qid});
            }
        }
        gconDb().Execute(QStringLiteral("DELETE FROM Questions WHERE QId IN (SELECT value FROM json_each(?))"),
                         {db::idList(gone)});
        QString why;
        savedanswers::BankGaps gaps;
        ASSERT_TRUE(savedanswers::replay(saved, &why, &gaps)) << why.toStdString() << " (seed " << m_seed << ")";
        EXPECT_EQ(gaps.questions, exam.size()) << "seed " << m_seed;
        EXPECT_EQ(gaps.missing, gone.size()) << "seed " << m_seed;
        EXPECT_EQ(gaps.retyped, retyped.size()) << "seed " << m_seed;
        const QByteArray again = savedanswers::compose(&why);
        ASSERT_FALSE(again.isEmpty()) << why.toStdString() << " (seed " << m_seed << ")";
        const QSet<int> leftOut(gone.begin(), gone.end()), otherType(retyped.begin(), retyped.end());
        const QHash<int, QByteArray> before = blocks(saved), after = blocks(again);
        for (const Block& b : exam) {
            const bool left = leftOut.contains(b.qid) || otherType.contains(b.qid);
            if (left ? after.contains(b.qid) : after.value(b.qid) != before.value(b.qid))
                disagree(b,
                         std::string(left ? "left out" : "kept") +
                             " under a changed bank, saved again its lines are\n" + after.value(b.qid).toStdString() +
                             "  where they were\n" + before.value(b.qid).toStdString());
        }
    }

    unsigned m_seed;
    Random m_random;
    Bank m_bank;
    QMap<QString, Tally> m_tallies;
    QHash<int, Judgement> m_verdicts;  // the rule's, which the grader's statement agrees with
    QHash<int, std::optional<bool>> m_icons;
    int m_markers = 0;
    int m_turnedBySwap = 0;
    int m_refused =
        0;  // questions the writer refused, taken out of the saved exam  // markers whose left and top swapped would be judged otherwise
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
        category(1, "Routing");  // the question list leaves out a question without its category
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
    std::cout << "[ saved    ] " << d.refusedQuestions()
              << " questions refused by the writer (an answer their lines would not find again)\n";

    // Every type met both sides of its rules, or its states prove nothing.
    for (const TypeRules* rules : typerules::all()) {
        const Tally t = d.tallies().value(rules->code);
        const std::string code = rules->code.toStdString();
        EXPECT_GT(t.answered, 0) << "type " << code << ": no random state was answered (seed " << seed << ")";
        EXPECT_LT(t.answered, t.states) << "type " << code << ": every random state was answered (seed " << seed << ")";
        EXPECT_GT(t.right, 0) << "type " << code << ": no random state was right (seed " << seed << ")";
        EXPECT_LT(t.right, t.states) << "type " << code << ": every random state was right (seed " << seed << ")";
    }
    // Markers whose left and top are not to be taken for each other.
    if (d.markers() > 0) {
        EXPECT_GT(d.markersTurnedByASwap(), 0)
            << "no marker of " << d.markers() << " lies on its target otherwise than with its left and top swapped";
    }
}
