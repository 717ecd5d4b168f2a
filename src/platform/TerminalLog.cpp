#include "platform/TerminalLog.h"

#include "platform/TerminalText.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

QtMessageHandler& passedOn() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

struct WorkingAs {
    QString user;
    QString folder;
    QString display;  // what the display's plugin said when it could not be reached
};

WorkingAs& workingAs() {
    static WorkingAs as;
    return as;
}

// The display turned away a program that took another user's rights: said
// in words that fit, and the program ends.
[[noreturn]] void displayRefused() {
    const WorkingAs& as = workingAs();
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString said = QStringLiteral(
                             "Quorend was started as root on the program folder %1, which is %2's, so it runs as %2; "
                             "but the display %3 does not let %2 in (%4). Run Quorend as %2, in %2's own session: "
                             "letting %2 in to root's display would let %2 read what root types there and drive "
                             "root's windows.\n")
                             .arg(as.folder, as.user, display.isEmpty() ? QStringLiteral("(none set)") : display,
                                  as.display.trimmed());
    writeForTerminal(stderr, said);
    ::_exit(1);
}

void criticalOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!workingAs().user.isEmpty()) {
        if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
            text.contains(QLatin1String("could not connect to display")))
            workingAs().display = text;
        if (type == QtFatalMsg && !workingAs().display.isEmpty()) displayRefused();
    }
    if ((type == QtCriticalMsg || type == QtFatalMsg) && passedOn()) passedOn()(type, context, text);
}

}  // namespace

void keepLogOffTheTerminal() {
    // Installed twice, it keeps the handler it replaced the first time.
    if (const QtMessageHandler replaced = qInstallMessageHandler(criticalOnly); replaced != criticalOnly)
        passedOn() = replaced;
}

void noteWorkingAs(const QString& user, const QString& folder) { workingAs() = {user, folder, {}}; }

QString wrappedForTerminal(const QString& paragraph) {
    QStringList lines;
    for (const QString& line : paragraph.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("    "))) {
            lines << line;
            continue;
        }
        QString out;
        int lineLength = 0;
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (lineLength > 0 && lineLength + 1 + word.size() > 78) {
                out += QLatin1Char('\n');
                lineLength = 0;
            } else if (lineLength > 0) {
                out += QLatin1Char(' ');
                ++lineLength;
            }
            out += word;
            lineLength += int(word.size());
        }
        lines << out;
    }
    return lines.join(QLatin1Char('\n'));
}

void writeForTerminal(std::FILE* stream, const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (::isatty(::fileno(stream)) == 1) {
        TerminalText shown;
        bytes = shown.feed(bytes) + shown.finish();
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
