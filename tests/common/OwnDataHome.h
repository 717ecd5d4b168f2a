#pragma once
// A home and a data folder of the process's own, so that nothing it runs can
// reach the candidate's program folder: HOME and XDG_DATA_HOME point at a
// fresh temporary folder (removed when the process ends) and
// QUOREND_PROGRAM_DIR is unset, for this process and every process it starts.
// The tests' main, the benchmarks' main and the fuzz targets call it before
// anything else. Header only: the fuzz targets link the rules alone.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Returns the folder now standing for the home folder.
inline QString useOwnDataHome() {
    static QTemporaryDir home(QDir(QDir::tempPath()).filePath(QStringLiteral("quorend-home-XXXXXX")));
    if (!home.isValid()) {
        std::fprintf(stderr, "no home folder of its own can be made in %s\n", qPrintable(QDir::tempPath()));
        std::exit(1);
    }
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qunsetenv("QUOREND_PROGRAM_DIR");
    return home.path();
}
