#include "grading/StoredAnswers.h"

#include "platform/Db.h"

namespace {

// Which questions a read covers: a WHERE condition on the table's question
// column (spelled QId, Qid or QID; the engine ignores the case) and its values.
struct Scope {
    QString condition;
    db::Params params;
};

Scope oneQuestion(int qid) { return {QStringLiteral("QId = ?"), {qid}}; }

// Questions in blocks of a fixed size, each block an IN list. The last block
// repeats its last question up to the size (IN ignores repeats), so that every
// block runs one and the same statement.
constexpr int kBlock = 64;

QVector<Scope> blocksOf(const QVector<int>& qids) {
    static const QString condition =
        QStringLiteral("QId IN (%1)").arg(QStringList(kBlock, QStringLiteral("?")).join(QStringLiteral(", ")));
    QVector<Scope> out;
    for (qsizetype at = 0; at < qids.size(); at += kBlock) {
        Scope s{condition, {}};
        s.params.reserve(kBlock);
        for (qsizetype i = at; i < at + kBlock; ++i) s.params << qids[qMin(i, qids.size() - 1)];
        out << s;
    }
    return out;
}

using Answers = QHash<int, QuestionAnswers>;

// Runs `sql` (its "%1" replaced by the scope's condition, `leading` bound
// before the scope's values) and hands each row with its question to `f`.
template <class F>
void eachRow(const char* sql, const Scope& scope, F f, const db::Params& leading = {}) {
    auto rs = gconDb().OpenRecordset(QString::fromLatin1(sql).arg(scope.condition), leading + scope.params);
    for (; !rs.Eof(); rs.MoveNext()) f(rs.Fields(0).toInt(), rs);
}

bool isSet(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

void readChoices(Answers& out, const Scope& s) {
    eachRow("SELECT QId, [Index] FROM Answers WHERE CorrectAns = 1 AND %1", s,
            [&](int q, const db::Recordset& r) { out[q].correctOptions.insert(r.Fields(1).toInt()); });
    eachRow("SELECT QId, Answer FROM AnsSelected WHERE %1", s, [&](int q, const db::Recordset& r) {
        if (!r.Fields(1).isNull()) out[q].chosenOptions.insert(r.Fields(1).toInt());
    });
}

void readMatches(Answers& out, const Scope& s) {
    eachRow("SELECT QId, [Index], AnsSrNo, AnsCor, AnsSel FROM DragNDrop WHERE %1 ORDER BY QId, rowid", s,
            [&](int q, const db::Recordset& r) {
                QuestionAnswers& a = out[q];
                const QVariant sel = r.Fields(4);
                a.matchByIndex.append({r.Fields(1), sel});
                if (r.Fields(3).toLongLong() == 1) a.matchMarked.append({r.Fields(2), sel});
                a.matchPlaced = a.matchPlaced || isSet(sel);
            });
}

// Drop slots of "DT" (dragdroptype) or "DT1" (DragDropType1).
void readSlots(Answers& out, const Scope& s, bool picture) {
    const char* sql = picture
        ? "SELECT QID, Dispcoranssrno, AnsSel FROM DragDropType1 WHERE %1 ORDER BY QID, rowid"
        : "SELECT QID, dispcoranssrno, AnsSel FROM dragdroptype WHERE %1 ORDER BY QID, rowid";
    eachRow(sql, s, [&](int q, const db::Recordset& r) {
        QuestionAnswers& a = out[q];
        const QVariant sel = r.Fields(2);
        if (isSet(r.Fields(1))) (picture ? a.pictureSlots : a.textSlots).append({r.Fields(1), sel});
        (picture ? a.picturePlaced : a.textPlaced) |= isSet(sel);
    });
}

// The visible blanks of "F1" (FillNBlankType1) or "F2" (FillNBlankType2).
void readBlanks(Answers& out, const Scope& s, bool picture) {
    const char* sql = picture
        ? "SELECT QID, Answer, AnsSel FROM FillNBlankType2 WHERE CtlVisible = 1 AND %1 ORDER BY QID, AnsSrNo, rowid"
        : "SELECT QID, Answer, AnsSel FROM FillNBlankType1 WHERE AnsCtlVisible = 1 AND %1 ORDER BY QID, AnsSrNo, rowid";
    eachRow(sql, s, [&](int q, const db::Recordset& r) {
        QuestionAnswers& a = out[q];
        (picture ? a.pictureBlanks : a.textBlanks).append({r.Fields(1).toString(), r.Fields(2)});
    });
}

void readMarkers(Answers& out, const Scope& s) {
    eachRow("SELECT QID, AnsCor FROM HsIconCoord WHERE %1 ORDER BY QID, rowid", s,
            [&](int q, const db::Recordset& r) {
                QuestionAnswers& a = out[q];
                if (!a.markerOnTarget) a.markerOnTarget = r.Fields(1);
            });
}

void readTree(Answers& out, const Scope& s) {
    eachRow("SELECT Qid, LinkNodeid, AnsId FROM NodeAns WHERE %1 ORDER BY Qid, rowid", s,
            [&](int q, const db::Recordset& r) {
                out[q].treeAnswers.append({r.Fields(1).toInt(), r.Fields(2).toInt()});
            });
    eachRow("SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected WHERE %1", s, [&](int q, const db::Recordset& r) {
        out[q].treePlaced.insert({r.Fields(1).toInt(), r.Fields(2).toInt()});
    });
}

void readSubQuestions(Answers& out, const Scope& s, bool simlet) {
    const auto part = [&](QuestionAnswers& a) -> SubQuestionState& { return simlet ? a.simlet : a.testlet; };
    eachRow(simlet ? "SELECT Qid, Noofqus FROM Simlet_Mqus WHERE %1 ORDER BY Qid, rowid"
                   : "SELECT Qid, NoofQus FROM Testlet_ScmQus WHERE %1 ORDER BY Qid, rowid",
            s, [&](int q, const db::Recordset& r) {
                SubQuestionState& st = part(out[q]);
                if (!st.size) st.size = r.Fields(1).toInt();
            });
    eachRow(simlet ? "SELECT Qid, sum(Score) FROM Simlet_SubQus WHERE Score <> 0 AND %1 GROUP BY Qid"
                   : "SELECT Qid, sum(score) FROM Testlet_ScsubQus WHERE score <> 0 AND %1 GROUP BY Qid",
            s, [&](int q, const db::Recordset& r) { part(out[q]).scoreSum = r.Fields(1).toInt(); });
    eachRow(simlet ? "SELECT DISTINCT Qid FROM Simlet_Ans WHERE AnsSel <> 0 AND %1"
                   : "SELECT DISTINCT Qid FROM Testlet_ScAns WHERE AnsSel <> 0 AND %1",
            s, [&](int q, const db::Recordset&) { part(out[q]).anyChosen = true; });
}

void readCommands(Answers& out, const Scope& s) {
    // Rows whose command is "NA" are no expected command.
    eachRow("SELECT QId, sum(CASE WHEN Command <> ? THEN 1 ELSE 0 END),"
            " sum(CASE WHEN Command <> ? AND CmdTyped = 1 THEN 1 ELSE 0 END),"
            " max(CASE WHEN CmdTyped = 1 THEN 1 ELSE 0 END)"
            " FROM Simulator_commands WHERE %1 GROUP BY QId",
            s,
            [&](int q, const db::Recordset& r) {
                QuestionAnswers& a = out[q];
                a.commandsExpected = r.Fields(1).toInt();
                a.commandsTyped = r.Fields(2).toInt();
                a.anyCommandTyped = r.Fields(3).toInt() != 0;
            },
            {QStringLiteral("NA"), QStringLiteral("NA")});
}

// Reads the tables of one type code; false for a code without stored answers.
bool readType(Answers& out, const Scope& s, const QString& type) {
    if (type == u"S" || type == u"M") readChoices(out, s);
    else if (type == u"D" || type == u"DT2") readMatches(out, s);
    else if (type == u"DT") readSlots(out, s, false);
    else if (type == u"DT1") readSlots(out, s, true);
    else if (type == u"F1") readBlanks(out, s, false);
    else if (type == u"F2") readBlanks(out, s, true);
    else if (type == u"HS") readMarkers(out, s);
    else if (type == u"TW") readTree(out, s);
    else if (type == u"TL") readSubQuestions(out, s, false);
    else if (type == u"SML") readSubQuestions(out, s, true);
    else if (type == u"SIM") readCommands(out, s);
    else return false;
    return true;
}

}  // namespace

namespace answers {

QuestionAnswers ofQuestion(int qid, const QString& type) {
    Answers out;
    readType(out, oneQuestion(qid), type);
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
    for (auto it = byTables.constBegin(); it != byTables.constEnd(); ++it) {
        for (const Scope& block : blocksOf(*it)) {
            if (!readType(out, block, it.key())) break;  // a type without stored answers
        }
    }
    return out;
}

QHash<int, QuestionAnswers> ofExam() {
    const auto rs = gconDb().OpenRecordset(QStringLiteral(
        "SELECT QuestIds.QId, Questions.QType FROM QuestIds CROSS JOIN Questions ON Questions.QId = QuestIds.QId"));
    QVector<QPair<int, QString>> questions;
    questions.reserve(rs.RecordCount());
    for (const auto& row : rs.rows()) questions.append({row[0].toInt(), row[1].toString()});
    return ofQuestions(questions);
}

const QuestionAnswers& of(const QHash<int, QuestionAnswers>& exam, int qid) {
    static const QuestionAnswers none;
    const auto it = exam.constFind(qid);
    return it != exam.constEnd() ? *it : none;
}

void resetAnswerState() {
    static const char* const statements[] = {
        "DELETE FROM AnsSelected",
        "UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0",
        "UPDATE Simulator_commands SET CmdTyped = 0",
        "UPDATE dragdroptype SET AnsRnd = 0, AnsSel = 0",
        "UPDATE DragDropType1 SET AnsRnd = 0, AnsSel = 0",
        "UPDATE FillNBlankType1 SET AnsSel = NULL",
        "UPDATE FillNBlankType2 SET AnsSel = NULL",
        "DELETE FROM HsIconCoord",
        "DELETE FROM TvwAnsSelected",
        "UPDATE Testlet_ScAns SET AnsSel = 0",
        "UPDATE Testlet_ScsubQus SET score = 0",
        "UPDATE Simlet_Ans SET AnsSel = 0",
        "UPDATE Simlet_SubQus SET Score = 0",
    };
    db::Connection& con = gconDb();
    db::Transaction t(con);
    for (const char* sql : statements) con.Execute(QString::fromLatin1(sql));
    t.commit();
}

}  // namespace answers
