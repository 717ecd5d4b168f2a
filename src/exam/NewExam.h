#pragma once
// What a new exam clears before its first question beside the candidate's
// answers (answers::resetAnswerState, StoredAnswers.h): the simulator result
// files that the last exam recorded, and the console session file.

// Deletes the result file ("Simures/<name>.txt") of every Simulator_Confpath
// row that names one, then clears every name. A file already gone is
// skipped; a name that is not a plain file name is not followed.
void deleteSimulatorResultFiles();

// Leaves "SimCmds.txt" in the program folder existing and empty.
void emptyConsoleSessionFile();
