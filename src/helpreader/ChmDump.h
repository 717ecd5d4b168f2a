#pragma once
// Reads every object of a compiled help file with chmlib into a bundle
// (ui/HelpBundle.h). Runs only in the help reader process and in its fuzz
// target: chmlib may crash or loop on a damaged file.

#include <QByteArray>

enum class DumpResult { Done, NotHelpFile, TooLarge };

DumpResult dumpHelpFile(const char* path, QByteArray* bundle);
