#include "grading/ExamVerdicts.h"

#include <limits>

#include "grading/SubQuestionRules.h"
#include "platform/Db.h"

namespace {

// Each type's part of the statement, e standing for the question's QuestIds
// row. A type's rule yields 1 (right) or 0 (wrong); codes compare exactly,
// letter case included (QType itself compares without case).
//
// "S", "M": the options chosen are exactly the correct ones, and there is one.
constexpr char kChoiceRule[] =
    "EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.CorrectAns = 1)"
    " AND NOT EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.CorrectAns = 1"
    "  AND NOT EXISTS (SELECT 1 FROM AnsSelected s WHERE s.QId = e.QId AND s.Answer = a.[Index]))"
    " AND NOT EXISTS (SELECT 1 FROM AnsSelected s WHERE s.QId = e.QId AND s.Answer IS NOT NULL"
    "  AND NOT EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.[Index] = s.Answer AND a.CorrectAns = 1))";

// Rows holding a value other than the one they expect; a row with a Null
// side fails nothing (a comparison with Null is never true).
// "D": every DragNDrop row holds its own Index.
constexpr char kMatchByIndexRule[] =
    "NOT EXISTS (SELECT 1 FROM DragNDrop d WHERE d.QId = e.QId AND d.AnsSel <> d.[Index])";
// "DT2": every marked DragNDrop row holds its own item.
constexpr char kMatchMarkedRule[] =
    "NOT EXISTS (SELECT 1 FROM DragNDrop d WHERE d.QId = e.QId AND d.AnsCor = 1 AND d.AnsSel <> d.AnsSrNo)";
// "DT", "DT1": every slot (correct option other than 0) holds that option.
constexpr char kTextSlotRule[] =
    "NOT EXISTS (SELECT 1 FROM dragdroptype t WHERE t.QID = e.QId AND t.Dispcoranssrno <> 0"
    " AND t.AnsSel <> t.Dispcoranssrno)";
constexpr char kPictureSlotRule[] =
    "NOT EXISTS (SELECT 1 FROM DragDropType1 t WHERE t.QID = e.QId AND t.Dispcoranssrno <> 0"
    " AND t.AnsSel <> t.Dispcoranssrno)";

// "F1", "F2": every visible blank holds its answer, exactly but for letter
// case (in every alphabet); Null reads as the empty text.
constexpr char kTextBlankRule[] =
    "NOT EXISTS (SELECT 1 FROM FillNBlankType1 f WHERE f.QID = e.QId AND f.AnsCtlVisible = 1"
    " AND unicode_upper(coalesce(f.AnsSel, '')) <> unicode_upper(coalesce(f.Answer, '')) COLLATE BINARY)";
constexpr char kPictureBlankRule[] =
    "NOT EXISTS (SELECT 1 FROM FillNBlankType2 f WHERE f.QID = e.QId AND f.CtlVisible = 1"
    " AND unicode_upper(coalesce(f.AnsSel, '')) <> unicode_upper(coalesce(f.Answer, '')) COLLATE BINARY)";

// "TW": every answer of the tree is placed under its node.
constexpr char kTreeRule[] =
    "NOT EXISTS (SELECT 1 FROM NodeAns n WHERE n.Qid = e.QId AND NOT EXISTS (SELECT 1 FROM TvwAnsSelected p"
    " WHERE p.Qid = e.QId AND p.LinkNodeid = n.LinkNodeid AND p.AnsId = n.AnsId))";

// "SIM": no expected command (one not "NA") is left untyped.
constexpr char kCommandRule[] =
    "NOT EXISTS (SELECT 1 FROM Simulator_commands c WHERE c.QId = e.QId AND c.Command <> 'NA'"
    " AND (c.CmdTyped = 1) IS NOT 1)";

// What judge() decides "HS", "TL" and "SML" by: the first marker's AnsCor,
// and a testlet's or simlet's sub-question count with the sum of the scores
// of its sub-questions 1 to 4 (the value bound).
constexpr char kMarker[] = "(SELECT h.AnsCor FROM HsIconCoord h WHERE h.QID = e.QId ORDER BY h.rowid LIMIT 1)";
constexpr char kTestletSize[] =
    "(SELECT m.NoofQus FROM Testlet_ScmQus m WHERE m.Qid = e.QId ORDER BY m.rowid LIMIT 1)";
constexpr char kSimletSize[] = "(SELECT m.Noofqus FROM Simlet_Mqus m WHERE m.Qid = e.QId ORDER BY m.rowid LIMIT 1)";
constexpr char kTestletScore[] =
    "(SELECT sum(CASE WHEN u.SubQid BETWEEN 1 AND ? THEN u.score ELSE 0 END) FROM Testlet_ScsubQus u"
    " WHERE u.Qid = e.QId AND u.score <> 0)";
constexpr char kSimletScore[] =
    "(SELECT sum(CASE WHEN u.SubQid BETWEEN 1 AND ? THEN u.Score ELSE 0 END) FROM Simlet_SubQus u"
    " WHERE u.Qid = e.QId AND u.Score <> 0)";

QString examStatement() {
    const auto rule = [](const char* code, const char* sql) {
        return QStringLiteral(" WHEN '%1' THEN (%2)").arg(QLatin1String(code), QLatin1String(sql));
    };
    // Column 4: the verdict of a type whose rule is in the statement; the
    // marker's AnsCor of "HS"; the sub-question count of "TL" and "SML".
    // Column 5: the sum of the sub-question scores of "TL" and "SML".
    const QString first = QStringLiteral("CASE q.QType COLLATE BINARY") + rule("S", kChoiceRule) +
                          rule("M", kChoiceRule) + rule("SIM", kCommandRule) + rule("D", kMatchByIndexRule) +
                          rule("DT", kTextSlotRule) + rule("DT2", kMatchMarkedRule) + rule("DT1", kPictureSlotRule) +
                          rule("F1", kTextBlankRule) + rule("F2", kPictureBlankRule) + rule("TW", kTreeRule) +
                          rule("HS", kMarker) + rule("TL", kTestletSize) + rule("SML", kSimletSize) +
                          QStringLiteral(" END");
    const QString second = QStringLiteral("CASE q.QType COLLATE BINARY") + rule("TL", kTestletScore) +
                           rule("SML", kSimletScore) + QStringLiteral(" END");
    // The exam's list drives the join: each of its questions is found in the
    // bank by its QId, and each type's tables by their index on the question.
    // The list is walked in QId order, the order of every one of those
    // indexes, so that a shuffled exam reads each page of the bank once and
    // in order: the range "QId from the least integer up" (every QId that can
    // name a question) lets the engine walk the list's index on QId, and a
    // list without that index is still read, only in its own order. The rows
    // come unsorted: putting them in category order costs the engine a fifth
    // of the whole.
    return QStringLiteral("SELECT e.rowid, e.QId, q.QType, q.CatInd, %1, %2"
                          " FROM QuestIds e CROSS JOIN Questions q ON q.QId = e.QId WHERE e.QId >= ?")
        .arg(first, second);
}

// The verdict from a row of the statement.
Judgement judgement(const QString& type, const db::Row& r) {
    const QVariant first = r.Fields(4);
    if (type == u"HS" || type == u"TL" || type == u"SML") {
        QuestionAnswers a;
        if (type == u"HS") {
            if (!first.isNull()) a.markerOnTarget = first;
        } else {
            SubQuestionState& st = type == u"TL" ? a.testlet : a.simlet;
            if (!first.isNull()) st.size = subquestions::usableCount(first.toInt());
            st.scoreSum = r.Fields(5).toInt();
        }
        return marking::judge(type, a);
    }
    Judgement j;
    if (first.isNull()) return j;  // no rule for the code
    j.graded = true;
    j.correct = first.toInt() != 0;
    j.credit = Credit::whole(j.correct ? 1 : 0);
    return j;
}

}  // namespace

namespace verdicts {

void forEachInExam(const std::function<void(const ExamQuestion&)>& f) {
    static const QString sql = examStatement();
    ExamQuestion q;
    const int top = subquestions::kMaxSubQuestions;  // once for testlets, once for simlets
    const qint64 least = std::numeric_limits<qint64>::min();
    gconDb().ForEachRow(sql, {top, top, least}, [&](const db::Row& r) {
        q.row = r.Fields(0).toInt();
        q.qid = r.Fields(1).toInt();
        q.type = r.Fields(2).toString();
        q.catInd = r.Fields(3);
        q.judgement = judgement(q.type, r);
        f(q);
    });
}

}  // namespace verdicts
