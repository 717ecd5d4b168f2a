#include "PictureWindowBench.h"

#include <QLabel>
#include <QVector>

#include <string>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "ExamWindowBench.h"
#include "platform/Db.h"
#include "questions/DragDrop.h"
#include "questions/frmsimudragdrop.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Questions taken in turn, so that each iteration opens another one.
constexpr int kQuestions = 64;

// The bank's first picture questions, each in the exam's list, in learn mode.
QVector<int> pictureQuestions(benchmark::State& state, int bank) {
    closeExamWindowBenchmarks();
    useBankFolder(bank);
    QVector<int> qids;
    gconDb().ForEachRow(QStringLiteral("SELECT QId FROM Questions WHERE QType = 'DT1' ORDER BY QId LIMIT ?"),
                        {kQuestions}, [&](const db::Row& r) { qids.append(r.Fields(0).toInt()); });
    if (qids.isEmpty()) state.SkipWithError("the bank has no picture question");
    db::Transaction t(gconDb());
    gconDb().Execute(QStringLiteral("DELETE FROM QuestIds"));
    for (int i = 0; i < qids.size(); ++i)
        gconDb().Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)"), {i + 1, qids[i]});
    t.commit();
    gblnCertMode = false;
    gblnGradeReview = false;
    gblnViewSaved = false;
    return qids;
}

frmsimudragdrop* openWindow(int qid) {
    gintCurQId = qid;
    frmsimudragdrop* w = forms::get<frmsimudragdrop>();
    forms::showModal(w);
    settle();
    return w;
}

void closeWindow() {
    forms::unload<frmsimudragdrop>();
    settle();
}

// The window opened on a question: loaded, laid out, its option order read
// or drawn, shown and painted.
void openPictureWindow(benchmark::State& state, int bank) {
    const QVector<int> qids = pictureQuestions(state, bank);
    qsizetype i = 0;
    for (auto _ : state) {
        if (qids.isEmpty()) break;
        openWindow(qids[i++ % qids.size()]);
        state.PauseTiming();
        closeWindow();
        state.ResumeTiming();
    }
    leaveBankFolder();
}

// Save and Close with every placed slot filled by a drop: the answer and the
// flags written, every stored order cleared, the window gone.
void saveAndClose(benchmark::State& state, int bank) {
    const QVector<int> qids = pictureQuestions(state, bank);
    qsizetype i = 0;
    for (auto _ : state) {
        if (qids.isEmpty()) break;
        state.PauseTiming();
        frmsimudragdrop* w = openWindow(qids[i++ % qids.size()]);
        for (int k = 0; k < frmsimudragdrop::kSlots && !w->lblsetans[k]->isHidden(); ++k)
            w->drag()->onDrop(w->lblsetans[k], w->lblansoption[0]);
        settle();
        state.ResumeTiming();
        w->cmdsaveandclose_Click();
        settle();
    }
    leaveBankFolder();
}

}  // namespace

void registerPictureWindowBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        const std::string open = "BM_PictureWindowOpen/" + std::to_string(bank);
        benchmark::RegisterBenchmark(open.c_str(), [=](benchmark::State& s) { openPictureWindow(s, bank); })
            ->Unit(benchmark::kMillisecond);
        const std::string save = "BM_PictureWindowSaveAndClose/" + std::to_string(bank);
        benchmark::RegisterBenchmark(save.c_str(), [=](benchmark::State& s) { saveAndClose(s, bank); })
            ->Unit(benchmark::kMillisecond);
    }
}
