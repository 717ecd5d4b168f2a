#pragma once
// What testlets and simlets share beside their panel: the explanation shown
// in the read-only modes and the panel's tie to the exam window.

#include <QString>

#include <functional>

#include "simulation/SubQuestionPanel.h"

class QuestionHost;

// "Explanation" and the question's explanation on the next line; empty when
// the question has none ("NA" or no value).
QString reviewExplanation(int qid);

// The services the sub-question panel takes from the exam window.
SubQuestionHost subQuestionHost(QuestionHost& exam, std::function<QString()> explanation);
