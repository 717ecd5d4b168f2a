/*
 * Scores testlet and simlet sub-questions from their stored option rows, and describes both types
 * to the program's type table. tables() gives the table and column spellings that every routine
 * here reads through. score() is the one rule: scoreStored applies it to a single sub-question and
 * writes the result, and rescoreAll applies it to many questions with a few statements. rulesFor
 * builds a TypeRules whose reader, verdict queries, reset statements and saved-answer lines all
 * refer to those same tables.
 */
#include "grading/SubQuestionRules.h"

#include <QHash>

#include "grading/ChoiceMatch.h"
#include "platform/Db.h"
#include "grading/MarkingRules.h"
#include "grading/TypeRules.h"

namespace subquestions {

// Function-local statics, built on the first call, so each call hands back the same reference. The
// testlet's subColumns "*" relies on column positions (kSubId, kSubText, kSubKind), while the
// simlet names its columns in that order.
const Tables& tables(SubQuestionSet set) {
    static const Tables testlet{
        QStringLiteral("TL"), QStringLiteral("Testlet_ScmQus"), QStringLiteral("Testlet_ScsubQus"),
        QStringLiteral("*"),  QStringLiteral("score"),          QStringLiteral("Testlet_ScAns")};
    static const Tables simlet{QStringLiteral("SML"), QStringLiteral("Simlet_Mqus"), QStringLiteral("Simlet_SubQus"),
                               QStringLiteral("SubQid, SubQname, SQtype"), QStringLiteral("Score"),
                               QStringLiteral("Simlet_Ans")};
    return set == SubQuestionSet::Testlet ? testlet : simlet;
}

// Kinds compare exactly, so "s" or any other kind yields none and callers write nothing. For "S"
// or "M" the result is 1 or 0, as isChoiceCorrect decides on the two sets.
std::optional<int> score(const QString& subType, const QSet<int>& chosen, const QSet<int>& correct) {
    if (subType != u"S" && subType != u"M") return std::nullopt;
    return isChoiceCorrect(chosen, correct) ? 1 : 0;
}

std::optional<int> scoreStored(SubQuestionSet set, int qid, int subQid) {
    std::optional<int> written;
    // A sub-question outside 1 to 4 returns none before any query runs, so nothing is written.
    if (subQid < 1 || subQid > kMaxSubQuestions) return written;
    const Tables& t = tables(set);
    db::Connection& con = gconDb();
    QSet<int> chosen, correct;
    auto options = con.OpenRecordset(
        QStringLiteral("SELECT AnsId, CorrectAns, AnsSel FROM %1 WHERE Qid = ? AND SubQid = ?").arg(t.options),
        {qid, subQid});
    // An option counts as correct only when CorrectAns is exactly 1, and as chosen when AnsSel is
    // anything but 0.
    for (; !options.Eof(); options.MoveNext()) {
        const int answer = options.Fields(0).toInt();
        if (options.Fields(1).toInt() == 1) correct.insert(answer);
        if (options.Fields(2).toInt() != 0) chosen.insert(answer);
    }
    auto subs = con.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE Qid = ? AND SubQid = ?").arg(t.subColumns, t.subs), {qid, subQid});
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE Qid = ? AND SubQid = ?").arg(t.subs, t.score);
    // Every scored row of this sub-question gets the same update, and `written` keeps the last
    // score. If no row has a scored kind, the result stays none.
    for (; !subs.Eof(); subs.MoveNext()) {
        const std::optional<int> s = score(subs.Fields(kSubKind).toString(), chosen, correct);
        if (!s) continue;
        con.Execute(update, {*s, qid, subQid});
        written = s;
    }
    return written;
}

void rescoreAll(SubQuestionSet set, const QVector<int>& qids) {
    // An empty list returns before any query, leaving every score as it was.
    if (qids.isEmpty()) return;
    const Tables& t = tables(set);
    db::Connection& con = gconDb();
    using Place = QPair<int, int>;  // question, sub-question
    QHash<Place, QSet<int>> chosen, correct;
    // A single query reads the options of all the questions, grouped by (question, sub-question).
    // A place with no chosen option has no entry, and value() then yields an empty set.
    con.ForEachRow(QStringLiteral("SELECT Qid, SubQid, AnsId, CorrectAns, AnsSel FROM %1"
                                  " WHERE Qid IN (SELECT value FROM json_each(?))")
                       .arg(t.options),
                   {db::idList(qids)}, [&](const db::Row& row) {
                       const Place place{row.Fields(0).toInt(), row.Fields(1).toInt()};
                       const int answer = row.Fields(2).toInt();
                       if (row.Fields(3).toInt() == 1) correct[place].insert(answer);
                       if (row.Fields(4).toInt() != 0) chosen[place].insert(answer);
                   });
    // One score per sub-question: of rows that share a place, the last read
    // decides, as one update after another would leave it.
    QHash<Place, int> scores;
    QVector<Place> order;
    // The question's id first, then the sub-question row as the panel reads it.
    constexpr int kAfterQid = 1;
    // Sub-questions above 4 are filtered out in SQL. Because Qid is prepended to subColumns,
    // kAfterQid shifts the positions by one.
    con.ForEachRow(QStringLiteral("SELECT Qid, %1 FROM %2 WHERE Qid IN (SELECT value FROM json_each(?))"
                                  " AND SubQid BETWEEN 1 AND ?")
                       .arg(t.subColumns, t.subs),
                   {db::idList(qids), kMaxSubQuestions}, [&](const db::Row& row) {
                       const Place place{row.Fields(0).toInt(), row.Fields(kAfterQid + kSubId).toInt()};
                       const std::optional<int> s = score(row.Fields(kAfterQid + kSubKind).toString(),
                                                          chosen.value(place), correct.value(place));
                       if (!s) return;
                       // `order` keeps the first-seen order of places while `scores` keeps the
                       // last value. For example, two rows of (7, 2) scoring 1 and then 0 leave 0,
                       // written once.
                       if (!scores.contains(place)) order.append(place);
                       scores.insert(place, *s);
                   });
    QVector<QVariant> values;
    values.reserve(order.size() * 3);
    for (const Place& place : order) values << scores.value(place) << place.first << place.second;
    // "%3" is filled with a literal "%1", which ExecuteList fills with the "(?, ?, ?)" row
    // pattern, taking three values per place from `values`.
    con.ExecuteList(QStringLiteral("UPDATE %1 SET %2 = v.column1 FROM (VALUES %3) AS v"
                                   " WHERE %1.Qid = v.column2 AND %1.SubQid = v.column3")
                        .arg(t.subs, t.score, QStringLiteral("%1")),
                    QStringLiteral("(?, ?, ?)"), 3, values);
}

namespace {

// Adapters that fit the plain function-pointer members of TypeRules.
void readTestlets(answers::Answers& out, const QVariant& ids) { answers::readSubQuestions(out, ids, false); }
void readSimlets(answers::Answers& out, const QVariant& ids) { answers::readSubQuestions(out, ids, true); }
void rescoreTestlets(const QVector<int>& qids) { rescoreAll(SubQuestionSet::Testlet, qids); }
void rescoreSimlets(const QVector<int>& qids) { rescoreAll(SubQuestionSet::Simlet, qids); }

// The database hands back the sub-question count and the sum of the scores.
void sharesFromVerdict(QuestionAnswers& out, const QVariant& first, const QVariant& second) {
    // A Null count leaves `size` unset; otherwise the count is bounded, so 6 becomes 4 and -1
    // becomes 0. A Null sum reads as 0.
    if (!first.isNull()) out.subQuestions.size = usableCount(first.toInt());
    out.subQuestions.scoreSum = second.toInt();
}

TypeRules rulesFor(SubQuestionSet set) {
    using savedlabels::Label;
    const bool simlet = set == SubQuestionSet::Simlet;
    const Tables& t = tables(set);
    // The reset statements also turn Null columns to 0, since Null IS NOT 0 holds. The verdict
    // reads the count from the question's first main row by rowid, spelled differently per set,
    // and sums only the nonzero scores of sub-questions 1 to 4.
    return {
        .code = t.code,
        .readAnswers = simlet ? readSimlets : readTestlets,
        .resetStatements = {QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE AnsSel IS NOT 0").arg(t.options),
                            QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NOT 0").arg(t.subs, t.score)},
        .answered = marking::anySubQuestionChosen,
        .judge = marking::subQuestionShare,
        // The count, and the sum of the scores of sub-questions 1 to 4.
        .verdictSql = QStringLiteral("SELECT m.%1 FROM %2 m WHERE m.Qid = e.QId ORDER BY m.rowid LIMIT 1")
                          .arg(simlet ? QStringLiteral("Noofqus") : QStringLiteral("NoofQus"), t.main),
        .verdictSecondSql =
            QStringLiteral("SELECT sum(CASE WHEN u.SubQid BETWEEN 1 AND %1 THEN u.%2 ELSE 0 END) FROM %3 u"
                           " WHERE u.Qid = e.QId AND u.%2 <> 0")
                .arg(kMaxSubQuestions)
                .arg(t.score, t.subs),
        .answersFromVerdict = sharesFromVerdict,
        .savedQueries =
            {{QStringLiteral("SELECT Qid, AnsId, SubQid, AnsSel, rowid FROM %1 WHERE Qid IN %2 ORDER BY Qid, rowid")
                  .arg(t.options, QStringLiteral("%1")),
              {QStringLiteral("ansid:"), simlet ? QStringLiteral("simsubqid:") : QStringLiteral("scsubqid:"),
               QStringLiteral("anssel:")},
              true}},
        .savedColumns = {{Label::AnsSel,
                          t.options,
                          QStringLiteral("AnsSel"),
                          {QStringLiteral("Qid"), QStringLiteral("SubQid"), QStringLiteral("AnsId")},
                          {}}},
        .savedSizeSql = typerules::savedSizeOfRows(t.options, QString::number(3 * typerules::kNumberLineBytes)),
        .subQuestionLabel = simlet ? Label::SimSubQid : Label::ScSubQid,
        .rescore = simlet ? rescoreSimlets : rescoreTestlets,
    };
}

}  // namespace

// Both rule sets are built once, on the first call.
const TypeRules& typeRules(SubQuestionSet set) {
    static const TypeRules testlet = rulesFor(SubQuestionSet::Testlet), simlet = rulesFor(SubQuestionSet::Simlet);
    return set == SubQuestionSet::Simlet ? simlet : testlet;
}

}  // namespace subquestions
