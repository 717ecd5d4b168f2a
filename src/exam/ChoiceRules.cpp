#include "exam/ChoiceRules.h"

#include "grading/ChoiceMatch.h"
#include "platform/Db.h"

QList<ChoiceOption> choiceOptions(int qid) {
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
        if (kind == ChoiceKind::Single) break;
    }
    return correct;
}

QSet<int> storedChoices(int qid) {
    const auto rs = gconDb().OpenRecordset(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ?"), {qid});
    QSet<int> chosen;
    for (const auto& row : rs.rows()) chosen.insert(row[0].toInt());
    return chosen;
}

bool isStoredChoiceCorrect(int qid, ChoiceKind kind) {
    const QList<int> correct = correctChoices(qid, kind);
    return isChoiceCorrect(storedChoices(qid), QSet<int>(correct.begin(), correct.end()));
}

void saveChoice(int qid, ChoiceKind kind, const QList<int>& chosen) {
    db::Transaction t(gconDb());
    gconDb().Execute(QStringLiteral("DELETE FROM AnsSelected WHERE QId = ?"), {qid});
    for (int answer : chosen)
        gconDb().Execute(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"), {qid, answer});
    if (!chosen.isEmpty()) markQuestionAttempted(qid);
    gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"),
                     {isStoredChoiceCorrect(qid, kind) ? 0 : 1, qid});
    t.commit();
}

void markQuestionAttempted(int qid) {
    gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid});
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
    clearSubQuestionChoice(set, qid, subQid);
    const QString update = QStringLiteral("UPDATE %1 SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?")
                               .arg(subquestions::tables(set).options);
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
    gconDb().Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE Qid = ?").arg(t.subs, t.score), {qid});
    tx.commit();
}
