#pragma once
// Simulator result files: a router-simulation question's recorded console
// session, "Simures/<name>.txt" below the program folder, where the name is
// the question's QId followed by two drawn digits. A file is written once, in
// the Windows-1252 code page, the session text followed by CR LF, and never
// overwritten. A file holds at most kMaxFileBytes: a longer one, or anything
// under a file's name that is not a plain file, was never written by a
// session, and is not read.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <random>

#include "platform/console/ConsoleSession.h"

namespace simresults {

// The most a result file holds: the longest session the console keeps, as
// stored, and the CR LF after it.
inline constexpr qint64 kMaxFileBytes = console::ConsoleSession::kMaxStoredLength + 2;

// The folder of the result files ("Simures" below the program folder).
QString folder();
QString filePath(const QString& name);

// The digit a draw r (0 <= r < 1) gives: r x 862150000 to the nearest integer
// (ties to even), its last decimal digit.
QChar digitOf(double r);

// Draws the two digits of result-file names: one generator, seeded once (from
// the clock, unless a seed is given), for the whole run.
class NameDraw {
public:
    NameDraw();
    explicit NameDraw(unsigned seed) : m_gen(seed) {}
    // Two digits, each "0" to "9".
    QString digits();
    // A number 0 <= n < bound.
    int below(int bound);

private:
    double next();
    std::mt19937 m_gen;
};
// The program's one draw.
NameDraw& nameDraw();

// How writing a session ended.
struct WriteOutcome {
    bool written = false;
    QString name;   // the name written (without folder and extension)
    QString error;  // why nothing was written
};

// Writes a session for question `qid` under a name not on disk: the drawn
// digits when that name is free, otherwise a name drawn among the free ones;
// when all 100 names are taken, the question's files that `isRecorded` does
// not claim are removed first. A missing folder, a session longer than a file
// holds or holding a letter the code page lacks (it would come back as "?"),
// or a failed write leaves no file and says why.
WriteOutcome writeSession(int qid, const QString& sessionText, NameDraw& draw,
                          const std::function<bool(const QString& name)>& isRecorded);

// A recorded file read back: its lines (see simcommands::splitLines), or
// none and why not, in words for the candidate. What is not a plain file (a
// pipe, a device, a folder) or is larger than kMaxFileBytes gets its answer at
// once, without waiting or reading on; a name that is not a plain file name
// is never looked at.
struct ReadOutcome {
    std::optional<QStringList> lines;
    QString error;
};
ReadOutcome readLines(const QString& name);

// The console text of a recorded file as the console takes it back: every
// line preceded by CR LF.
QString sessionFromLines(const QStringList& lines);

}  // namespace simresults
