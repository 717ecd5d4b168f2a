#pragma once
// The rules two question types share because they are answered the same way
// in tables of the same shape: typing into blanks ("F1", "F2") or dropping
// options into slots ("DT", "DT1"). Each type builds its TypeRules here with
// its own code, table and reader.

#include "grading/TypeRules.h"

namespace answerforms {

// Blanks: `table`'s rows whose column `shown` is 1, each blank's Answer
// against the text typed in AnsSel (right but for letter case; answered
// when the first is filled).
TypeRules typedBlanks(const char* code, const char* table, const char* shown, answers::Reader read);

// Slots: `table`'s rows with a correct option (Dispcoranssrno other than 0),
// each holding its option in AnsSel; AnsRnd the options' shown order. The
// saved lines, of the shown rows (AnsCtlVisible = 1), are labelled with
// `labelEnd` after the name (" : " or ":"), and go back to shown rows only.
TypeRules droppedSlots(const char* code, const char* table, const char* labelEnd, answers::Reader read);

}  // namespace answerforms
