#include "grading/Grader.h"

#include "grading/MarkingRules.h"
#include "grading/StoredAnswers.h"
#include "platform/Db.h"

namespace grading {

GradeResult gradeExam() {
    db::Connection& con = gconDb();
    const QHash<int, QuestionAnswers> stored = answers::ofExam();
    auto rs = con.OpenRecordset(QStringLiteral(
        "SELECT Questions.QType, Questions.CatInd, QuestIds.QId, Categories.CatName FROM QuestIds"
        " INNER JOIN Questions ON Questions.QId = QuestIds.QId"
        " LEFT JOIN Categories ON Categories.[Index] = Questions.CatInd"
        " ORDER BY Questions.CatInd, QuestIds.[Index]"));

    GradeResult result;
    db::Transaction t(con);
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
        if (j.graded) marking::writeIncorrect(qid, !j.correct);
        category.correct += j.credit;
        result.total += j.credit;
    }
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
