/*
 * Reads and writes the visible answer rows of a fill-in text question and registers the type with
 * the shared typed-blanks rules.
 */
#include "questions/FillTextRules.h"

#include "platform/Db.h"
#include "questions/AnswerFormRules.h"

namespace filltext {

QVector<Row> rows(int qid) {
    QVector<Row> out;
    // Rows are ordered by AnsSrNo and then by rowid, so rows with equal serial numbers still pair
    // with the boxes in a fixed order.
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
    // Row i pairs with box i up to the shorter of the two lists, so extra rows are left untouched.
    for (int i = 0; i < stored.size() && i < boxes.size(); ++i) {
        const QString text = boxes[i];  // never Null: an empty box stores empty text
        // A row already holding the same text is skipped. A Null row is always written, so the
        // first time a question is left, an empty box stores empty text.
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
    static const TypeRules rules = answerforms::typedBlanks("F1", "FillNBlankType1", "AnsCtlVisible", readBlanks);
    return rules;
}

}  // namespace filltext
