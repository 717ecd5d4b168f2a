#include "ui/ReaderReport.h"

#include <algorithm>

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

enum class Side { Neither, Chmlib, Reader };

// "    #3 0x7f2ea4cb5a8a in chm_enumerate (/lib/libchm.so.1+0x2a8a) (BuildId: …)"
bool isFrame(const QString& line, bool* first) {
    static const QRegularExpression frame(QStringLiteral("^\\s*#(\\d+)\\s+0x[0-9a-fA-F]+"));
    const auto m = frame.match(line);
    if (m.hasMatch()) *first = m.captured(1) == QLatin1String("0");
    return m.hasMatch();
}

// chmlib by its library, or by its sources where its debugging symbols are
// installed; the reader's own code by its sources, which only a report whose
// frames were named by llvm-symbolizer shows.
Side sideOf(const QString& frame) {
    static const QRegularExpression chmlib(QStringLiteral("libchm\\.so|(^|[\\s/])(chm_lib|lzx)\\.c:"));
    static const QRegularExpression reader(QStringLiteral("(^|[\\s/])src/helpreader/[^\\s/]+:\\d+"));
    if (chmlib.match(frame).hasMatch()) return Side::Chmlib;
    if (reader.match(frame).hasMatch()) return Side::Reader;
    return Side::Neither;
}

// The frame that decides a stack, or -1.
qsizetype decidingFrame(const QStringList& stack) {
    for (qsizetype i = 0; i < stack.size(); ++i)
        if (sideOf(stack[i]) != Side::Neither) return i;
    return -1;
}

// A frame's function ("LZXreset"), else its library and offset
// ("libchm.so.1+0x3602").
QString placeOf(QString frame) {
    static const QRegularExpression buildId(QStringLiteral(" \\(BuildId: [0-9a-fA-F]+\\)"));
    frame.remove(buildId);
    frame = frame.trimmed();
    const qsizetype in = frame.indexOf(QLatin1String(" in "));
    if (in < 0) {
        const QString module = frame.mid(frame.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
        return module.mid(module.lastIndexOf(QLatin1Char('/')) + 1);
    }
    QString place = frame.mid(in + 4);
    const qsizetype cut =
        place.endsWith(QLatin1Char(')')) ? place.lastIndexOf(QLatin1String(" (")) : place.lastIndexOf(QLatin1Char(' '));
    if (cut > 0) place.truncate(cut);
    return place;
}

}  // namespace

ReaderReport judgeReaderReport(const QByteArray& errors) {
    static const QRegularExpression error(QStringLiteral("^==\\d+==ERROR: (\\w+Sanitizer: .*?)(?: on | \\(|$)"));
    static const QRegularExpression check(QStringLiteral("Sanitizer.*CHECK failed"));
    QString kind;
    QList<QStringList> stacks;
    for (const QString& line : QString::fromUtf8(errors).split(QLatin1Char('\n'))) {
        bool first = false;
        if (isFrame(line, &first)) {
            if (first || stacks.isEmpty()) stacks.append(QStringList());
            stacks.last() << line;
        } else if (line.contains(QLatin1String("runtime error: "))) {
            // Undefined behaviour is looked for only in code built with the
            // sanitizers: never chmlib's.
            return {ReaderReport::Origin::Reader, line.trimmed()};
        } else if (const auto m = error.match(line); m.hasMatch() && kind.isEmpty()) {
            kind = m.captured(1);
        } else if (kind.isEmpty() && check.match(line).hasMatch()) {
            kind = line.trimmed();
        }
    }
    if (kind.isEmpty()) return {};
    ReaderReport report{ReaderReport::Origin::Reader, kind};
    if (stacks.isEmpty()) return report;
    const QStringList& fault = stacks.first();
    const qsizetype at = decidingFrame(fault);
    if (at < 0) return report;
    report.summary += QLatin1String(" in ") + placeOf(fault[at]);
    const auto isReaders = [](const QString& frame) { return sideOf(frame) == Side::Reader; };
    // The fault's stack must reach chmlib first and the reader's code after
    // it: one that never reaches the reader's code is cut short or was not
    // named, and nothing in it can be told apart.
    if (sideOf(fault[at]) != Side::Chmlib || std::none_of(fault.begin() + at, fault.end(), isReaders)) return report;
    for (qsizetype s = 1; s < stacks.size(); ++s) {
        const qsizetype i = decidingFrame(stacks[s]);
        if (i >= 0 && isReaders(stacks[s][i])) return report;
    }
    report.origin = ReaderReport::Origin::Chmlib;
    return report;
}
