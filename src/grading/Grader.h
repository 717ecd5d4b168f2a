#pragma once
// Grading a finished exam from the working tables, and the scores and verdict
// the grade window shows.

#include <QString>
#include <QVector>

#include <optional>

#include "grading/Credit.h"

// One subject category of the exam.
struct CategoryScore {
    int serial = 0;       // 1, 2, 3 ... in category order
    int catInd = 0;       // the category's Index
    QString name;         // its CatName (empty when the category row is missing)
    int questions = 0;    // questions of the category in the exam
    Credit correct;       // correct answers, exact (testlets and simlets count their share)
    int percentage = 0;   // correct of questions in per cent, rounded half to even
};

struct GradeResult {
    QVector<CategoryScore> categories;  // in ascending category order
    int questionCount = 0;              // questions graded
    Credit total;                       // correct answers of the exam, exact
};

namespace grading {

// Grades every question of the exam's list that the bank holds, by the rule
// of its type, and writes each graded question's Incorrect flag (one
// transaction). A question whose type code has no rule counts as wrong and
// keeps its flag.
GradeResult gradeExam();

}  // namespace grading

// The configuration the scores depend on (AdminConfig, row Index 1).
struct ScoreSettings {
    int maxScore = 0;
    int passPercentage = 0;
};

struct Scores {
    int scoreObt = 0;     // score obtained
    int perObt = 0;       // per cent obtained
    int maxScore = 0;
    int passScore = 0;
    int certCorrect = 0;  // exam mode: correct answers counted (whole, at most the exam's size)
};

namespace grading {

// The score settings, or none without the configuration row.
std::optional<ScoreSettings> readScoreSettings();

// Learn mode: per cent of the questions graded, the score ten times it, out
// of 1000; the pass score ten times the pass percentage.
Scores learnModeScores(const GradeResult& graded, const ScoreSettings& settings);

// Exam mode, over the configured exam size `nofQues` (not the questions
// graded): the correct answers rounded and capped at nofQues, the score that
// share of MaxScore, the pass score PassPercentage per cent of it.
Scores examModeScores(const GradeResult& graded, const ScoreSettings& settings, int nofQues);

// Passed exactly when the score obtained reaches the pass score, so that the
// verdict always agrees with the two numbers shown. (In learn mode this is
// the same as the per cent reaching the pass percentage.)
inline bool isPass(const Scores& s) { return s.scoreObt >= s.passScore; }

// The result word stored with a saved result.
inline QString resultWord(bool pass) { return pass ? QStringLiteral("Pass") : QStringLiteral("Fail"); }

}  // namespace grading
