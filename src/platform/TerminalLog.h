#pragma once
// What the layers below log (a failed statement with its text, Qt's own
// warnings) is for the program's developer: the person at the terminal is
// told what failed in the program's own words, in a message box or a
// command's report. Each program installs this first thing in its main.

// From now on only critical messages reach the terminal.
void keepLogOffTheTerminal();
