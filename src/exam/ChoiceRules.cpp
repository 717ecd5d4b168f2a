/*
 * Reads and writes the options and choices of choice questions and of testlet and simlet
 * sub-questions, and builds the marking rules for both kinds. Every function uses the shared
 * gconDb() connection, and the multi-statement writers wrap their statements in a db::Transaction
 * that they commit at the end. The sub-question functions format the set's option table name into
 * their SQL, so one body serves every set.
 */
#include "exam/ChoiceRules.h"

#include "platform/Db.h"
#include "grading/MarkingRules.h"
#include "grading/TypeRules.h"

QList<ChoiceOption> choiceOptions(int qid) {
    // The inner join drops AnsIds rows without a matching Answers row of the same question; rows
    // come in AnsIds order, not answer order.
    const auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT Answers.[Index] AS AnswerIndex, Answers.Answer FROM AnsIds "
                       "INNER JOIN Answers ON Answers.[Index] = AnsIds.AnsId AND Answers.QId = AnsIds.Qid "
                       "WHERE AnsIds.Qid = ? ORDER BY AnsIds.[Index]"),
        {qid});
    QList<ChoiceOption> options;
    for (const auto& row : rs.rows()) options.push_back({row[0].toInt(), row[1].toString()});
    return options;
}

QList<int> correctChoices(int qid, ChoiceKind kind) {
    const auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = 1 ORDER BY rowid"), {qid});
    QList<int> correct;
    for (const auto& row : rs.rows()) {
        correct.push_back(row[0].toInt());
        // For Single only the first correct row in rowid order is kept, so a bank with two correct
        // answers still shows one.
        if (kind == ChoiceKind::Single) break;
    }
    return correct;
}

QSet<int> storedChoices(int qid) {
    const auto rs = gconDb().OpenRecordset(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ?"), {qid});
    QSet<int> chosen;
    // The result is a set, so an answer stored twice counts once.
    for (const auto& row : rs.rows()) chosen.insert(row[0].toInt());
    return chosen;
}

void saveChoice(int qid, ChoiceKind kind, const QList<int>& chosen) {
    db::Transaction t(gconDb());
    // The old choice is deleted first, so saving an empty list leaves nothing stored; the inserts
    // follow the given order.
    gconDb().Execute(QStringLiteral("DELETE FROM AnsSelected WHERE QId = ?"), {qid});
    for (int answer : chosen)
        gconDb().Execute(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"), {qid, answer});
    // An empty choice does not mark the question attempted, yet the Incorrect flag below is still
    // rewritten.
    if (!chosen.isEmpty()) marking::markAttempted(qid);
    // The flag by the type's rule, as the question list and the grader write it.
    marking::remark(qid, choice::typeRules(kind).code);
    t.commit();
}

QList<SubQuestionOption> subQuestionOptions(SubQuestionSet set, int qid, int subQid, SubQuestionOptionOrder order) {
    const auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT AnsId, Answer, CorrectAns, AnsSel FROM %1 WHERE Qid = ? AND SubQid = ? ORDER BY %2")
            .arg(subquestions::tables(set).options,
                 order == SubQuestionOptionOrder::ByAnsId ? QStringLiteral("AnsId, rowid") : QStringLiteral("rowid")),
        {qid, subQid});
    QList<SubQuestionOption> options;
    for (const auto& row : rs.rows())
        options.push_back({row[0].toInt(), row[1].toString(), row[2].toInt() == 1, row[3].toInt() != 0});
    return options;
}

void storeSubQuestionChoice(SubQuestionSet set, int qid, int subQid, const QList<int>& chosen) {
    db::Transaction t(gconDb());
    // Clearing inside the same transaction makes the update a replacement: options not in chosen
    // end up at 0.
    clearSubQuestionChoice(set, qid, subQid);
    const QString update = QStringLiteral("UPDATE %1 SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?")
                               .arg(subquestions::tables(set).options);
    // AnsSel is set to the option's own AnsId; an AnsId that matches no row changes nothing.
    for (int answer : chosen) gconDb().Execute(update, {answer, qid, subQid, answer});
    t.commit();
}

void clearSubQuestionChoice(SubQuestionSet set, int qid, int subQid) {
    gconDb().Execute(
        QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE Qid = ? AND SubQid = ?").arg(subquestions::tables(set).options),
        {qid, subQid});
}

void clearSubQuestionAnswers(SubQuestionSet set, int qid) {
    const subquestions::Tables& t = subquestions::tables(set);
    db::Transaction tx(gconDb());
    gconDb().Execute(QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE Qid = ?").arg(t.options), {qid});
    // The score column's name comes from the set's Tables, just as both table names do.
    gconDb().Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE Qid = ?").arg(t.subs, t.score), {qid});
    tx.commit();
}

namespace choice {

namespace {

// The options chosen are exactly the correct ones, and there is one.
constexpr char kVerdict[] =
    "EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.CorrectAns = 1)"
    " AND NOT EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.CorrectAns = 1"
    "  AND NOT EXISTS (SELECT 1 FROM AnsSelected s WHERE s.QId = e.QId AND s.Answer = a.[Index]))"
    " AND NOT EXISTS (SELECT 1 FROM AnsSelected s WHERE s.QId = e.QId AND s.Answer IS NOT NULL"
    "  AND NOT EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.[Index] = s.Answer AND a.CorrectAns = 1))";

// "S" and "M" differ only in how the exam window takes the choice.
TypeRules rulesFor(const char* code) {
    using savedlabels::Label;
    // The same description serves both codes; only the code string differs. The saved-size budget
    // allows two number lines per Answers row, one for the shown option and one for the chosen
    // one.
    return {
        .code = QLatin1String(code),
        .readAnswers = answers::readChoices,
        .resetStatements = {QStringLiteral("DELETE FROM AnsSelected")},
        .answered = marking::anyChosen,
        .judge = marking::whole<marking::chosenExactly>,
        .verdictSql = QLatin1String(kVerdict),
        .savedQueries = {{QStringLiteral("SELECT Qid, AnsId FROM AnsIds WHERE Qid IN %1 ORDER BY Qid, [Index]"),
                          {QStringLiteral("ansid : ")}},
                         {QStringLiteral("SELECT QId, Answer FROM AnsSelected WHERE QId IN %1 ORDER BY QId, rowid"),
                          {QStringLiteral("selansid : ")}}},
        .savedRows = {{Label::AnsId, SavedRow::ShownOption}, {Label::SelAnsId, SavedRow::ChosenOption}},
        // Each option is shown once and chosen once at most.
        .savedSizeSql =
            typerules::savedSizeOfRows(QStringLiteral("Answers"), QString::number(2 * typerules::kNumberLineBytes)),
    };
}

}  // namespace

const TypeRules& typeRules(ChoiceKind kind) {
    // Both rule sets are built once, on the first call, and last for the rest of the run, so the
    // returned references stay valid.
    static const TypeRules single = rulesFor("S"), multiple = rulesFor("M");
    return kind == ChoiceKind::Single ? single : multiple;
}

}  // namespace choice
