/*
 * Reads a router-simulation question's simulator rows and keeps its grading flags up to date.
 * confRow gives the question's configuration row, including the recorded result-file name, and
 * expectedCommands and typedFlags give its expected commands in Index order. saveSession writes a
 * new session file through simresults, stores its name, and then has grade mark CmdTyped for each
 * expected command the recorded lines type. setAttempted and setIncorrect derive the QuestIds
 * flags from those rows, and resetAnswers clears the typed flags and the recorded name.
 */
#include "simulation/SimAnswers.h"

#include <QFile>

#include "platform/Db.h"
#include "platform/SimCtl.h"
#include "simulation/SimResultFile.h"

namespace simanswers {

namespace {

// A NULL, empty or "NA" field counts as no value, so callers see one empty string for all three.
bool none(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty() || v.toString() == QLatin1String("NA");
}

QString valueText(const QVariant& v) { return none(v) ? QString() : v.toString(); }

// The query must take the QId as its only parameter and yield one number; a NULL result converts
// to 0.
int countOf(const QString& sql, int qid) { return gconDb().Scalar(sql, {qid}).toInt(); }

}  // namespace

// Only the first row is read. No row at all (Eof) is a different case from a row whose recorded
// name is empty, and setAttempted relies on telling them apart.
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

// Rows whose Command is "NA" are skipped here, in typedFlags and in allTyped, all ordered by
// Index, so the i-th typed flag belongs to the i-th command.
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
            // Fields 5 to 8 are CmdVal1 to CmdVal4, so values always holds four entries, an unused
            // one as an empty string.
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

// Compares the number of expected commands with the number marked typed. A question with no
// expected commands gives 0 == 0 and so counts as fully typed.
bool allTyped(int qid) {
    return countOf(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND Command <> 'NA'"), qid) ==
           countOf(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 "
                                  "AND Command <> 'NA'"),
                   qid);
}

// Grades the file already recorded for the question. No recorded name or no readable lines leaves
// every flag as it is, and flags are only ever set to 1 here.
void grade(int qid) {
    const QString name = recordedName(qid);
    if (name.isEmpty()) return;
    const std::optional<QStringList> lines = simresults::readLines(name);
    if (!lines) return;
    db::Transaction tx(gconDb());
    for (const simcommands::ExpectedCommand& c : expectedCommands(qid))
        if (simcommands::sessionTypes(*lines, c))
            gconDb().Execute(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE [Index] = ? AND QId = ?"),
                             {c.index, qid});
    tx.commit();
}

// Three cases: no configuration row sets Attempted to 0, a row with a recorded name sets it to 1,
// and a row without one leaves Attempted unchanged.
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

// The inner block commits before setAttempted reads the row back. With the name now NULL,
// setAttempted only changes Attempted when the row is missing.
void resetAnswers(int qid) {
    {
        db::Transaction tx(gconDb());
        gconDb().Execute(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 0 WHERE QId = ?"), {qid});
        gconDb().Execute(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = NULL WHERE Qid = ?"), {qid});
        tx.commit();
    }
    setAttempted(qid);
}

// An already recorded session wins: its name is returned and nothing is written, so the first
// recording stays until resetAnswers clears it.
SaveOutcome saveSession(int qid, const QString& sessionText, simresults::NameDraw& draw) {
    SaveOutcome out;
    const std::optional<ConfRow> row = confRow(qid);
    if (row && !row->recordedName.isEmpty()) {
        out.result = SaveResult::AlreadyRecorded;
        out.name = row->recordedName;
        return out;
    }
    if (SimCtl::nothingTyped(sessionText)) return out;

    // writeSession uses this only when all 100 names of the question are taken, so that it spares
    // files a configuration row still names.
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
    // The file is on disk from here on; storing its name is what makes it the question's session.
    try {
        gconDb().Execute(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = ?"),
                         {written.name, qid});
    } catch (const db::DbError& e) {
        // No file without its name: the session stays in the console.
        QFile::remove(simresults::filePath(written.name));
        out.result = SaveResult::NotWritten;
        out.error = QString::fromUtf8(e.what());
        return out;
    }
    out.result = SaveResult::Written;
    out.name = written.name;
    // grade runs only after the name is stored, because it finds the file through recordedName.
    grade(qid);
    return out;
}

}  // namespace simanswers
