// Saving a graded exam's result file and replaying it, over exams of 1,000,
// 10,000 and 100,000 questions drawn in shuffled order from the largest bank,
// every question answered. The file goes through the results folder as the
// program writes and reads it. Budgets: at most 11x per decade of questions;
// 10,000 questions under 400 ms, 100,000 under 4 s.
//
//   quorend_bench --benchmark_filter=SaveReplay

#include <QFile>

#include <algorithm>
#include <random>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"

namespace {

constexpr int kLargestBank = 100000;

// The first `n` questions of the bank, answered, in a shuffled list order
// (as a Final Exam draws them).
void prepareShuffledExam(int n) {
    prepareExam(n);
    QVector<int> ids(n);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), std::mt19937(20240312));
    QVector<QVariant> rows;
    rows.reserve(2 * n);
    for (int i = 0; i < n; ++i) rows << i + 1 << ids[i];
    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM QuestIds"));
    con.ExecuteList(QStringLiteral("INSERT INTO QuestIds ([Index], QId) VALUES %1"), QStringLiteral("(?, ?)"), 2, rows);
    t.commit();
}

QString benchFile() { return appFile(QStringLiteral("results/bench-save-replay.erf")); }

bool save(benchmark::State& state) {
    QString refused;
    const QByteArray bytes = savedanswers::compose(&refused);
    QFile f(benchFile());
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        state.SkipWithError(("save failed: " + refused).toUtf8().constData());
        return false;
    }
    return true;
}

bool replay(benchmark::State& state) {
    QFile f(benchFile());
    QString error;
    if (!f.open(QIODevice::ReadOnly) || !savedanswers::replay(f.readAll(), &error)) {
        state.SkipWithError(("replay failed: " + error).toUtf8().constData());
        return false;
    }
    return true;
}

// Save, then replay: the figure the budgets hold.
void BM_SaveReplayExam(benchmark::State& state) {
    const int n = int(state.range(0));
    useBankFolder(kLargestBank);
    prepareShuffledExam(n);
    for (auto _ : state) {
        if (!save(state) || !replay(state)) break;
    }
    state.counters["file_MB"] = double(QFile(benchFile()).size()) / (1024.0 * 1024.0);
    state.SetComplexityN(n);
    QFile::remove(benchFile());
    leaveBankFolder();
}

// The two halves apart.
void BM_SaveReplayExam_SaveOnly(benchmark::State& state) {
    useBankFolder(kLargestBank);
    prepareShuffledExam(int(state.range(0)));
    for (auto _ : state) {
        if (!save(state)) break;
    }
    QFile::remove(benchFile());
    leaveBankFolder();
}

void BM_SaveReplayExam_ReplayOnly(benchmark::State& state) {
    useBankFolder(kLargestBank);
    prepareShuffledExam(int(state.range(0)));
    benchmark::State* s = &state;
    if (!save(*s)) {
        leaveBankFolder();
        return;
    }
    for (auto _ : state) {
        if (!replay(state)) break;
    }
    QFile::remove(benchFile());
    leaveBankFolder();
}

void examSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SaveReplayExam)->Apply(examSizes)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveReplayExam_SaveOnly)->Apply(examSizes);
BENCHMARK(BM_SaveReplayExam_ReplayOnly)->Apply(examSizes);
