/*
 * Turns the database's verdicts into category and exam totals, and those totals into the scores
 * shown. gradeExam walks the exam's list once, gathering credit per category and Incorrect flags,
 * writes the flags in one transaction, then names the categories from a single read. The score
 * functions take its GradeResult and the settings; every division goes through roundHalfEven,
 * whose denominator must stay above zero.
 */
#include "grading/Grader.h"

#include <map>

#include "grading/ExamVerdicts.h"
#include "grading/MarkingRules.h"
#include "platform/Db.h"

namespace grading {

GradeResult gradeExam() {
    db::Connection& con = gconDb();
    // The categories of the exam's questions, in ascending order (one without
    // a CatInd first).
    std::map<std::optional<qint64>, CategoryScore> byCategory;
    GradeResult result;
    // By row: the list's rows are found without its index on QId, and its
    // flags need not be read to know which of them change.
    marking::IncorrectFlags flags(marking::IncorrectFlags::Key::Row);
    verdicts::forEachInExam([&](const verdicts::ExamQuestion& q) {
        const std::optional<qint64> key = q.catInd.isNull() ? std::nullopt : std::optional(q.catInd.toLongLong());
        CategoryScore& category = byCategory[key];
        ++result.questionCount;
        ++category.questions;
        // An ungraded question gets no flag but still counts toward questionCount and its
        // category's questions.
        if (q.judgement.graded) flags.set(q.row, !q.judgement.correct);
        category.correct += q.judgement.credit;
        result.total += q.judgement.credit;
    });
    db::Transaction t(con);
    flags.write();
    t.commit();

    // Their names: a few rows, read once, not once per question.
    QHash<int, QString> names;
    const auto categories = con.OpenRecordset(QStringLiteral("SELECT [Index], CatName FROM Categories"));
    for (const auto& row : categories.rows()) names.insert(row[0].toInt(), row[1].toString());
    result.categories.reserve(qsizetype(byCategory.size()));
    for (auto& [key, category] : byCategory) {
        category.serial = int(result.categories.size()) + 1;
        // A category without CatInd gets catInd 0 and an empty name.
        category.catInd = int(key.value_or(0));
        if (key) category.name = names.value(category.catInd);
        category.percentage = category.correct.percentOf(category.questions);
        result.categories.append(category);
    }
    return result;
}

std::optional<ScoreSettings> readScoreSettings() {
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE [Index] = ?"), {1});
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
    // For example PassPercentage 70 of MaxScore 825 gives 577.5, which rounds to the even 578.
    s.passScore = int(roundHalfEven(qint64(settings.passPercentage) * settings.maxScore, 100));
    // With no questions configured only the maximum and pass score are set, since nofQues is a
    // divisor below.
    if (nofQues <= 0) return s;
    // A total of 2.5 rounds to 2, and more correct answers than nofQues are capped.
    s.certCorrect = int(qMin<qint64>(graded.total.rounded(), nofQues));
    // For example 45 correct of 60 with MaxScore 1000 gives 750.
    s.scoreObt = int(roundHalfEven(qint64(settings.maxScore) * s.certCorrect, nofQues));
    s.perObt = int(roundHalfEven(qint64(s.certCorrect) * 100, nofQues));
    return s;
}

}  // namespace grading
