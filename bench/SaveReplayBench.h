#pragma once
// Saving a result and reopening it, as the program does both.

#include <benchmark/benchmark.h>

// Saves the result of a 1,000-question exam and reopens it, on the bank of
// state.range(0) questions.
void BM_SaveAndReplay(benchmark::State& state);
