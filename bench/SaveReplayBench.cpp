// Saving a graded exam's result and reopening it, over exams of 1,000,
// 10,000 and 100,000 questions drawn in shuffled order from the largest bank,
// every question answered, as the program does both: the file written whole
// into the results folder with its row and its digest, then read back within
// the bank's bound, checked against its digest and replayed. Budgets: at most
// 11x per decade of questions; 10,000 questions under 400 ms, 100,000 under
// 4 s.
//
//   quorend_bench --benchmark_filter=SaveReplay

#include "SaveReplayBench.h"

#include <QFile>

#include <algorithm>
#include <random>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "grading/ResultsIndex.h"
#include "grading/SavedAnswerFile.h"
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

SavedResult benchResult() {
    SavedResult r;
    r.candidateName = QStringLiteral("Bench Candidate");
    r.userName = QStringLiteral("bench");
    r.examName = QStringLiteral("Final Exam");
    r.examDate = QDate(2024, 3, 12);
    r.examTime = QTime(15, 45, 12);
    r.score = 780;
    r.passScore = 700;
    r.maxScore = 1000;
    r.percentage = 78;
    r.result = QStringLiteral("Pass");
    return r;
}

// The grade window's Save.
bool save(benchmark::State& state, SavedResult* saved) {
    const results::SaveOutcome out = results::saveResult(benchResult());
    if (out.status != results::SaveOutcome::Status::Saved) {
        state.SkipWithError(("save failed: " + out.error).toUtf8().constData());
        return false;
    }
    *saved = out.saved;
    return true;
}

// The saved-results window's reopening, without the grade window.
bool reopen(benchmark::State& state, const SavedResult& saved) {
    const auto out = results::reopenResult(saved);
    if (!out.ok) state.SkipWithError(("reopen failed: " + out.error).toUtf8().constData());
    return out.ok;
}

// Its Delete, so that the same exam can be saved again.
void forget(const SavedResult& saved) { results::deleteResult(saved); }

// Save, then reopen: the figure the budgets hold.
void BM_SaveReplayExam(benchmark::State& state) {
    const int n = int(state.range(0));
    useBankFolder(kLargestBank);
    prepareShuffledExam(n);
    SavedResult saved;
    for (auto _ : state) {
        if (!save(state, &saved) || !reopen(state, saved)) break;
        forget(saved);
    }
    if (save(state, &saved)) {
        state.counters["file_MB"] = double(QFile(results::resultFilePath(saved.fileName)).size()) / (1024.0 * 1024.0);
        forget(saved);
    }
    state.SetComplexityN(n);
    leaveBankFolder();
}

// The two halves apart.
void BM_SaveReplayExam_SaveOnly(benchmark::State& state) {
    useBankFolder(kLargestBank);
    prepareShuffledExam(int(state.range(0)));
    SavedResult saved;
    for (auto _ : state) {
        if (!save(state, &saved)) break;
        forget(saved);
    }
    leaveBankFolder();
}

// Runs `measure` on the saved result of a shuffled exam of state.range(0)
// questions, deleted again afterwards.
template <class Measure>
void onSavedExam(benchmark::State& state, Measure measure) {
    useBankFolder(kLargestBank);
    prepareShuffledExam(int(state.range(0)));
    SavedResult saved;
    if (save(state, &saved)) {
        measure(saved);
        forget(saved);
    }
    leaveBankFolder();
}

void BM_SaveReplayExam_ReplayOnly(benchmark::State& state) {
    onSavedExam(state, [&](const SavedResult& saved) {
        for (auto _ : state) {
            if (!reopen(state, saved)) break;
        }
    });
}

// The digest of the result's file, computed once at Save and once at each
// reopening: its part of the two figures above.
void BM_SaveReplayExam_Digest(benchmark::State& state) {
    onSavedExam(state, [&](const SavedResult& saved) {
        QFile f(results::resultFilePath(saved.fileName));
        f.open(QIODevice::ReadOnly);
        const QByteArray content = f.readAll();
        for (auto _ : state) benchmark::DoNotOptimize(results::fileDigest(content));
        state.counters["file_MB"] = double(content.size()) / (1024.0 * 1024.0);
    });
}

// What the bank makes of the result's questions, which a bank update asks
// of every saved result before it takes a new bank: the file read through
// and one question of the bank asked for the whole file.
void BM_SaveReplayExam_BankGaps(benchmark::State& state) {
    onSavedExam(state, [&](const SavedResult& saved) {
        QFile f(results::resultFilePath(saved.fileName));
        f.open(QIODevice::ReadOnly);
        const QByteArray content = f.readAll();
        for (auto _ : state) {
            const savedanswers::BankGaps gaps = savedanswers::bankGaps(content, gconDb(), QStringLiteral("main"));
            if (gaps.questions != state.range(0) || gaps.leftOut() != 0) {
                state.SkipWithError("the bank lacks questions of the result");
                break;
            }
        }
    });
}

void examSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

}  // namespace

void BM_SaveAndReplay(benchmark::State& state) {
    useBankFolder(int(state.range(0)));
    prepareExam(1000);
    SavedResult saved;
    for (auto _ : state) {
        if (!save(state, &saved) || !reopen(state, saved)) break;
        forget(saved);
    }
    leaveBankFolder();
}

BENCHMARK(BM_SaveReplayExam)->Apply(examSizes)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveReplayExam_SaveOnly)->Apply(examSizes);
BENCHMARK(BM_SaveReplayExam_ReplayOnly)->Apply(examSizes);
BENCHMARK(BM_SaveReplayExam_Digest)->Apply(examSizes);
BENCHMARK(BM_SaveReplayExam_BankGaps)->Apply(examSizes);
