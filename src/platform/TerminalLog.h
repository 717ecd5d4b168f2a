#pragma once
// What the layers below log (a failed statement with its text, Qt's own
// warnings) is for the program's developer: the person at the terminal is
// told what failed in the program's own words, in a message box or a
// command's report. Each program installs this first thing in its main.

#include <QString>

#include <cstdio>

// From now on only critical messages reach the terminal.
void keepLogOffTheTerminal();

// Said where the program, run as root, took the rights of `user`, whose
// program folder `folder` is (both as a message shows them, quoted), before
// it reached the display: should the display then turn it away, the
// terminal is told that, and what to do, in place of Qt's own words (which
// speak of reinstalling), and the program ends with 1.
void noteWorkingAs(const QString& user, const QString& folder);

// A message for the terminal, in lines of at most 78 characters broken
// between words: the one form of every refusal the program and its commands
// say there. A line of the message that begins with four blanks is a
// command given to run: it stays whole, as it is, on its own line.
QString wrappedForTerminal(const QString& paragraph);

// Writes `text` to `stream`: where that is a terminal, as text
// (platform/TerminalText.h), for it may name files and folders others
// named, whose names hold what a terminal would take as an escape; into a
// pipe or a file, byte for byte.
void writeForTerminal(std::FILE* stream, const QString& text);
