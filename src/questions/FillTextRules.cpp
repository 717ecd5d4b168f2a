#include "questions/FillTextRules.h"

#include "platform/Db.h"
#include "grading/MarkingRules.h"
#include "grading/TypeRules.h"

namespace filltext {

QVector<Row> rows(int qid) {
    QVector<Row> out;
    gconDb().ForEachRow(QStringLiteral("SELECT rowid, Answer, AnsSel FROM FillNBlankType1 "
                                       "WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                        {qid}, [&](const db::Row& r) {
                            out.append({r.Fields(0).toLongLong(), r.Fields(1).toString(), r.Fields(2)});
                        });
    return out;
}

void save(int qid, const QStringList& boxes) {
    const QVector<Row> stored = rows(qid);
    db::Transaction tx(gconDb());
    for (int i = 0; i < stored.size() && i < boxes.size(); ++i) {
        const QString text = boxes[i];  // never Null: an empty box stores empty text
        if (!stored[i].typed.isNull() && stored[i].typed.toString() == text) continue;
        gconDb().Execute(QStringLiteral("UPDATE FillNBlankType1 SET AnsSel = ? WHERE rowid = ?"),
                         {QVariant(text.isNull() ? QStringLiteral("") : text), stored[i].rowid});
    }
    tx.commit();
}

namespace {

void readBlanks(answers::Answers& out, const QVariant& ids) {
    answers::readBlanks(out, ids, "FillNBlankType1", "AnsCtlVisible");
}

}  // namespace

const TypeRules& typeRules() {
    using savedlabels::Label;
    static const TypeRules rules{
        .code = QStringLiteral("F1"),
        .readAnswers = readBlanks,
        .resetStatements = {QStringLiteral("UPDATE FillNBlankType1 SET AnsSel = NULL WHERE AnsSel IS NOT NULL")},
        .answered = marking::firstBlankFilled,
        .judge = marking::whole<marking::everyBlankHolds>,
        // Every visible blank holds its answer, exactly but for letter case
        // (in every alphabet); Null reads as the empty text.
        .verdictSql =
            QStringLiteral("NOT EXISTS (SELECT 1 FROM FillNBlankType1 f WHERE f.QID = e.QId AND f.AnsCtlVisible = 1"
                           " AND unicode_upper(coalesce(f.AnsSel, '')) <> unicode_upper(coalesce(f.Answer, ''))"
                           " COLLATE BINARY)"),
        .savedQueries = {{QStringLiteral("SELECT QID, AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID IN %1"
                                         " AND AnsCtlVisible = 1 ORDER BY QID, rowid"),
                          {QStringLiteral("ansid:"), QStringLiteral("answer:"), QStringLiteral("anssel:")}}},
        .savedColumns = {{Label::AnsSel,
                          QStringLiteral("FillNBlankType1"),
                          QStringLiteral("AnsSel"),
                          {QStringLiteral("QID"), QStringLiteral("AnsSrNo")},
                          QStringLiteral("AnsCtlVisible")}},
        .typedSelections = true,
    };
    return rules;
}

}  // namespace filltext
