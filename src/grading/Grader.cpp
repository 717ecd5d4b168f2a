#include "grading/Grader.h"

#include "grading/MarkingRules.h"
#include "grading/StoredAnswers.h"
#include "platform/Db.h"

namespace grading {

GradeResult gradeExam() {
    db::Connection& con = gconDb();
    auto rs = con.OpenRecordset(QStringLiteral(
        "SELECT Questions.QType, Questions.CatInd, QuestIds.QId, Categories.CatName, QuestIds.Incorrect FROM QuestIds"
        " CROSS JOIN Questions ON Questions.QId = QuestIds.QId"
        " LEFT JOIN Categories ON Categories.[Index] = Questions.CatInd"
        " ORDER BY Questions.CatInd, QuestIds.[Index]"));

    QVector<QPair<int, QString>> questions;
    questions.reserve(rs.RecordCount());
    for (const auto& row : rs.rows()) questions.append({row[2].toInt(), row[0].toString()});
    const QHash<int, QuestionAnswers> stored = answers::ofQuestions(questions);

    GradeResult result;
    marking::IncorrectFlags flags;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString type = rs.Fields(0).toString();
        const int catInd = rs.Fields(1).toInt();
        const int qid = rs.Fields(2).toInt();
        if (result.categories.isEmpty() || result.categories.last().catInd != catInd) {
            CategoryScore next;
            next.serial = int(result.categories.size()) + 1;
            next.catInd = catInd;
            next.name = rs.Fields(3).toString();
            result.categories.append(next);
        }
        CategoryScore& category = result.categories.last();
        ++result.questionCount;
        ++category.questions;

        const Judgement j = marking::judge(type, answers::of(stored, qid));
        if (j.graded) flags.set(qid, !j.correct, rs.Fields(4));
        category.correct += j.credit;
        result.total += j.credit;
    }
    db::Transaction t(con);
    flags.write();
    t.commit();
    for (CategoryScore& c : result.categories) c.percentage = c.correct.percentOf(c.questions);
    return result;
}

std::optional<ScoreSettings> readScoreSettings() {
    auto rs = gconDb().OpenRecordset(QStringLiteral("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE [Index] = ?"), {1});
    if (rs.Eof()) return std::nullopt;
    return ScoreSettings{rs.Fields(0).toInt(), rs.Fields(1).toInt()};
}

Scores learnModeScores(const GradeResult& graded, const ScoreSettings& settings) {
    Scores s;
    s.perObt = graded.total.percentOf(graded.questionCount);
    s.scoreObt = s.perObt * 10;
    s.passScore = settings.passPercentage * 10;
    s.maxScore = 1000;
    return s;
}

Scores examModeScores(const GradeResult& graded, const ScoreSettings& settings, int nofQues) {
    Scores s;
    s.maxScore = settings.maxScore;
    s.passScore = int(roundHalfEven(qint64(settings.passPercentage) * settings.maxScore, 100));
    if (nofQues <= 0) return s;
    s.certCorrect = int(qMin<qint64>(graded.total.rounded(), nofQues));
    s.scoreObt = int(roundHalfEven(qint64(settings.maxScore) * s.certCorrect, nofQues));
    s.perObt = int(roundHalfEven(qint64(s.certCorrect) * 100, nofQues));
    return s;
}

}  // namespace grading
