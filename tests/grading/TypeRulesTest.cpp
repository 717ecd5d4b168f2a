// The table of question types: every type it lists has its handler and all
// its rules, and a type registered without one of them is caught.

#include <gtest/gtest.h>

#include <functional>

#include "exam/QuestionType.h"
#include "grading/TypeRules.h"

namespace {

std::string names(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

}  // namespace

TEST(TypeRulesTest, EveryTypeOfTheTableHasItsHandlerAndEveryRule) {
    QStringList codes;
    for (const TypeRules* rules : typerules::all()) {
        const std::string code = rules->code.toStdString();
        EXPECT_EQ(typerules::missing(*rules), QStringList()) << code << " lacks " << names(typerules::missing(*rules));
        EXPECT_EQ(typerules::find(rules->code), rules) << code << " is listed twice";
        EXPECT_NE(questiontypes::create(rules->code), nullptr) << code;
        codes << rules->code;
    }
    // The handlers and the rules are one table: the same codes in the same order.
    EXPECT_EQ(codes, questiontypes::codes());
    // Codes compare exactly.
    for (const char* code : {"s", "sim", "", "S "}) EXPECT_EQ(typerules::find(QLatin1String(code)), nullptr) << code;
}

TEST(TypeRulesTest, ARuleLeftOutIsNamed) {
    using savedlabels::Label;
    struct Case {
        const char* code;  // the type whose rules lose one
        std::function<void(TypeRules&)> leaveOut;
        QString named;
    };
    const Case cases[] = {
        {"S", [](TypeRules& r) { r.code.clear(); }, "code"},
        {"DT", [](TypeRules& r) { r.readAnswers = nullptr; }, "readAnswers"},
        {"TW", [](TypeRules& r) { r.resetStatements.clear(); }, "resetStatements"},
        {"F1", [](TypeRules& r) { r.answered = nullptr; }, "answered"},
        {"SIM", [](TypeRules& r) { r.judge = nullptr; }, "judge"},
        {"D", [](TypeRules& r) { r.verdictSql.clear(); }, "verdictSql"},
        {"TL", [](TypeRules& r) { r.answersFromVerdict = nullptr; }, "answersFromVerdict"},
        {"HS", [](TypeRules& r) { r.savedQueries.clear(); }, "savedQueries"},
        {"SML", [](TypeRules& r) { r.rescore = nullptr; }, "rescore"},
        {"F1", [](TypeRules& r) { r.savedSizeSql.clear(); }, "savedSizeSql"},
        // A line the file holds that the replay puts nowhere.
        {"F2", [](TypeRules& r) { r.savedColumns.clear(); }, "the replay of \"anssel:\""},
        {"HS", [](TypeRules& r) { r.savedRows.clear(); }, "the replay of \"Path:\""},
        {"TW", [](TypeRules& r) { r.savedRows.clear(); }, "the replay of \"linknodeid:\""},
        {"DT1", [](TypeRules& r) { r.savedQueries[0].labels[1] = QStringLiteral("ansrnd:"); },
         "a known label for \"ansrnd:\""},
        // A saved column's row is found by the question, [the sub-question,]
        // and the answer id of the "ansid" line before its value.
        {"F1", [](TypeRules& r) { r.savedColumns[0].keys = QStringList{QStringLiteral("QID")}; },
         "two or three keys for \"anssel\" (question, [sub-question,] answer id), not 1"},
        {"DT", [](TypeRules& r) { r.savedColumns[1].keys << QStringLiteral("Answer") << QStringLiteral("AnsRnd"); },
         "two or three keys for \"anssel\" (question, [sub-question,] answer id), not 4"},
        {"DT", [](TypeRules& r) { r.savedColumns[1].keys.insert(1, QStringLiteral("Answer")); }, "subQuestionLabel"},
        {"F2", [](TypeRules& r) { r.savedQueries[0].labels.removeFirst(); }, "an \"ansid\" line before \"anssel\""},
        {"TL", [](TypeRules& r) { r.savedQueries[0].labels.move(0, 2); }, "an \"ansid\" line before \"anssel\""},
        // The writer follows lines that go back by keys to the rows they come from.
        {"D", [](TypeRules& r) { r.savedQueries[0].rowIdLast = false; }, "rowIdLast"},
        {"SIM", [](TypeRules& r) { r.savedQueries[0].rowIdLast = false; }, "rowIdLast"},
    };
    for (const Case& c : cases) {
        const TypeRules* registered = typerules::find(QLatin1String(c.code));
        ASSERT_NE(registered, nullptr) << c.code;
        TypeRules rules = *registered;
        c.leaveOut(rules);
        EXPECT_TRUE(typerules::missing(rules).contains(c.named)) << c.code << ": " << names(typerules::missing(rules));
    }
}
