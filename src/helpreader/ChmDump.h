#pragma once
// Reads every object of a compiled help file with chmlib into a bundle
// (ui/HelpBundle.h). Runs only in the help reader process and in its fuzz
// target: chmlib may crash or loop on a damaged file.

#include <QByteArray>

// Done: every object read; NotHelpFile: chmlib does not open it; TooLarge:
// an object or the whole bundle is over its bound; Damaged: chmlib opens it
// but cannot list what it holds (a directory it cannot read).
enum class DumpResult { Done, NotHelpFile, TooLarge, Damaged };

DumpResult dumpHelpFile(const char* path, QByteArray* bundle);
