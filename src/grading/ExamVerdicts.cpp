#include "grading/ExamVerdicts.h"

#include <limits>

#include "grading/TypeRules.h"
#include "platform/Db.h"

namespace {

// A type code as an SQL text literal.
QString quoted(const QString& code) {
    return QLatin1Char('\'') + QString(code).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString examStatement() {
    // Column 4: each type's verdict, or the first value its answers are
    // judged from; column 5 the second such value. Codes compare exactly,
    // letter case included (QType itself compares without case).
    QString first = QStringLiteral("CASE q.QType COLLATE BINARY");
    QString second = QStringLiteral("CASE q.QType COLLATE BINARY");
    for (const TypeRules* rules : typerules::all()) {
        first += QStringLiteral(" WHEN %1 THEN (%2)").arg(quoted(rules->code), rules->verdictSql);
        if (!rules->verdictSecondSql.isEmpty())
            second += QStringLiteral(" WHEN %1 THEN (%2)").arg(quoted(rules->code), rules->verdictSecondSql);
    }
    first += QStringLiteral(" END");
    second += QStringLiteral(" END");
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
Judgement judgement(const TypeRules* rules, const db::Row& r) {
    if (!rules) return {};  // no rules for the code
    const QVariant first = r.Fields(4);
    Judgement j;
    if (rules->answersFromVerdict) {
        QuestionAnswers a;
        rules->answersFromVerdict(a, first, r.Fields(5));
        j = rules->judge(a);
    } else {
        j.correct = first.toInt() != 0;
        j.credit = Credit::whole(j.correct ? 1 : 0);
    }
    j.graded = true;
    return j;
}

}  // namespace

namespace verdicts {

void forEachInExam(const std::function<void(const ExamQuestion&)>& f) {
    static const QString sql = examStatement();
    ExamQuestion q;
    const qint64 least = std::numeric_limits<qint64>::min();
    // The rules of the code of the row before: an exam's rows mostly share few codes.
    QString lastType;
    const TypeRules* rules = nullptr;
    bool looked = false;
    gconDb().ForEachRow(sql, {least}, [&](const db::Row& r) {
        q.row = r.Fields(0).toInt();
        q.qid = r.Fields(1).toInt();
        q.type = r.Fields(2).toString();
        q.catInd = r.Fields(3);
        if (!looked || q.type != lastType) {
            looked = true;
            lastType = q.type;
            rules = typerules::find(q.type);
        }
        q.judgement = judgement(rules, r);
        f(q);
    });
}

}  // namespace verdicts
