#pragma once
// The question selection as the mode window calls it: fills the exam's
// working tables QuestIds (the question list) and AnsIds (the order of each
// question's options) from a source table of questions.
//
// This is the mode window's own minimal selection, kept in its namespace so
// that it stands beside the shared question-selection module without a clash;
// it takes the questions and their options in list order.

#include <QString>

#include <functional>

namespace examsetup {

// Receives the progress steps of a selection (2, 3, 4, 5, then 9).
using Progress = std::function<void(int)>;

// Appends `intMaxQuests` questions of `strTblName` ("Questions", "BookMark"
// or "cust_ques"), starting at the 1-based position `intStartInd` in
// ascending QId order, to QuestIds, then their options to AnsIds, in one
// transaction. In exam mode each row carries the question's difficulty code.
// A final exam (gblnFinalExam) draws from the start position to the end of
// the table and clears the flag. Throws db::DbError on a failing statement
// and std::invalid_argument on an unknown table.
void FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns,
                int intStartInd, const Progress& progress = {});

// Appends the options of every question in QuestIds to AnsIds, question by
// question in list order, each question's options in stored order.
void RandAns(bool blnRandAns);

}  // namespace examsetup
