#pragma once
// The checks of the exam configuration dialog, apart from the window: the
// boxes' texts go in, the first failing check comes out with its message,
// title and the box that gets the focus.

#include <QString>

#include <optional>

// The texts of the configuration dialog's boxes that OK checks.
struct ConfigTexts {
    QString examName;
    QString exams;
    QString questions;
    QString passPercentage;
    QString maxScore;
    QString maxTime;
};

enum class ConfigField { ExamName, Exams, Questions, PassPercentage, MaxScore, MaxTime };

struct ConfigProblem {
    ConfigField field;
    QString message;
    QString title;
};

// True when every character is a decimal digit "0" to "9"; the empty text
// passes.
bool NumberChk(const QString& strNumToChk);

// The value of a box that passed its checks: its digits as a number, capped
// at the largest int so that no text of digits overflows.
int configNumber(const QString& digits);

// The first check that fails, in the dialog's order, or nothing when every
// value may be stored. `examsDef` is the default number of exams, the
// upper bound of the number of exams.
std::optional<ConfigProblem> checkConfig(const ConfigTexts& texts, int examsDef);
