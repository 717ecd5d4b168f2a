#pragma once
// Program folders for the benchmarks: a copy of the delivered folder whose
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
// The program folder of the long-text bank (one question of every type shown,
// every text `chars` characters), made the first time, with the program
// pointed at it and the shared connection open on its database.
QString useLongTextBankFolder(int chars);
// Closes the connection and forgets the folder (between benchmarks).
void leaveBankFolder();
