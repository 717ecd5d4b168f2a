#pragma once
// Benchmarks of the exam window, driven offscreen as the candidate drives it:
// showing a question of each type code, Next (save and show), and opening the
// question list, at every bank size.

#include <span>

// Registers the benchmarks for each bank size, in the order given.
void registerExamWindowBenchmarks(std::span<const int> bankSizes);
// One move of a drag on a drag-and-drop text question, for each bank size.
void registerDragBenchmarks(std::span<const int> bankSizes);
// One item dropped on a target of a matching question, for each bank size.
void registerMatchingDropBenchmarks(std::span<const int> bankSizes);
// The question list opened on a 1,000-question exam, for each bank size.
void registerQuestionListBenchmarks(std::span<const int> bankSizes);
// The simulation window opened for a question, and its Save and Close on a
// session of 1,000 lines, for each bank size.
void registerSimulationBenchmarks(std::span<const int> bankSizes);
// A number button of a testlet and of a simlet: save, score and the next sub-question shown.
void registerSubQuestionBenchmarks(std::span<const int> bankSizes);
// Closes the exam window the benchmarks left open, and its bank.
void closeExamWindowBenchmarks();
