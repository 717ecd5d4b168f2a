// What scripts/fuzz.sh does with each input the help reader's fuzz target
// found: reads it with the help reader, as the program of this build does
// (ui/ChmArchive, which judges the reader's sanitizer reports as in the
// tests: ui/ReaderReport.h), and says what came of it, one line a file.
//
// Usage: judge_help_finding FILE...
// A report in the reader's own code ends this process with that report (an
// abort, as it ends the program); any other outcome is said and the status
// is 0: "contained inside chmlib: <report>", "damaged (no report: the reader
// failed, or did not end in time)", "not a help file", "read whole (no
// fault when read again)". Status 1: a file missing, or no reader.

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "ui/ChmArchive.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: judge_help_finding FILE...\n");
        return 1;
    }
    ChmArchive::setReaderProgram(QStringLiteral(QUOREND_HELP_READER));
    int status = 0;
    for (const QString& file : files) {
        const ChmArchive archive(file);
        QString verdict;
        switch (archive.failure()) {
        case ChmArchive::Failure::None: verdict = QStringLiteral("read whole (no fault when read again)"); break;
        case ChmArchive::Failure::NotHelpFile: verdict = QStringLiteral("not a help file"); break;
        case ChmArchive::Failure::Damaged:
            verdict = archive.readerReport().isEmpty()
                          ? QStringLiteral("damaged (no report: the reader failed, or did not end in time)")
                          : QStringLiteral("contained inside chmlib: ") + archive.readerReport();
            break;
        case ChmArchive::Failure::Missing: verdict = QStringLiteral("missing or unreadable"); status = 1; break;
        case ChmArchive::Failure::NoReader:
            verdict = QStringLiteral("the reader %1 cannot be started").arg(ChmArchive::readerProgram());
            status = 1;
            break;
        }
        std::printf("%s: %s\n", QFile::encodeName(file).constData(), verdict.toUtf8().constData());
        std::fflush(stdout);
    }
    return status;
}
