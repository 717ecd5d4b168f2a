#pragma once
// How a probe starts, first thing, as the program does: its command line
// judged, its folder found by the rule from the environment it was given,
// then startAsOwnerOf. A refusal goes to the error output.

#include <cstdio>

#include "platform/AppPaths.h"
#include "programfolder/FolderOwner.h"
#include "programfolder/KeptEnvironment.h"

// Whether the probe may go on (else it ends with status 1).
inline bool startedAsTheProgram(int argc, char* argv[]) {
    QString refused = keptenvironment::refusedArguments(argc, argv);
    if (refused.isEmpty()) refused = folderowner::startAsOwnerOf(appPath());
    if (refused.isEmpty()) return true;
    std::fprintf(stderr, "%s\n", qPrintable(refused));
    return false;
}
