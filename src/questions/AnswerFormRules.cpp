#include "questions/AnswerFormRules.h"

#include "grading/MarkingRules.h"

namespace answerforms {

TypeRules typedBlanks(const char* code, const char* table, const char* shown, answers::Reader read) {
    using savedlabels::Label;
    const QString t = QLatin1String(table), visible = QLatin1String(shown);
    return {
        .code = QLatin1String(code),
        .readAnswers = read,
        .resetStatements = {QStringLiteral("UPDATE %1 SET AnsSel = NULL WHERE AnsSel IS NOT NULL").arg(t)},
        .answered = marking::firstBlankFilled,
        .judge = marking::whole<marking::everyBlankHolds>,
        // Every visible blank holds its answer, exactly but for letter case
        // (in every alphabet); Null reads as the empty text.
        .verdictSql =
            QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 f WHERE f.QID = e.QId AND f.%2 = 1"
                           " AND unicode_upper(coalesce(f.AnsSel, '')) <> unicode_upper(coalesce(f.Answer, ''))"
                           " COLLATE BINARY)")
                .arg(t, visible),
        .savedQueries = {{QStringLiteral("SELECT QID, AnsSrNo, Answer, AnsSel, rowid FROM %1 WHERE QID IN %3"
                                         " AND %2 = 1 ORDER BY QID, rowid")
                              .arg(t, visible, QStringLiteral("%1")),
                          {QStringLiteral("ansid:"), QStringLiteral("answer:"), QStringLiteral("anssel:")},
                          true}},
        .savedColumns =
            {{Label::AnsSel, t, QStringLiteral("AnsSel"), {QStringLiteral("QID"), QStringLiteral("AnsSrNo")}, visible}},
        // "ansid:", "answer:" with the bank's answer, "anssel:" with what was typed.
        .savedSizeSql = typerules::savedSizeOfRows(t,
                                                   QStringLiteral("%1 + coalesce(length(t.Answer), 0) + %2")
                                                       .arg(3 * typerules::kNumberLineBytes)
                                                       .arg(typerules::kTypedAnswerBytes)),
        .typedSelections = true,
    };
}

TypeRules droppedSlots(const char* code, const char* table, const char* labelEnd, answers::Reader read) {
    using savedlabels::Label;
    const QString t = QLatin1String(table), end = QLatin1String(labelEnd);
    // The lines are written of the shown slots, and go back to them alone.
    const QString shown = QStringLiteral("AnsCtlVisible");
    const QStringList keys{QStringLiteral("QID"), QStringLiteral("AnsSrNo")};
    return {
        .code = QLatin1String(code),
        .readAnswers = read,
        .resetStatements =
            {QStringLiteral("UPDATE %1 SET AnsRnd = 0, AnsSel = 0 WHERE AnsRnd IS NOT 0 OR AnsSel IS NOT 0").arg(t)},
        .answered = marking::anyPlaced,
        .judge = marking::whole<marking::everyPlaceHolds>,
        // Every slot (correct option other than 0) holds that option.
        .verdictSql = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 t WHERE t.QID = e.QId AND t.Dispcoranssrno <> 0"
                                     " AND t.AnsSel <> t.Dispcoranssrno)")
                          .arg(t),
        .savedQueries = {{QStringLiteral("SELECT QID, AnsSrNo, AnsRnd, AnsSel, rowid FROM %1 WHERE QID IN %2"
                                         " AND AnsCtlVisible = 1 ORDER BY QID, rowid")
                              .arg(t, QStringLiteral("%1")),
                          {QStringLiteral("ansid") + end, QStringLiteral("ansrand") + end,
                           QStringLiteral("anssel") + end},
                          true}},
        .savedColumns = {{Label::AnsRand, t, QStringLiteral("AnsRnd"), keys, shown},
                         {Label::AnsSel, t, QStringLiteral("AnsSel"), keys, shown}},
        .savedSizeSql = typerules::savedSizeOfRows(t, QString::number(3 * typerules::kNumberLineBytes)),
    };
}

}  // namespace answerforms
