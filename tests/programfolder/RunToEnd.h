#pragma once
// Runs a program of the build as a process of its own, as the scripts run
// it, and gathers what it says.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace runtoend {

struct Ran {
    int exitCode = -1;  // -2: ended after the wait, or once it had said what was awaited
    QString out;
    QString err;
    QString said;  // its output and error output, simplified
};

// The environment the program and the commands run in: the home `home` (its
// data folder in it), the program folder `folder`, offscreen, and the
// program ending once its first window is shown.
inline QProcessEnvironment programEnvironment(const QString& home, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", QDir(home).filePath(".local/share"));
    env.insert("QUOREND_PROGRAM_DIR", folder);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUOREND_QUIT_WHEN_SHOWN", "1");
    return env;
}

// Runs `program` in `p` (its environment and the like set already) to its
// end; or, where `until` is given, until what it says holds that (the
// program's message box then waits for an answer that no one gives), or
// until `patienceMs` are over: it is then ended, and its exit code is -2.
inline Ran run(QProcess& p, const QString& program, const QStringList& args, const QString& until, int patienceMs) {
    p.start(program, args);
    Ran out;
    if (!p.waitForStarted()) {
        out.err = QStringLiteral("did not start: ") + p.errorString();
        out.said = out.err;
        return out;
    }
    QString both;
    const auto read = [&] {
        const QString o = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString e = QString::fromLocal8Bit(p.readAllStandardError());
        out.out += o;
        out.err += e;
        both += o + e;
    };
    QElapsedTimer patience;
    patience.start();
    while (p.state() != QProcess::NotRunning && patience.elapsed() < patienceMs) {
        p.waitForReadyRead(100);
        read();
        if (!until.isEmpty() && both.simplified().contains(until)) break;
    }
    const bool ended = p.state() == QProcess::NotRunning;
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    read();
    out.said = both.simplified();
    out.exitCode = !ended ? -2 : p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return out;
}

}  // namespace runtoend
