#pragma once
// Benchmarks of the exam window on a bank whose every text is 1 MB: each type
// code shown, its Show Ans, and the windows opened from it (the explanation,
// and the picture or simulation window of the types that have one).

// Registers the benchmarks, one of each kind per type code.
void registerLongTextBenchmarks();
// Closes the exam window these benchmarks left open, and its bank.
void closeLongTextBenchmarks();
