#pragma once
// Grading benchmarks: the grader over shuffled exams of 1,000, 10,000 and
// (one flag away) 100,000 questions drawn from the 100,000-question bank,
// beside a plain pass over the same exam and the least SQL that computes the
// same score; and a process that grades one exam and reports its peak memory.

// Registers the benchmarks; with `largestExam` also the 100,000-question exam.
void registerGradingBenchmarks(bool largestExam);

// The command-line modes of the grading benchmarks, run in place of the
// benchmarks: returns the process's exit code, or -1 when `argv` asks for none.
//   --grade-peak-memory N   grades a shuffled N-question exam (prepared by a
//                           child process first) and prints the peak
//                           resident memory of this process
//   --prepare-graded-exam N writes and answers that exam, and ends
int runGradingCommand(int argc, char** argv);
