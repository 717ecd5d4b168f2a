#include "grading/StoredAnswers.h"

#include "grading/SubQuestionRules.h"
#include "platform/Db.h"

namespace {

using Answers = QHash<int, QuestionAnswers>;

// Runs `sql` over the questions `ids` (a db::idList) and hands each row with
// its question to `f`. In `sql`, "%1" stands for the table `table`, named t,
// joined to the questions: the table's rows of those questions and no others,
// each found through the table's index on its question column (spelled QId,
// Qid or QID; the engine ignores the case). `leading` values are bound before
// the questions.
template <class F>
void eachRow(const QVariant& ids, const char* table, const char* sql, F f, const db::Params& leading = {}) {
    const QString from = QStringLiteral("json_each(?) AS q CROSS JOIN %1 AS t ON t.QId = q.value")
                             .arg(QLatin1String(table));
    gconDb().ForEachRow(QString::fromLatin1(sql).arg(from), leading + db::Params{ids},
                        [&](const db::Row& r) { f(r.Fields(0).toInt(), r); });
}

bool isSet(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

void readChoices(Answers& out, const QVariant& ids) {
    eachRow(ids, "Answers", "SELECT t.QId, t.[Index] FROM %1 WHERE t.CorrectAns = 1",
            [&](int q, const db::Row& r) { out[q].correctOptions.insert(r.Fields(1).toInt()); });
    eachRow(ids, "AnsSelected", "SELECT t.QId, t.Answer FROM %1", [&](int q, const db::Row& r) {
        if (!r.Fields(1).isNull()) out[q].chosenOptions.insert(r.Fields(1).toInt());
    });
}

void readMatches(Answers& out, const QVariant& ids) {
    eachRow(ids, "DragNDrop",
            "SELECT t.QId, t.[Index], t.AnsSrNo, t.AnsCor, t.AnsSel FROM %1 ORDER BY t.QId, t.rowid",
            [&](int q, const db::Row& r) {
                QuestionAnswers& a = out[q];
                const QVariant sel = r.Fields(4);
                a.matchByIndex.append({r.Fields(1), sel});
                if (r.Fields(3).toLongLong() == 1) a.matchMarked.append({r.Fields(2), sel});
                a.matchPlaced = a.matchPlaced || isSet(sel);
            });
}

// Drop slots of "DT" (dragdroptype) or "DT1" (DragDropType1).
void readSlots(Answers& out, const QVariant& ids, bool picture) {
    eachRow(ids, picture ? "DragDropType1" : "dragdroptype",
            "SELECT t.QID, t.Dispcoranssrno, t.AnsSel FROM %1 ORDER BY t.QID, t.rowid",
            [&](int q, const db::Row& r) {
                QuestionAnswers& a = out[q];
                const QVariant sel = r.Fields(2);
                if (isSet(r.Fields(1))) (picture ? a.pictureSlots : a.textSlots).append({r.Fields(1), sel});
                (picture ? a.picturePlaced : a.textPlaced) |= isSet(sel);
            });
}

// The visible blanks of "F1" (FillNBlankType1) or "F2" (FillNBlankType2).
void readBlanks(Answers& out, const QVariant& ids, bool picture) {
    const char* sql = picture
        ? "SELECT t.QID, t.Answer, t.AnsSel FROM %1 WHERE t.CtlVisible = 1 ORDER BY t.QID, t.AnsSrNo, t.rowid"
        : "SELECT t.QID, t.Answer, t.AnsSel FROM %1 WHERE t.AnsCtlVisible = 1 ORDER BY t.QID, t.AnsSrNo, t.rowid";
    eachRow(ids, picture ? "FillNBlankType2" : "FillNBlankType1", sql, [&](int q, const db::Row& r) {
        QuestionAnswers& a = out[q];
        (picture ? a.pictureBlanks : a.textBlanks).append({r.Fields(1).toString(), r.Fields(2)});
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
    eachRow(ids, "NodeAns", "SELECT t.Qid, t.LinkNodeid, t.AnsId FROM %1 ORDER BY t.Qid, t.rowid",
            [&](int q, const db::Row& r) {
                out[q].treeAnswers.append({r.Fields(1).toInt(), r.Fields(2).toInt()});
            });
    eachRow(ids, "TvwAnsSelected", "SELECT t.Qid, t.LinkNodeid, t.AnsId FROM %1", [&](int q, const db::Row& r) {
        out[q].treePlaced.insert({r.Fields(1).toInt(), r.Fields(2).toInt()});
    });
}

void readSubQuestions(Answers& out, const QVariant& ids, bool simlet) {
    const auto part = [&](QuestionAnswers& a) -> SubQuestionState& { return simlet ? a.simlet : a.testlet; };
    // The testlet's count by its position in the row (after the leading Qid).
    eachRow(ids, simlet ? "Simlet_Mqus" : "Testlet_ScmQus",
            simlet ? "SELECT t.Qid, t.Noofqus FROM %1 ORDER BY t.Qid, t.rowid"
                   : "SELECT t.Qid, t.* FROM %1 ORDER BY t.Qid, t.rowid",
            [&](int q, const db::Row& r) {
                SubQuestionState& st = part(out[q]);
                const int count = simlet ? 1 : 1 + subquestions::kMainCount;
                if (!st.size) st.size = subquestions::usableCount(r.Fields(count).toInt());
            });
    eachRow(ids, simlet ? "Simlet_SubQus" : "Testlet_ScsubQus",
            // Only the sub-questions the panel can show count.
            simlet ? "SELECT t.Qid, sum(CASE WHEN t.SubQid BETWEEN 1 AND ? THEN t.Score ELSE 0 END) FROM %1"
                     " WHERE t.Score <> 0 GROUP BY t.Qid"
                   : "SELECT t.Qid, sum(CASE WHEN t.SubQid BETWEEN 1 AND ? THEN t.score ELSE 0 END) FROM %1"
                     " WHERE t.score <> 0 GROUP BY t.Qid",
            [&](int q, const db::Row& r) { part(out[q]).scoreSum = r.Fields(1).toInt(); },
            {subquestions::kMaxSubQuestions});
    eachRow(ids, simlet ? "Simlet_Ans" : "Testlet_ScAns", "SELECT DISTINCT t.Qid FROM %1 WHERE t.AnsSel <> 0",
            [&](int q, const db::Row&) { part(out[q]).anyChosen = true; });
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

// Reads the tables of one type code for the questions `ids`; false for a code
// without stored answers.
bool readType(Answers& out, const QVariant& ids, const QString& type) {
    if (type == u"S" || type == u"M") readChoices(out, ids);
    else if (type == u"D" || type == u"DT2") readMatches(out, ids);
    else if (type == u"DT") readSlots(out, ids, false);
    else if (type == u"DT1") readSlots(out, ids, true);
    else if (type == u"F1") readBlanks(out, ids, false);
    else if (type == u"F2") readBlanks(out, ids, true);
    else if (type == u"HS") readMarkers(out, ids);
    else if (type == u"TW") readTree(out, ids);
    else if (type == u"TL") readSubQuestions(out, ids, false);
    else if (type == u"SML") readSubQuestions(out, ids, true);
    else if (type == u"SIM") readCommands(out, ids);
    else return false;
    return true;
}

}  // namespace

namespace answers {

QuestionAnswers ofQuestion(int qid, const QString& type) {
    Answers out;
    readType(out, db::idList({qid}), type);
    return out.value(qid);
}

QHash<int, QuestionAnswers> ofQuestions(const QVector<QPair<int, QString>>& questions) {
    // The questions by the tables their type reads: "M" reads those of "S",
    // "DT2" those of "D". Each table is asked about its own questions only.
    QHash<QString, QVector<int>> byTables;
    QSet<int> seen;  // a question listed twice is read once
    for (const auto& [qid, type] : questions) {
        if (seen.contains(qid)) continue;
        seen.insert(qid);
        const QString tables = type == u"M" ? QStringLiteral("S") : type == u"DT2" ? QStringLiteral("D") : type;
        byTables[tables].append(qid);
    }
    Answers out;
    out.reserve(questions.size());
    for (auto it = byTables.constBegin(); it != byTables.constEnd(); ++it) readType(out, db::idList(*it), it.key());
    return out;
}

const QuestionAnswers& of(const QHash<int, QuestionAnswers>& exam, int qid) {
    static const QuestionAnswers none;
    const auto it = exam.constFind(qid);
    return it != exam.constEnd() ? *it : none;
}

void resetAnswerState() {
    // Only the rows that hold an answer are written: the bank's tables are
    // read through, but a new exam does not rewrite every row of them.
    static const char* const statements[] = {
        "DELETE FROM AnsSelected",
        "UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0 WHERE AnsRand IS NOT 0 OR AnsSel IS NOT 0",
        "UPDATE Simulator_commands SET CmdTyped = 0 WHERE CmdTyped IS NOT 0",
        "UPDATE dragdroptype SET AnsRnd = 0, AnsSel = 0 WHERE AnsRnd IS NOT 0 OR AnsSel IS NOT 0",
        "UPDATE DragDropType1 SET AnsRnd = 0, AnsSel = 0 WHERE AnsRnd IS NOT 0 OR AnsSel IS NOT 0",
        "UPDATE FillNBlankType1 SET AnsSel = NULL WHERE AnsSel IS NOT NULL",
        "UPDATE FillNBlankType2 SET AnsSel = NULL WHERE AnsSel IS NOT NULL",
        "DELETE FROM HsIconCoord",
        "DELETE FROM TvwAnsSelected",
        "UPDATE Testlet_ScAns SET AnsSel = 0 WHERE AnsSel IS NOT 0",
        "UPDATE Testlet_ScsubQus SET score = 0 WHERE score IS NOT 0",
        "UPDATE Simlet_Ans SET AnsSel = 0 WHERE AnsSel IS NOT 0",
        "UPDATE Simlet_SubQus SET Score = 0 WHERE Score IS NOT 0",
    };
    db::Connection& con = gconDb();
    db::Transaction t(con);
    for (const char* sql : statements) con.Execute(QString::fromLatin1(sql));
    t.commit();
}

}  // namespace answers
