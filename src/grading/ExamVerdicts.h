#pragma once
// The verdict on every question of the exam's list, worked out by the
// database: one statement over the list, which reads each question's stored
// answer where it lies and hands back one row per question, so that no answer
// row is carried out of the engine. The statement is made of every type's
// verdict (TypeRules.h): the rule itself, written beside the type's C++ rule,
// or the few values the C++ rule decides on (a hotspot's marker, a testlet's
// count and scores), which it then decides; the marking tests run every case
// of the rules through both.

#include <QString>
#include <QVariant>

#include <functional>

#include "grading/MarkingRules.h"

namespace verdicts {

// One question of the exam's list, with the verdict on its stored answer.
struct ExamQuestion {
    int qid = 0;
    QString type;             // Questions.QType
    QVariant catInd;          // Questions.CatInd (Null when the bank has none)
    int row = 0;              // the question's row of QuestIds (rowid)
    Judgement judgement;      // not graded for a type code without a rule
};

// Hands `f` every question of the exam's list that the bank holds, with its
// verdict, in no order the caller may rely on. A question listed twice comes
// twice.
void forEachInExam(const std::function<void(const ExamQuestion&)>& f);

}  // namespace verdicts
