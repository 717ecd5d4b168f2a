// Benchmarks of the steps a candidate waits for, each over banks of 1,000,
// 10,000 and 100,000 questions and, where it makes sense, beside a baseline
// measured in the same run: what the same work costs without the program.
//
//   quorend_bench [Google Benchmark options]
//   quorend_bench --bank-folder N   prints the program folder of the N-question
//                                   bank (made when missing) and ends
//   quorend_bench --with-largest-exam [options]   also grades 100,000-question exams
//   quorend_bench --grade-peak-memory N           see GradingBench.h
#include <QApplication>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "ExamWindowBench.h"
#include "GradingBench.h"
#include "LongTextBench.h"
#include "PictureWindowBench.h"
#include "SaveReplayBench.h"
#include "common/OwnDataHome.h"
#include "grading/Grader.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "setup/QuestionSelection.h"
#include "setup/frmMode.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

constexpr int kBankSizes[] = {1000, 10000, 100000};

// Runs `exe` until it has shown and painted its first window (the start-up
// hook of both programs) and ended; false when it failed.
bool runUntilShown(const QString& exe, const QString& programFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUOREND_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    if (!programFolder.isEmpty()) env.insert(QStringLiteral("QUOREND_PROGRAM_DIR"), programFolder);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(exe, {});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// 1. Start-up: the program started as a process on the bank's folder, until
// its login window has been shown and painted.
void BM_StartupToLogin(benchmark::State& state) {
    const QString folder = bankFolder(int(state.range(0)));
    for (auto _ : state) {
        if (!runUntilShown(QStringLiteral(QUOREND_PROGRAM_EXE), folder)) state.SkipWithError("start-up failed");
    }
}

// Baseline: a bare Qt program started as a process until its one window has
// been shown and painted.
void BM_BareWindowStartup(benchmark::State& state) {
    for (auto _ : state) {
        if (!runUntilShown(QStringLiteral(QUOREND_BARE_WINDOW_EXE), {})) state.SkipWithError("bare window failed");
    }
}

// 2. The mode window's load, shown and painted.
void BM_ModeWindowLoad(benchmark::State& state) {
    useBankFolder(int(state.range(0)));
    gstrUserName = QStringLiteral("Default User");
    for (auto _ : state) {
        forms::showModeless(forms::get<frmMode>());
        settle();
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

// Baseline: the rows a Final Exam writes, inserted by plain prepared
// statements in one transaction: every question of the bank in shuffled order
// with its difficulty code, then its options in stored order. The shuffle is
// made before the clock starts; the rows go in the order a real exam has them,
// which costs the engine more than ids in ascending order.
void BM_RawInsertBaseline(benchmark::State& state) {
    const int n = int(state.range(0));
    useBankFolder(n);
    {
        struct Question {
            int qid = 0;
            QString diffLevel;
            std::vector<int> options;
        };
        std::vector<Question> questions(size_t(n) + 1);
        QSqlDatabase db = gconDb().database();
        QSqlQuery read(db);
        read.exec(QStringLiteral("SELECT QId, DiffLevel FROM Questions"));
        while (read.next()) {
            const int qid = read.value(0).toInt();
            if (qid >= 1 && qid <= n) questions[size_t(qid)] = {qid, read.value(1).toString(), {}};
        }
        read.exec(QStringLiteral("SELECT QId, [Index] FROM Answers ORDER BY QId, [Index]"));
        while (read.next()) {
            const int qid = read.value(0).toInt();
            if (qid >= 1 && qid <= n) questions[size_t(qid)].options.push_back(read.value(1).toInt());
        }
        read.finish();
        questions.erase(questions.begin());
        std::shuffle(questions.begin(), questions.end(), std::mt19937(1));
        for (auto _ : state) {
            db.transaction();
            QSqlQuery del(db);
            del.exec(QStringLiteral("DELETE FROM QuestIds"));
            del.exec(QStringLiteral("DELETE FROM AnsIds"));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO QuestIds ([Index], QId, DiffLvl) VALUES (?, ?, ?)"));
            int i = 0;
            for (const Question& question : questions) {
                q.bindValue(0, ++i);
                q.bindValue(1, question.qid);
                q.bindValue(2, question.diffLevel);
                q.exec();
            }
            QSqlQuery a(db);
            a.prepare(QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)"));
            int k = 0;
            for (const Question& question : questions) {
                for (int option : question.options) {
                    a.bindValue(0, ++k);
                    a.bindValue(1, option);
                    a.bindValue(2, question.qid);
                    a.exec();
                }
            }
            db.commit();
        }
    }
    leaveBankFolder();
}

void overBanks(benchmark::internal::Benchmark* b) {
    for (int n : kBankSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void registerBenchmarks(bool largestExam) {
    benchmark::RegisterBenchmark("BM_StartupToLogin", BM_StartupToLogin)->Apply(overBanks);
    benchmark::RegisterBenchmark("BM_BareWindowStartup", BM_BareWindowStartup)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ModeWindowLoad", BM_ModeWindowLoad)->Apply(overBanks);
    benchmark::RegisterBenchmark("BM_FinalExamSetup", BM_FinalExamSetup)->Apply(overBanks);
    benchmark::RegisterBenchmark("BM_RawInsertBaseline", BM_RawInsertBaseline)->Apply(overBanks);
    registerGradingBenchmarks(largestExam);
    benchmark::RegisterBenchmark("BM_SaveAndReplay", BM_SaveAndReplay)->Apply(overBanks);
    registerExamWindowBenchmarks(kBankSizes);
    registerDragBenchmarks(kBankSizes);
    registerMatchingDropBenchmarks(kBankSizes);
    registerQuestionListBenchmarks(kBankSizes);
    registerPictureWindowBenchmarks(kBankSizes);
    registerSimulationBenchmarks(kBankSizes);
    registerSubQuestionBenchmarks(kBankSizes);
    registerLongTextBenchmarks();
}

}  // namespace

int main(int argc, char** argv) {
    useOwnDataHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--bank-folder") == 0) {
        std::printf("%s\n", qPrintable(bankFolder(QString::fromLocal8Bit(argv[2]).toInt())));
        return 0;
    }
    if (const int rc = runGradingCommand(argc, argv); rc >= 0) return rc;
    installFontSubstitutes();
    answerMessageBoxes();
    // --with-largest-exam: also the 100,000-question exams (left out by default).
    bool largestExam = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--with-largest-exam") != 0) continue;
        largestExam = true;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
    registerBenchmarks(largestExam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeExamWindowBenchmarks();
    closeLongTextBenchmarks();
    std::printf("Peak resident memory of the benchmark process: %.0f MB\n", peakResidentMegabytes());
    return 0;
}
