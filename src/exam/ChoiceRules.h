#pragma once
// Single-answer ("S") and multiple-answer ("M") questions without a window:
// the options' display order, the stored choice, and the marking.
//
// Answers are identified by their Answers.Index within the question. Either
// kind is correct exactly when the chosen set equals the set of its correct
// answers (see grading/ChoiceMatch.h): ticking every box of an "M" question
// does not score, and a question without a correct answer never does. A
// single-answer question shows its first correct answer in the bank's stored
// order as the correct one (the bank gives it one only).
//
// A sub-question of kind "S" or "M" of a testlet or simlet is such a choice
// too; its options stand one to a row in the option table of its set.

#include <QList>
#include <QSet>
#include <QString>

#include "grading/SubQuestionRules.h"

struct TypeRules;

enum class ChoiceKind { Single, Multiple };

struct ChoiceOption {
    int answerIndex = 0;  // Answers.Index
    QString text;         // Answers.Answer
};

// The options of question `qid` in the order the exam shows them (AnsIds).
// An AnsIds row without its Answers row is left out.
QList<ChoiceOption> choiceOptions(int qid);

// The correct answers the window marks as such: the first correct answer
// for "S", every correct answer for "M" (in stored order).
QList<int> correctChoices(int qid, ChoiceKind kind);

// The answers stored as chosen for the question.
QSet<int> storedChoices(int qid);

// Replaces the stored choice of the question by `chosen` (in the order
// given), marks the question attempted when anything is chosen, and writes
// its Incorrect flag by the type's rule; all in one transaction.
void saveChoice(int qid, ChoiceKind kind, const QList<int>& chosen);

// ---- The options of a testlet's or simlet's sub-question ---------------------
// Each row of the set's option table (subquestions::Tables::options) holds an
// option, whether it is correct, and the candidate's choice: AnsSel is the
// option's AnsId when it is chosen, else 0.

struct SubQuestionOption {
    int answerId = 0;      // AnsId
    QString text;          // Answer
    bool correct = false;  // CorrectAns = 1
    bool chosen = false;   // AnsSel <> 0
};

// The order the options of a sub-question are shown in: by AnsId, or as stored.
enum class SubQuestionOptionOrder { ByAnsId, Stored };

// The options of sub-question `subQid` of question `qid`.
QList<SubQuestionOption> subQuestionOptions(SubQuestionSet set, int qid, int subQid, SubQuestionOptionOrder order);

// Replaces the stored choice of the sub-question by the options `chosen` (AnsIds).
void storeSubQuestionChoice(SubQuestionSet set, int qid, int subQid, const QList<int>& chosen);

// Clears the stored choice of the sub-question.
void clearSubQuestionChoice(SubQuestionSet set, int qid, int subQid);

// Clears every stored choice and score of the question's sub-questions, in
// one transaction.
void clearSubQuestionAnswers(SubQuestionSet set, int qid);

// Everything the rest of the program needs of the type (TypeRules.h).
namespace choice {
const TypeRules& typeRules(ChoiceKind kind);
}  // namespace choice
