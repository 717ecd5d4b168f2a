#pragma once
// The stored answer of a router-simulation question: the recorded result
// file's name (Simulator_Confpath.Simuresfilename), the typed flag of each
// expected command (Simulator_commands.CmdTyped) and the question's
// Attempted and Incorrect flags in QuestIds. The simulation window's Save
// and Close, Reset and read-only views go through these.

#include <QString>
#include <QVector>

#include <optional>

#include "simulation/SimCommands.h"

struct TypeRules;

namespace simresults {
class NameDraw;
}

namespace simanswers {

// The question's Simulator_Confpath row.
struct ConfRow {
    QString question;      // Simuqname
    QString expConf;       // Exp_Conf; "" when "NA" or Null
    QString recordedName;  // Simuresfilename; "" when Null, "" or "NA"
};
std::optional<ConfRow> confRow(int qid);
QString recordedName(int qid);

// The expected commands (not "NA") in the order of their Index, and for each
// whether it is marked typed.
QVector<simcommands::ExpectedCommand> expectedCommands(int qid);
QVector<bool> typedFlags(int qid);
bool allTyped(int qid);

// Attempted: 0 without a Simulator_Confpath row, 1 with a recorded name,
// otherwise left as it is.
void setAttempted(int qid);
// Incorrect: 0 when every expected command is typed (or there are none), else 1.
void setIncorrect(int qid);
// Reset: no command typed, no name recorded (the file stays on disk), then
// Attempted as setAttempted leaves it.
void resetAnswers(int qid);

enum class SaveResult {
    AlreadyRecorded,  // a session is recorded: nothing written or graded
    NothingTyped,     // the console holds no session: nothing written
    Written,          // written, recorded and graded
    NotWritten,       // nothing could be recorded: no file kept, nothing stored
};
struct SaveOutcome {
    SaveResult result = SaveResult::NothingTyped;
    QString name;
    QString error;
};
// Save and Close: writes the session as the question's result file, records
// its name and grades it, then sets the question's Attempted and Incorrect
// flags, all in one transaction. Anything that fails on the way (the file, a
// question without its Simulator_Confpath row, a statement) stores nothing,
// removes the file written and says why; the session can be saved again.
SaveOutcome saveSession(int qid, const QString& sessionText, simresults::NameDraw& draw);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace simanswers
