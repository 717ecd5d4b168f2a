/*
 * Places, names, writes and reads back simulator result files. Names are the QId followed by two
 * digits drawn by a NameDraw, whose mt19937 is seeded once. writeSession picks a name, checks that
 * the text fits the Windows-1252 code page and kMaxFileBytes, and writes it through wholefile.
 * readLines reads with the same size bound and splits the text with simcommands::splitLines. The
 * isRecorded callback is the only tie to the database: it decides which files may be removed when
 * all names are taken.
 */
#include "simulation/SimResultFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "platform/AppPaths.h"
#include "platform/Cp1252.h"
#include "platform/WholeFile.h"
#include "simulation/SimCommands.h"
#include "platform/ShellWord.h"

namespace simresults {

namespace {

// Rejects an empty name, ".", "..", and any name holding a slash or backslash, so a name can never
// reach outside the folder.
bool plainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// Example: qid 57 and n 3 give "5703". n runs from 0 to 99, so each question has 100 names.
QString nameFor(int qid, int n) {
    return QString::number(qid) + QString::number(n).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString folder() { return appFile(QStringLiteral("Simures")); }

QString filePath(const QString& name) { return QDir(folder()).filePath(name + QStringLiteral(".txt")); }

// Example: r = 0.7071 gives 609626265 and so the digit '5'. Since r is not negative, n is not
// negative either, and n % 10 lies in 0 to 9.
QChar digitOf(double r) {
    const double scaled = std::nearbyint(r * 862150000.0);  // the default rounding: ties to even
    const auto n = static_cast<long long>(scaled);
    return QChar(u'0' + int(n % 10));
}

// Only the low 32 bits of the millisecond clock seed the generator, so two draws built in the same
// millisecond produce the same digits.
NameDraw::NameDraw() : m_gen(unsigned(QDateTime::currentMSecsSinceEpoch() & 0xffffffffu)) {}

// Asks for 32 random bits, one mt19937 output per draw.
double NameDraw::next() { return std::generate_canonical<double, 32>(m_gen); }

QString NameDraw::digits() {
    QString out;
    out += digitOf(next());
    out += digitOf(next());
    return out;
}

// bound must be at least 1. writeSession calls this only with a non-empty list, so the result is a
// valid index into it.
int NameDraw::below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_gen); }

NameDraw& nameDraw() {
    static NameDraw draw;
    return draw;
}

WriteOutcome writeSession(int qid, const QString& sessionText, NameDraw& draw,
                          const std::function<bool(const QString&)>& isRecorded) {
    WriteOutcome out;
    // Checked first, so a missing folder is reported as such rather than as a failed write.
    if (!QFileInfo(folder()).isDir()) {
        out.error = QStringLiteral("The folder for simulator results (%1) does not exist.")
                        .arg(quoted(folder()));
        return out;
    }
    const auto freeNames = [qid] {
        QStringList names;
        for (int n = 0; n < 100; ++n)
            if (!wholefile::occupied(filePath(nameFor(qid, n)))) names << nameFor(qid, n);
        return names;
    };
    // A name is taken by anything under it, a link to nowhere too.
    QString name = QString::number(qid) + draw.digits();
    // All 100 names are scanned only when the drawn name is taken; the name is then chosen
    // uniformly among the free ones.
    if (wholefile::occupied(filePath(name))) {
        QStringList names = freeNames();
        if (names.isEmpty()) {
            // Every name is taken: the files no question records are earlier
            // sessions that Reset set aside.
            for (int n = 0; n < 100; ++n)
                if (!isRecorded(nameFor(qid, n))) QFile::remove(filePath(nameFor(qid, n)));
            names = freeNames();
        }
        if (names.isEmpty()) {
            out.error = QStringLiteral("Every result file name of question %1 is in use.").arg(qid);
            return out;
        }
        // Example: for qid 57 with names 00 to 97 taken, names holds "5798" and "5799", and
        // below(2) picks one of them.
        name = names.at(draw.below(int(names.size())));
    }

    // Written whole or not at all: a session cut short by a full disk would
    // grade as a session the candidate did not type.
    const QString path = filePath(name);
    // Checked before anything is written, so a refused session leaves no file behind.
    if (const QString lacked = cp1252::lacked(sessionText); !lacked.isEmpty()) {
        // They would come back as "?": the recorded session would not be the one on the screen.
        out.error = QStringLiteral("The session holds letters a result file cannot keep: %1.")
                        .arg(cp1252::quotedEach(lacked));
        return out;
    }
    // The limit applies to the encoded bytes plus CR LF. Windows-1252 uses one byte per character,
    // so the message can state the limit in characters.
    const QByteArray bytes = cp1252::encode(sessionText) + "\r\n";
    if (bytes.size() > kMaxFileBytes) {
        out.error = QStringLiteral("The session is longer than a result file holds (%1 characters at the most).")
                        .arg(console::ConsoleSession::kMaxStoredLength);
        return out;
    }
    // wholefile::write reports failure as non-empty text; written then stays false and no name is
    // returned.
    if (const QString failed = wholefile::write(path, bytes); !failed.isEmpty()) {
        out.error =
            QStringLiteral("The session could not be written to %1: %2").arg(quoted(path), failed);
        return out;
    }
    out.written = true;
    out.name = name;
    return out;
}

ReadOutcome readLines(const QString& name) {
    ReadOutcome out;
    if (!plainName(name)) {
        out.error = QStringLiteral("its name is not a file name");
        return out;
    }
    // The size callback ignores the size it is given and always allows kMaxFileBytes, the same
    // bound writeSession enforces.
    const wholefile::ReadOutcome read = wholefile::read(filePath(name), [](qint64) { return kMaxFileBytes; });
    using Status = wholefile::ReadOutcome::Status;
    switch (read.status) {
    case Status::Read:
        out.lines = simcommands::splitLines(cp1252::decode(read.content));
        break;
    case Status::Missing: out.error = QStringLiteral("the file is missing"); break;
    case Status::NotAFile: out.error = QStringLiteral("it is not a plain file"); break;
    case Status::TooLarge: out.error = QStringLiteral("it is larger than any session the console records"); break;
    case Status::Unreadable: out.error = read.error; break;
    }
    return out;
}

// Example: lines "a" and "b" give "\r\na\r\nb"; an empty list gives an empty string.
QString sessionFromLines(const QStringList& lines) {
    QString out;
    for (const QString& line : lines) out += QStringLiteral("\r\n") + line;
    return out;
}

}  // namespace simresults
