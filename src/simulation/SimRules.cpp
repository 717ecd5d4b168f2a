/*
 * Reads and updates a router-simulation question's simulator rows, and defines the SIM entry of
 * the type rules. confRow, expectedCommands, typedFlags and allTyped read the configuration row
 * and the expected commands, always skipping Command "NA". saveSession writes a session file, then
 * inside one database transaction stores its name, reads it back, grades it and recomputes
 * Attempted and Incorrect; the file is removed when any of these steps throws. resetAnswers clears
 * what a recording set, and typeRules holds the SQL and callbacks the grading code uses for
 * simulation questions.
 */
#include "simulation/SimRules.h"

#include <QFile>

#include "platform/Db.h"
#include "platform/console/ConsoleSession.h"
#include "simulation/SimResultFile.h"
#include "grading/MarkingRules.h"
#include "grading/TypeRules.h"

namespace simanswers {

namespace {

// NULL, empty and "NA" all mean no value.
bool none(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty() || v.toString() == QLatin1String("NA");
}

QString valueText(const QVariant& v) { return none(v) ? QString() : v.toString(); }

// The query takes the QId as its only parameter; a NULL result counts as 0.
int countOf(const QString& sql, int qid) { return gconDb().Scalar(sql, {qid}).toInt(); }

}  // namespace

// Only the first row is read. Having no row is the case setAttempted and saveSession treat as a
// question without a simulator entry.
std::optional<ConfRow> confRow(int qid) {
    const db::Recordset rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT Simuqname, Exp_Conf, Simuresfilename FROM Simulator_Confpath WHERE Qid = ?"), {qid});
    if (rs.Eof()) return std::nullopt;
    return ConfRow{rs.Fields(0).toString(), valueText(rs.Fields(1)), valueText(rs.Fields(2))};
}

QString recordedName(int qid) {
    const std::optional<ConfRow> row = confRow(qid);
    return row ? row->recordedName : QString();
}

// Skipping "NA" rows and ordering by Index here and in typedFlags keeps the i-th flag aligned with
// the i-th command.
QVector<simcommands::ExpectedCommand> expectedCommands(int qid) {
    QVector<simcommands::ExpectedCommand> out;
    gconDb().ForEachRow(
        QStringLiteral("SELECT [Index], Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2, CmdVal3, CmdVal4 "
                       "FROM Simulator_commands WHERE QId = ? AND Command <> 'NA' ORDER BY [Index]"),
        {qid}, [&](const db::Row& r) {
            simcommands::ExpectedCommand c;
            c.index = r.Fields(0).toInt();
            c.command = r.Fields(1).toString();
            c.cmdPmt = r.Fields(2).toString();
            c.devName = r.Fields(3).toString();
            c.response = valueText(r.Fields(4));
            // Fields 5 to 8 are CmdVal1 to CmdVal4, so values always holds four entries.
            for (int i = 5; i < 9; ++i) c.values << valueText(r.Fields(i));
            out << c;
        });
    return out;
}

QVector<bool> typedFlags(int qid) {
    QVector<bool> out;
    gconDb().ForEachRow(QStringLiteral("SELECT CmdTyped FROM Simulator_commands WHERE QId = ? AND Command <> 'NA' "
                                       "ORDER BY [Index]"),
                        {qid}, [&](const db::Row& r) { out << (r.Fields(0).toInt() == 1); });
    return out;
}

// A question with no expected commands gives 0 == 0 and so counts as fully typed.
bool allTyped(int qid) {
    return countOf(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND Command <> 'NA'"), qid) ==
           countOf(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 "
                                  "AND Command <> 'NA'"),
                   qid);
}

namespace {

// Marks typed every expected command that one of the recorded session's
// `lines` types; never unmarks one.
void gradeLines(int qid, const QStringList& lines) {
    db::Transaction tx(gconDb());
    // Each matching command gets one UPDATE, keyed by its Index and the QId.
    for (const simcommands::ExpectedCommand& c : expectedCommands(qid))
        if (simcommands::sessionTypes(lines, c))
            gconDb().Execute(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE [Index] = ? AND QId = ?"),
                             {c.index, qid});
    tx.commit();
}

}  // namespace

// No row sets Attempted to 0, a row with a recorded name sets it to 1, and a row without a name
// leaves Attempted unchanged.
void setAttempted(int qid) {
    const std::optional<ConfRow> row = confRow(qid);
    if (!row)
        gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 0 WHERE QId = ?"), {qid});
    else if (!row->recordedName.isEmpty())
        gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid});
}

void setIncorrect(int qid) {
    gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {allTyped(qid) ? 0 : 1, qid});
}

// The clearing is committed before setAttempted reads the row. With the name now NULL, Attempted
// changes only when the row is missing.
void resetAnswers(int qid) {
    {
        db::Transaction tx(gconDb());
        gconDb().Execute(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 0 WHERE QId = ?"), {qid});
        gconDb().Execute(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = NULL WHERE Qid = ?"), {qid});
        tx.commit();
    }
    setAttempted(qid);
}

// There are three starting cases: a recorded name is kept and nothing is written; nothing typed
// writes nothing and keeps the default result; anything else writes a file. All three reach the
// transaction below, so Attempted and Incorrect are recomputed even when nothing is written.
SaveOutcome saveSession(int qid, const QString& sessionText, simresults::NameDraw& draw) {
    SaveOutcome out;
    const std::optional<ConfRow> row = confRow(qid);
    if (row && !row->recordedName.isEmpty()) {
        out.result = SaveResult::AlreadyRecorded;
        out.name = row->recordedName;
    } else if (!console::ConsoleSession::nothingTyped(sessionText)) {
        // Checked before writing, so no file is created that no row could name.
        if (!row) {
            // Without its row the question has nowhere to record a session:
            // a file written now would be lost to the exam.
            out.result = SaveResult::NotWritten;
            out.error = QStringLiteral("Question %1 has no simulator entry in the question bank, so the session "
                                       "cannot be recorded.")
                            .arg(qid);
            return out;
        }
        // writeSession calls this only when all 100 names are taken, to spare files some row still
        // names.
        const auto isRecorded = [](const QString& name) {
            return gconDb().Scalar(QStringLiteral("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename = ?"),
                                   {name}).toInt() > 0;
        };
        const simresults::WriteOutcome written = simresults::writeSession(qid, sessionText, draw, isRecorded);
        if (!written.written) {
            out.result = SaveResult::NotWritten;
            out.error = written.error;
            return out;
        }
        out.result = SaveResult::Written;
        out.name = written.name;
    }

    // The name, the typed flags and the question's flags are stored together
    // or not at all: a recorded session is always a graded one, and a save
    // that fails leaves the question as it was, ready to be saved again.
    try {
        db::Transaction tx(gconDb());
        if (out.result == SaveResult::Written) {
            // Execute returns the number of rows it changed. Any count other than 1 becomes an
            // error, so the catch below removes the file.
            if (gconDb().Execute(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = ?"),
                                 {out.name, qid}) != 1)
                throw db::DbError("the question's simulator entry took no file name");
            // Grading reads the file back rather than using sessionText, so the flags follow
            // exactly what the file replays after the Windows-1252 round trip and splitLines.
            const simresults::ReadOutcome read = simresults::readLines(out.name);
            if (!read.lines)
                throw db::DbError(
                    QStringLiteral("the session just written could not be read back: %1").arg(read.error).toStdString());
            gradeLines(qid, *read.lines);
        }
        // These run after gradeLines inside the same transaction, so setIncorrect sees the new
        // CmdTyped values and setAttempted sees the stored name.
        setAttempted(qid);
        setIncorrect(qid);
        tx.commit();
    } catch (const std::exception& e) {
        // No file without its name: the session stays in the console.
        if (out.result == SaveResult::Written) QFile::remove(simresults::filePath(out.name));
        // Any failure, even one that happened while only refreshing the flags of an already
        // recorded or untyped question, is reported as NotWritten with no name.
        out.result = SaveResult::NotWritten;
        out.error = QStringLiteral("The session could not be recorded: %1").arg(QString::fromUtf8(e.what()));
        out.name.clear();
    }
    return out;
}

// The rules are built once, on the first call, and the same object is returned for the rest of the
// run.
const TypeRules& typeRules() {
    using savedlabels::Label;
    // verdictSql expects the outer query to name its row e. "(c.CmdTyped = 1) IS NOT 1" holds for
    // 0 and also for NULL, so a command with no flag counts as untyped. The reset statement's "IS
    // NOT 0" likewise reaches NULL flags.
    static const TypeRules rules{
        .code = QStringLiteral("SIM"),
        .readAnswers = answers::readCommands,
        .resetStatements = {QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 0 WHERE CmdTyped IS NOT 0")},
        .answered = marking::anyCommandTyped,
        .judge = marking::whole<marking::everyCommandTyped>,
        // No expected command (one not "NA") is left untyped.
        .verdictSql =
            QStringLiteral("NOT EXISTS (SELECT 1 FROM Simulator_commands c WHERE c.QId = e.QId AND c.Command <> 'NA'"
                           " AND (c.CmdTyped = 1) IS NOT 1)"),
        .savedQueries = {{QStringLiteral("SELECT QId, [Index], rowid FROM Simulator_commands WHERE QId IN %1"
                                         " AND CmdTyped = 1 ORDER BY QId, [Index]"),
                          {QStringLiteral("ansid : ")},
                          true}},
        .savedRows = {{Label::AnsId, SavedRow::TypedCommand}},
        .savedSizeSql = typerules::savedSizeOfRows(QStringLiteral("Simulator_commands"),
                                                   QString::number(typerules::kNumberLineBytes)),
    };
    return rules;
}

}  // namespace simanswers
