#pragma once
// Program folders for the benchmarks: a copy of the built program folder whose
// database is a synthetic bank of a given size, made once and reused.

#include <QString>

// Makes (first time) and returns the program folder holding a bank of
// `questions` questions, and points the program at it with the shared
// connection open on its database.
QString useBankFolder(int questions);
// Closes the connection and forgets the folder (between benchmarks).
void leaveBankFolder();
