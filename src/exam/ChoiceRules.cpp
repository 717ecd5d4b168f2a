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
