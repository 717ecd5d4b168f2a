// What scripts/run.sh and scripts/take-new-bank.sh have built, the build's
// target `program`: everything they run and everything the program takes
// from beside itself, so that a first run has it all and no later one runs
// a command left over from an older build; and none of the tests and
// benchmarks, which only scripts/test.sh waits for. Read from the build's
// own graph (Ninja's, as scripts/build.sh configures it).

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#ifdef QUOREND_NINJA
namespace {

// What Ninja's tool `tool` says of the target `program`, line by line, its
// indentation dropped.
QStringList ninjaSays(const char* tool) {
    QProcess ninja;
    ninja.start(QStringLiteral(QUOREND_NINJA), {"-C", QStringLiteral(QUOREND_BINARY_DIR), "-t", tool, "program"});
    EXPECT_TRUE(ninja.waitForFinished(60000));
    EXPECT_EQ(ninja.exitCode(), 0) << ninja.readAllStandardError().toStdString();
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(ninja.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        lines << line.trimmed();
    return lines;
}

}  // namespace
#endif

TEST(ProgramTarget, HoldsWhatTheProgramNeedsToStartAndNoTest) {
#ifndef QUOREND_NINJA
    GTEST_SKIP() << "the build folder is not Ninja's: its graph cannot be read";
#else
    // Its own inputs: what the scripts run.
    const QStringList direct = ninjaSays("query");
    for (const char* run : {"bin/quorend", "programfolder", "takebank"})
        EXPECT_TRUE(direct.contains(run)) << run << " in " << direct.join('\n').toStdString();
    // Everything it is made of: what the program takes from beside itself
    // (the delivered folder's database, pictures and help file, the help
    // reader, the modules), and no test, benchmark or fuzz target.
    const QStringList all = ninjaSays("inputs");
    for (const char* needed : {"db/quorend_db", "assets/quorend_assets", "help/quorend_help", "bin/quorend-helpreader",
                               "bin/quorend-net.so", "bin/quorend-print.so"})
        EXPECT_TRUE(all.contains(needed)) << needed;
    for (QString input : all) {
        for (const QString& top : {QStringLiteral(QUOREND_BINARY_DIR "/"), QStringLiteral(QUOREND_SOURCE_DIR "/")})
            if (input.startsWith(top)) input.remove(0, top.size());
        EXPECT_FALSE(input.startsWith("tests/") || input.startsWith("bench/") || input.startsWith("fuzz/"))
            << input.toStdString();
    }
#endif
}
