#pragma once
// Program folders for the benchmarks: a copy of the built program folder whose
// database is a synthetic bank of a given size, made once and reused. The
// folder's name carries a digest of the schema, the fixed rows and the
// generator's revision, so that a changed schema gets a bank of its own.

#include <QString>

// The program folder holding a bank of `questions` questions, made the first
// time it is asked for.
QString bankFolder(int questions);
// The same folder, with the program pointed at it and the shared connection
// open on its database.
QString useBankFolder(int questions);
// Closes the connection and forgets the folder (between benchmarks).
void leaveBankFolder();
