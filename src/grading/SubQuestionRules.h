#pragma once
// The scoring of testlets ("TL") and simlets ("SML"). A sub-question of
// kind "S" or "M" scores 1 when its chosen options are exactly its correct
// ones (the choice rule of ChoiceMatch.h), else 0; a sub-question of another
// kind is never scored. The question is right when the scores of its
// sub-questions 1 to 4 add up to its sub-question count, bounded to the four
// number buttons of the panel.
//
// One rule for every reader: the exam window's sub-question panel scores
// with it as the candidate switches sub-questions and leaves the question,
// the replay of a saved result scores again with it, and the grader and the
// question list judge the question from those scores and the same count.

#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

struct TypeRules;

enum class SubQuestionSet { Testlet, Simlet };

namespace subquestions {

// The panel has four number buttons: sub-questions above 4 are never shown,
// scored or counted.
constexpr int kMaxSubQuestions = 4;

// The bank tables of a set of sub-questions and the spelling of their columns.
// The testlet tables give their texts, count and kinds by position (their
// names are not fixed: a bank may call the scenario column anything), the
// simlet tables by name; the keys Qid and SubQid are always named.
struct Tables {
    QString code;        // "TL", "SML"
    QString main;        // one row per question
    QString subs;        // one row per sub-question
    QString subColumns;  // sub-question row, as selected: SubQid, text, kind ("S" or "M"), ...
    QString score;       // sub-question row: 1 or 0
    QString options;     // one row per option
};
// Positions in a testlet's main row (Qid, scenario, count, picture) and in a
// sub-question row selected with `subColumns`.
constexpr int kMainText = 1, kMainCount = 2, kMainPicture = 3;
constexpr int kSubId = 0, kSubText = 1, kSubKind = 2;
const Tables& tables(SubQuestionSet set);

// The count the panel and the grader use for a count stored in the bank.
inline int usableCount(int bankCount) {
    return bankCount < 0 ? 0 : bankCount > kMaxSubQuestions ? kMaxSubQuestions : bankCount;
}

// The score of a sub-question of kind `subType`; none for a kind that is not scored.
std::optional<int> score(const QString& subType, const QSet<int>& chosen, const QSet<int>& correct);

// Scores sub-question `subQid` of question `qid` from the choices stored for
// it and writes the score; returns it (none, and nothing written, for a
// sub-question of another kind or above 4, or without a row).
std::optional<int> scoreStored(SubQuestionSet set, int qid, int subQid);

// Scores every sub-question of many questions anew from their stored
// choices: each table read once, the scores written by a few statements over
// the whole list.
void rescoreAll(SubQuestionSet set, const QVector<int>& qids);

// Everything the rest of the program needs of the type (TypeRules.h).
// Testlets ("TL") and simlets ("SML").
const TypeRules& typeRules(SubQuestionSet set);

}  // namespace subquestions
