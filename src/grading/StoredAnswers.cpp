#include "grading/StoredAnswers.h"

#include <algorithm>

#include "grading/SubQuestionRules.h"
#include "grading/TypeRules.h"
#include "platform/Db.h"

namespace {

using answers::Answers;

// Runs `sql` over the questions `ids` (a db::idList) and hands each row with
// its question to `f`. In `sql`, "%1" stands for the table `table`, named t,
// joined to the questions: the table's rows of those questions and no others,
// each found through the table's index on its question column (spelled QId,
// Qid or QID; the engine ignores the case). `leading` values are bound before
// the questions.
template <class F>
void eachRow(const QVariant& ids, const char* table, const QString& sql, F f, const db::Params& leading = {}) {
    const QString from = QStringLiteral("json_each(?) AS q CROSS JOIN %1 AS t ON t.QId = q.value")
                             .arg(QLatin1String(table));
    gconDb().ForEachRow(sql.arg(from), leading + db::Params{ids}, [&](const db::Row& r) { f(r.Fields(0).toInt(), r); });
}

bool isSet(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

}  // namespace

namespace answers {

void readChoices(Answers& out, const QVariant& ids) {
    eachRow(ids, "Answers", "SELECT t.QId, t.[Index] FROM %1 WHERE t.CorrectAns = 1",
            [&](int q, const db::Row& r) { out[q].correctOptions.insert(r.Fields(1).toInt()); });
    eachRow(ids, "AnsSelected", "SELECT t.QId, t.Answer FROM %1", [&](int q, const db::Row& r) {
        if (!r.Fields(1).isNull()) out[q].chosenOptions.insert(r.Fields(1).toInt());
    });
}

void readPlaces(Answers& out, const QVariant& ids, const char* table, const char* expected, PlaceRows rows) {
    const QString sql =
        QStringLiteral("SELECT t.QId, t.%1, t.AnsSel%2 FROM %3 ORDER BY t.QId, t.rowid")
            .arg(QLatin1String(expected), rows == PlaceRows::Marked ? QStringLiteral(", t.AnsCor") : QString(),
                 QStringLiteral("%1"));
    eachRow(ids, table, sql, [&](int q, const db::Row& r) {
        QuestionAnswers& a = out[q];
        const QVariant sel = r.Fields(2);
        const bool place = rows == PlaceRows::Every || (rows == PlaceRows::Marked && r.Fields(3).toLongLong() == 1) ||
            (rows == PlaceRows::Expecting && isSet(r.Fields(1)));
        if (place) a.places.append({r.Fields(1), sel});
        a.anyPlaced = a.anyPlaced || isSet(sel);
    });
}

void readBlanks(Answers& out, const QVariant& ids, const char* table, const char* shown) {
    const QString sql =
        QStringLiteral("SELECT t.QID, t.Answer, t.AnsSel FROM %1 WHERE t.%2 = 1 ORDER BY t.QID, t.AnsSrNo, t.rowid")
            .arg(QStringLiteral("%1"), QLatin1String(shown));
    eachRow(ids, table, sql, [&](int q, const db::Row& r) {
        out[q].blanks.append({r.Fields(1).toString(), r.Fields(2)});
    });
}

void readMarkers(Answers& out, const QVariant& ids) {
    eachRow(ids, "HsIconCoord", "SELECT t.QID, t.AnsCor FROM %1 ORDER BY t.QID, t.rowid",
            [&](int q, const db::Row& r) {
                QuestionAnswers& a = out[q];
                if (!a.markerOnTarget) a.markerOnTarget = r.Fields(1);
            });
}

void readTree(Answers& out, const QVariant& ids) {
    const auto hasNull = [](const db::Row& r) { return r.Fields(1).isNull() || r.Fields(2).isNull(); };
    eachRow(ids, "NodeAns", "SELECT t.Qid, t.LinkNodeid, t.AnsId FROM %1 ORDER BY t.Qid, t.rowid",
            [&](int q, const db::Row& r) {
                QuestionAnswers& a = out[q];
                if (hasNull(r)) {
                    a.treeAnswerWithNull = true;
                } else {
                    a.treeAnswers.append({r.Fields(1).toInt(), r.Fields(2).toInt()});
                }
            });
    eachRow(ids, "TvwAnsSelected", "SELECT t.Qid, t.LinkNodeid, t.AnsId FROM %1", [&](int q, const db::Row& r) {
        QuestionAnswers& a = out[q];
        a.anyTreePlaced = true;
        if (!hasNull(r)) a.treePlaced.insert({r.Fields(1).toInt(), r.Fields(2).toInt()});
    });
}

void readSubQuestions(Answers& out, const QVariant& ids, bool simlet) {
    // The testlet's count by its position in the row (after the leading Qid).
    eachRow(ids, simlet ? "Simlet_Mqus" : "Testlet_ScmQus",
            simlet ? "SELECT t.Qid, t.Noofqus FROM %1 ORDER BY t.Qid, t.rowid"
                   : "SELECT t.Qid, t.* FROM %1 ORDER BY t.Qid, t.rowid",
            [&](int q, const db::Row& r) {
                SubQuestionState& st = out[q].subQuestions;
                const int count = simlet ? 1 : 1 + subquestions::kMainCount;
                if (!st.size) st.size = subquestions::usableCount(r.Fields(count).toInt());
            });
    eachRow(ids, simlet ? "Simlet_SubQus" : "Testlet_ScsubQus",
            // Only the sub-questions the panel can show count.
            simlet ? "SELECT t.Qid, sum(CASE WHEN t.SubQid BETWEEN 1 AND ? THEN t.Score ELSE 0 END) FROM %1"
                     " WHERE t.Score <> 0 GROUP BY t.Qid"
                   : "SELECT t.Qid, sum(CASE WHEN t.SubQid BETWEEN 1 AND ? THEN t.score ELSE 0 END) FROM %1"
                     " WHERE t.score <> 0 GROUP BY t.Qid",
            [&](int q, const db::Row& r) { out[q].subQuestions.scoreSum = r.Fields(1).toInt(); },
            {subquestions::kMaxSubQuestions});
    eachRow(ids, simlet ? "Simlet_Ans" : "Testlet_ScAns", "SELECT DISTINCT t.Qid FROM %1 WHERE t.AnsSel <> 0",
            [&](int q, const db::Row&) { out[q].subQuestions.anyChosen = true; });
}

void readCommands(Answers& out, const QVariant& ids) {
    // Rows whose command is "NA" are no expected command.
    eachRow(ids, "Simulator_commands",
            "SELECT t.QId, sum(CASE WHEN t.Command <> ? THEN 1 ELSE 0 END),"
            " sum(CASE WHEN t.Command <> ? AND t.CmdTyped = 1 THEN 1 ELSE 0 END),"
            " max(CASE WHEN t.CmdTyped = 1 THEN 1 ELSE 0 END)"
            " FROM %1 GROUP BY t.QId",
            [&](int q, const db::Row& r) {
                QuestionAnswers& a = out[q];
                a.commandsExpected = r.Fields(1).toInt();
                a.commandsTyped = r.Fields(2).toInt();
                a.anyCommandTyped = r.Fields(3).toInt() != 0;
            },
            {QStringLiteral("NA"), QStringLiteral("NA")});
}

QuestionAnswers ofQuestion(int qid, const QString& type) {
    Answers out;
    if (const TypeRules* rules = typerules::find(type)) rules->readAnswers(out, db::idList({qid}));
    return out.value(qid);
}

QHash<int, QuestionAnswers> ofQuestions(const QVector<QPair<int, QString>>& questions) {
    // The questions by the reader of their type: "M" reads as "S" does, and
    // each table is asked about its own questions only.
    QVector<QPair<Reader, QVector<int>>> byReader;  // a few readers: found by a look along
    QHash<QString, QVector<int>*> idsOf;            // each code's list, looked up once a code
    QSet<int> seen;                                 // a question listed twice is read once
    for (const auto& [qid, type] : questions) {
        if (seen.contains(qid)) continue;
        seen.insert(qid);
        auto found = idsOf.find(type);
        if (found == idsOf.end()) {
            QVector<int>* ids = nullptr;
            if (const TypeRules* rules = typerules::find(type)) {
                auto reader = std::find_if(byReader.begin(), byReader.end(),
                                           [&](const auto& r) { return r.first == rules->readAnswers; });
                if (reader == byReader.end()) {
                    byReader.reserve(typerules::all().size());  // no reallocation: the lists are pointed to
                    reader = byReader.insert(byReader.end(), {rules->readAnswers, {}});
                }
                ids = &reader->second;
            }
            found = idsOf.insert(type, ids);
        }
        if (*found) (*found)->append(qid);
    }
    Answers out;
    out.reserve(questions.size());
    for (const auto& [read, ids] : byReader) read(out, db::idList(ids));
    return out;
}

const QuestionAnswers& of(const QHash<int, QuestionAnswers>& exam, int qid) {
    static const QuestionAnswers none;
    const auto it = exam.constFind(qid);
    return it != exam.constEnd() ? *it : none;
}

void resetAnswerState() {
    // Only the rows that hold an answer are written: the bank's tables are
    // read through, but a new exam does not rewrite every row of them. A
    // statement that types share runs once.
    QStringList statements;
    for (const TypeRules* rules : typerules::all())
        for (const QString& sql : rules->resetStatements)
            if (!statements.contains(sql)) statements << sql;
    db::Connection& con = gconDb();
    db::Transaction t(con);
    for (const QString& sql : statements) con.Execute(sql);
    t.commit();
}

}  // namespace answers
