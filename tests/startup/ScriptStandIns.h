#pragma once
// What the tests that run copies of the scripts lay on a PATH of their own:
// links to the system's tools the scripts use, and stand-in scripts.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "common/ProgramFixture.h"

namespace scriptstandins {

// Where the system has the tool `tool`, or empty.
inline QString systemTool(const char* tool) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) {
        const QString path = QDir(dir).filePath(tool);
        if (QFile::exists(path)) return path;
    }
    return {};
}

// The test's folders `dirs`, each made, and open to everyone (the scripts
// run as root judge whose a folder is, and run as a user read it), and a
// copy of each of the checkout's folders `copied` ("scripts", ".ci") in
// `checkout`.
inline void layCheckout(std::initializer_list<const QTemporaryDir*> dirs, const QString& checkout,
                        std::initializer_list<const char*> copied = {"scripts"}) {
    for (const QTemporaryDir* dir : dirs) {
        ASSERT_TRUE(dir->isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
    }
    for (const char* folder : copied)
        copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/") + QLatin1String(folder), QDir(checkout).filePath(folder));
}

// A link in `bin` to each of `tools` the system has; each must be there but
// those in `optional`.
inline void linkSystemTools(const QString& bin, std::initializer_list<const char*> tools,
                            std::initializer_list<const char*> optional = {}) {
    for (const char* tool : tools) {
        const QString found = systemTool(tool);
        if (found.isEmpty() && std::find_if(optional.begin(), optional.end(), [&](const char* o) {
                                   return QByteArray(o) == tool;
                               }) != optional.end())
            continue;
        ASSERT_FALSE(found.isEmpty()) << tool;
        ASSERT_TRUE(QFile::link(found, QDir(bin).filePath(tool))) << tool;
    }
}

// An executable bash script at `path` with `body`. What stood there goes
// first: a link to the system's own tool, written through, would replace
// that tool.
inline void writeScript(const QString& path, const QByteArray& body) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << path.toStdString();
    f.write("#!/bin/bash\n" + body + "\n");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
}

// How a copy of a script ended: its status (-1: it did not end by itself
// within a minute, or crashed) and what it wrote.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the bash in `bin` with `args` in `p` (its environment, folder and
// the like set already) to its end, a minute at the most.
inline Finished runBash(QProcess& p, const QString& bin, const QStringList& args) {
    p.start(QDir(bin).filePath("bash"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

}  // namespace scriptstandins
