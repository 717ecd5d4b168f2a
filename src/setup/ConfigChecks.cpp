/*
 * Checks the texts of the exam configuration dialog against a fixed, ordered list of rules and
 * returns the first rule that fails as a ConfigProblem. Each rule names a box, a test, a limit
 * that only the Above test uses, and its message and title. textOf picks the box's text, and fails
 * runs the test on it. The number tests read the text through configNumber, which only yields
 * sensible values once NumberChk has passed, so the order of the list is what keeps them
 * meaningful.
 */
#include "setup/ConfigChecks.h"

#include <climits>
#include <vector>

bool NumberChk(const QString& strNumToChk) {
    // Compares UTF-16 code units, so digits from other scripts and signs or spaces all fail. A
    // text with no characters never enters the loop and passes.
    for (const QChar c : strNumToChk)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

int configNumber(const QString& digits) {
    qint64 value = 0;
    for (const QChar c : digits) {
        // Each step shifts the digits read so far by one place. For "123", value goes 1, 12, 123.
        value = value * 10 + (c.unicode() - u'0');
        // A long run of digits, such as "99999999999", stops at the first step above INT_MAX and
        // returns INT_MAX, so the 64-bit sum never overflows.
        if (value > INT_MAX) return INT_MAX;
    }
    return int(value);
}

namespace {

// The four tests a rule can run on a box's text.
enum class Test { Empty, NotNumeric, Zero, Above };

struct Rule {
    ConfigField field;
    Test test;
    int limit;  // for Above
    const char* message;
    const char* title;
};

const QString& textOf(const ConfigTexts& t, ConfigField f) {
    switch (f) {
    case ConfigField::ExamName: return t.examName;
    case ConfigField::Exams: return t.exams;
    case ConfigField::Questions: return t.questions;
    case ConfigField::PassPercentage: return t.passPercentage;
    case ConfigField::MaxScore: return t.maxScore;
    case ConfigField::MaxTime: return t.maxTime;
    }
    // Reached only for a ConfigField value outside the enumerators.
    return t.examName;
}

bool fails(const Rule& r, const QString& text) {
    switch (r.test) {
    case Test::Empty: return text.isEmpty();
    case Test::NotNumeric: return !NumberChk(text);
    // Empty text would read as 0 here, but the earlier Empty rule for the same box has already
    // stopped it.
    case Test::Zero: return configNumber(text) == 0;
    // Above fails strictly over the limit. For MaxTime, "999" passes and "1000" fails.
    case Test::Above: return configNumber(text) > r.limit;
    }
    return false;
}

}  // namespace

std::optional<ConfigProblem> checkConfig(const ConfigTexts& texts, int examsDef) {
    using F = ConfigField;
    // Each box's checks run in this order; a value is read as a number only
    // after its text passed the digit check.
    const std::vector<Rule> rules = {
        {F::ExamName, Test::Empty, 0, "Please enter a exam name", "Exam Name"},
        {F::Exams, Test::Empty, 0, "Please Enter the Number of Exams", "Exams"},
        {F::Exams, Test::NotNumeric, 0, "Please Enter only Numeric value for Number of Exams", "Exams"},
        {F::Exams, Test::Zero, 0, "Number of exams cannot be zero", "Exams"},
        {F::Exams, Test::Above, examsDef, "Number of exams should be less than the default number of exams", "Exams"},
        {F::Questions, Test::Empty, 0, "Please Enter the Number of Questions", "Exam Questions"},
        {F::Questions, Test::NotNumeric, 0, "Please Enter only Numeric value for Number of Questions",
         "Exam Questions"},
        {F::Questions, Test::Zero, 0, "Number of questions cannot be zero", "Exam Questions"},
        {F::PassPercentage, Test::Empty, 0, "Please Enter the Pass score", "Pass Score"},
        {F::PassPercentage, Test::NotNumeric, 0, "Please Enter only Numeric value for Score", "Pass Score"},
        {F::PassPercentage, Test::Above, 100, "Pass Percentage should be Less than or Equal to 100", "Pass Percentage"},
        {F::PassPercentage, Test::Zero, 0, "Pass Percentage cannot be zero", "Pass Percentage"},
        {F::MaxScore, Test::Empty, 0, "Please Enter the Maximum score", "Maximim Score"},
        {F::MaxScore, Test::NotNumeric, 0, "Please Enter only Numeric value for Maximum Score", "Maximim Score"},
        {F::MaxScore, Test::Zero, 0, "Maximum score cannot be zero", "Maximim Score"},
        {F::MaxScore, Test::Above, 1000, "Maximum score cannot be greater than 1000", "Maximim Score"},
        {F::MaxTime, Test::Empty, 0, "Please Enter the Maximum time", "Exam Time"},
        {F::MaxTime, Test::NotNumeric, 0, "Please Enter only Numeric value for Maximimum Time", "Exam Time"},
        {F::MaxTime, Test::Above, 999, "Please Specify the Time Less than 1000 Minutes", "Exam Time"},
        {F::MaxTime, Test::Zero, 0, "Maximum time cannot be less than or equal to zero", "Exam Time"},
    };
    // The first failing rule wins. For Exams "abc", the NotNumeric rule returns before Zero or
    // Above reads the text. For Exams "0", Empty and NotNumeric pass, and Zero returns "Number of
    // exams cannot be zero".
    for (const Rule& r : rules)
        if (fails(r, textOf(texts, r.field)))
            return ConfigProblem{r.field, QString::fromLatin1(r.message), QString::fromLatin1(r.title)};
    // Questions has no upper bound here, so any non-zero count of digits passes.
    return std::nullopt;
}
