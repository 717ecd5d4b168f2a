#pragma once
// Benchmarks of the picture drag-and-drop window ("DT1"): opening it on a
// question (load, layout, option order, shown and painted) and Save and Close
// with its slots filled, at every bank size.

#include <span>

void registerPictureWindowBenchmarks(std::span<const int> bankSizes);
