// Benchmarks of the steps a candidate waits for, each over banks of 1,000,
// 10,000 and 100,000 questions and, where it makes sense, beside a baseline
// measured in the same run: what the same work costs without the program.
#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "accounts/frmLogin.h"
#include "grading/Grader.h"
#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "setup/QuestionSelection.h"
#include "setup/frmMode.h"
#include "startup/ModuleState.h"
#include "startup/Startup.h"
#include "ui/Forms.h"

namespace {

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fills the working tables with the first `n` questions in bank order and
// answers every single- and multiple-answer question with its first option.
void prepareExam(int n) {
    db::Transaction t(gconDb());
    gconDb().Execute(QStringLiteral("DELETE FROM QuestIds"));
    gconDb().Execute(QStringLiteral("DELETE FROM AnsIds"));
    gconDb().Execute(QStringLiteral("DELETE FROM AnsSelected"));
    gconDb().Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) SELECT QId, QId FROM Questions WHERE QId <= ?"), {n});
    gconDb().Execute(QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) SELECT rowid, [Index], QId FROM Answers WHERE QId <= ?"),
                     {n});
    gconDb().Execute(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) SELECT QId, 1 FROM Questions "
                                    "WHERE QId <= ? AND QType IN ('S', 'M')"),
                     {n});
    t.commit();
}

// 1. Start-up: the database opened and the login window shown.
void BM_StartupToLogin(benchmark::State& state) {
    useBankFolder(int(state.range(0)));
    gconDb().close();
    for (auto _ : state) {
        if (Main() != 0) state.SkipWithError("start-up failed");
        settle();
        state.PauseTiming();
        forms::unloadAll();
        settle();
        gconDb().close();
        state.ResumeTiming();
    }
    leaveBankFolder();
}

// Baseline: a bare Qt window of the login window's size shown.
void BM_BareWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        auto* w = new QWidget;
        w->resize(794, 553);
        w->show();
        settle();
        state.PauseTiming();
        delete w;
        settle();
        state.ResumeTiming();
    }
}

// 2. The mode window's load.
void BM_ModeWindowLoad(benchmark::State& state) {
    useBankFolder(int(state.range(0)));
    gstrUserName = QStringLiteral("Default User");
    for (auto _ : state) {
        forms::get<frmMode>();
        state.PauseTiming();
        forms::unloadAll();
        settle();
        state.ResumeTiming();
    }
    leaveBankFolder();
}

// 3. A Final Exam over the whole bank, questions and options shuffled.
void BM_FinalExamSetup(benchmark::State& state) {
    const int n = int(state.range(0));
    useBankFolder(n);
    for (auto _ : state) {
        gblnFinalExam = true;
        gblnCertMode = true;
        const auto r = selection::FetchQuest(selection::Source::Questions, n, true, true, 1);
        if (!r.ok) state.SkipWithError(r.message.toUtf8().constData());
    }
    leaveBankFolder();
}

// Baseline: the same rows inserted by plain prepared statements in one
// transaction.
void BM_RawInsertBaseline(benchmark::State& state) {
    const int n = int(state.range(0));
    useBankFolder(n);
    const auto answers = gconDb().OpenRecordset(QStringLiteral("SELECT QId, [Index] FROM Answers ORDER BY QId, [Index]"));
    QSqlDatabase db = gconDb().database();
    for (auto _ : state) {
        db.transaction();
        QSqlQuery del(db);
        del.exec(QStringLiteral("DELETE FROM QuestIds"));
        del.exec(QStringLiteral("DELETE FROM AnsIds"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO QuestIds ([Index], QId, DiffLvl) VALUES (?, ?, 'B')"));
        for (int i = 1; i <= n; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, i);
            q.exec();
        }
        QSqlQuery a(db);
        a.prepare(QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)"));
        int k = 0;
        for (const auto& row : answers.rows()) {
            a.bindValue(0, ++k);
            a.bindValue(1, row[1]);
            a.bindValue(2, row[0]);
            a.exec();
        }
        db.commit();
    }
    leaveBankFolder();
}

// 6. Grading an exam of range(0) questions drawn from the largest bank.
void BM_GradeExam(benchmark::State& state) {
    useBankFolder(100000);
    prepareExam(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(grading::gradeExam());
    state.SetComplexityN(state.range(0));
    leaveBankFolder();
}

// Baseline: one plain pass over the exam's rows and their answers.
void BM_GradePlainSqlBaseline(benchmark::State& state) {
    useBankFolder(100000);
    prepareExam(int(state.range(0)));
    for (auto _ : state) {
        auto rs = gconDb().OpenRecordset(QStringLiteral(
            "SELECT q.QType, q.CatInd, i.QId, (SELECT count(*) FROM AnsSelected s WHERE s.QId = i.QId) "
            "FROM QuestIds i INNER JOIN Questions q ON q.QId = i.QId ORDER BY q.CatInd"));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
    state.SetComplexityN(state.range(0));
    leaveBankFolder();
}

// 7. Saving the result file of a 1,000-question exam and replaying it.
void BM_SaveAndReplay(benchmark::State& state) {
    useBankFolder(int(state.range(0)));
    prepareExam(1000);
    const QString path = QStringLiteral("%1/results/bench.erf").arg(appPath());
    for (auto _ : state) {
        const QByteArray bytes = savedanswers::compose();
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        f.open(QIODevice::ReadOnly);
        QString error;
        if (!savedanswers::replay(f.readAll(), &error)) state.SkipWithError(error.toUtf8().constData());
    }
    leaveBankFolder();
}

}  // namespace

#define BANK_SIZES Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_StartupToLogin)->BANK_SIZES;
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModeWindowLoad)->BANK_SIZES;
BENCHMARK(BM_FinalExamSetup)->BANK_SIZES;
BENCHMARK(BM_RawInsertBaseline)->BANK_SIZES;
BENCHMARK(BM_GradeExam)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_GradePlainSqlBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveAndReplay)->BANK_SIZES;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    // Any message box would wait for an answer: answer it and carry on.
    setMsgPresenter([](const MsgRequest& r) {
        return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gconDb().close();
    return 0;
}
