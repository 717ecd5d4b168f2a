#pragma once
// What the benchmarks share: running the event loop dry, and an exam in the
// working tables with every question answered.

#include <QString>

// Runs posted events (painting, deferred deletes) until none are left.
void settle();

// Fills the working tables with the first `n` questions of the bank in bank
// order, each question's options in stored order, and answers every one of
// them through the columns and tables the exam window writes: option 1 of the
// choice questions, every slot, blank, marker, tree node, sub-question and
// command of the other kinds.
void prepareExam(int n);
// The answers of prepareExam alone, for an exam list already written (the
// exam window empties every answer as it loads).
void answerExam(int n);

// Turns the event loop's message boxes into answers (Yes, or OK), so that no
// benchmark waits for a click.
void answerMessageBoxes();

// Megabytes of the largest resident set of this process so far.
double peakResidentMegabytes();
