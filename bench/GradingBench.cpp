#include "GradingBench.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "grading/Credit.h"
#include "grading/Grader.h"
#include "grading/TypeRules.h"
#include "platform/Db.h"

namespace {

constexpr int kBankSize = 100000;

// Every question of the bank answered as prepareExam answers them, and an
// exam of `n` of them in the order a Final Exam or an exam of the mode window
// puts them: drawn in a fixed shuffle of the bank, not in id order. Every
// Incorrect flag 0, as a new exam starts.
void prepareShuffledExam(int n) {
    answerExam(kBankSize);
    std::vector<int> ids(kBankSize);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), std::mt19937(20261213));
    ids.resize(size_t(n));
    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM QuestIds"));
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    con.Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) SELECT key + 1, value FROM json_each(?)"),
                {db::idList(QVector<int>(ids.begin(), ids.end()))});
    t.commit();
}

// The least SQL that computes what the grader computes: one statement over
// the exam's list giving, for each category in order, its questions and its
// correct answers in units of 1/720720 (every type's rule in the statement,
// testlets and simlets their share of sub-questions 1 to 4).
const char* const kMinimalChoiceRule = R"(
  EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.CorrectAns = 1)
  AND NOT EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.CorrectAns = 1
                  AND NOT EXISTS (SELECT 1 FROM AnsSelected s WHERE s.QId = e.QId AND s.Answer = a.[Index]))
  AND NOT EXISTS (SELECT 1 FROM AnsSelected s WHERE s.QId = e.QId AND s.Answer IS NOT NULL
                  AND NOT EXISTS (SELECT 1 FROM Answers a WHERE a.QId = e.QId AND a.[Index] = s.Answer
                                  AND a.CorrectAns = 1)))";
const char* const kMinimalGradingSql = R"(
SELECT q.CatInd, count(*), sum(CASE q.QType COLLATE BINARY
  WHEN 'S' THEN (%1) WHEN 'M' THEN (%1)
  WHEN 'SIM' THEN NOT EXISTS (SELECT 1 FROM Simulator_commands x WHERE x.QId = e.QId AND x.Command <> 'NA'
                              AND (x.CmdTyped = 1) IS NOT 1)
  WHEN 'D' THEN NOT EXISTS (SELECT 1 FROM DragNDrop x WHERE x.QId = e.QId AND x.AnsSel <> x.[Index])
  WHEN 'DT' THEN NOT EXISTS (SELECT 1 FROM dragdroptype x WHERE x.QID = e.QId AND x.Dispcoranssrno <> 0
                             AND x.AnsSel <> x.Dispcoranssrno)
  WHEN 'DT2' THEN NOT EXISTS (SELECT 1 FROM DragNDrop x WHERE x.QId = e.QId AND x.AnsCor = 1 AND x.AnsSel <> x.AnsSrNo)
  WHEN 'DT1' THEN NOT EXISTS (SELECT 1 FROM DragDropType1 x WHERE x.QID = e.QId AND x.Dispcoranssrno <> 0
                              AND x.AnsSel <> x.Dispcoranssrno)
  WHEN 'F1' THEN NOT EXISTS (SELECT 1 FROM FillNBlankType1 x WHERE x.QID = e.QId AND x.AnsCtlVisible = 1
                             AND unicode_upper(coalesce(x.AnsSel, '')) <> unicode_upper(coalesce(x.Answer, '')))
  WHEN 'F2' THEN NOT EXISTS (SELECT 1 FROM FillNBlankType2 x WHERE x.QID = e.QId AND x.CtlVisible = 1
                             AND unicode_upper(coalesce(x.AnsSel, '')) <> unicode_upper(coalesce(x.Answer, '')))
  WHEN 'HS' THEN coalesce((SELECT CASE WHEN typeof(x.AnsCor) = 'text'
                                       THEN lower(trim(x.AnsCor)) = 'true' OR CAST(x.AnsCor AS REAL) <> 0
                                       ELSE coalesce(x.AnsCor <> 0, 0) END
                           FROM HsIconCoord x WHERE x.QID = e.QId ORDER BY x.rowid LIMIT 1), 0)
  WHEN 'TW' THEN NOT EXISTS (SELECT 1 FROM NodeAns n WHERE n.Qid = e.QId AND NOT EXISTS
                             (SELECT 1 FROM TvwAnsSelected x WHERE x.Qid = e.QId AND x.LinkNodeid = n.LinkNodeid
                              AND x.AnsId = n.AnsId))
  ELSE 0 END * 720720
  + CASE q.QType COLLATE BINARY
  WHEN 'TL' THEN coalesce(
      (SELECT sum(x.score) FROM Testlet_ScsubQus x WHERE x.Qid = e.QId AND x.SubQid BETWEEN 1 AND 4 AND x.score <> 0) * 720720
        / nullif(max(0, min(4, (SELECT x.NoofQus FROM Testlet_ScmQus x WHERE x.Qid = e.QId ORDER BY x.rowid LIMIT 1))), 0),
      (coalesce((SELECT sum(x.score) FROM Testlet_ScsubQus x WHERE x.Qid = e.QId AND x.SubQid BETWEEN 1 AND 4
                 AND x.score <> 0), 0) = 0) * 720720)
  WHEN 'SML' THEN coalesce(
      (SELECT sum(x.Score) FROM Simlet_SubQus x WHERE x.Qid = e.QId AND x.SubQid BETWEEN 1 AND 4 AND x.Score <> 0) * 720720
        / nullif(max(0, min(4, (SELECT x.Noofqus FROM Simlet_Mqus x WHERE x.Qid = e.QId ORDER BY x.rowid LIMIT 1))), 0),
      (coalesce((SELECT sum(x.Score) FROM Simlet_SubQus x WHERE x.Qid = e.QId AND x.SubQid BETWEEN 1 AND 4
                 AND x.Score <> 0), 0) = 0) * 720720)
  ELSE 0 END)
FROM QuestIds e CROSS JOIN Questions q ON q.QId = e.QId
GROUP BY q.CatInd ORDER BY q.CatInd)";

struct FloorCategory {
    int catInd;
    int questions;
    qint64 units;
};

std::vector<FloorCategory> minimalGrading() {
    static const QString sql = QString::fromLatin1(kMinimalGradingSql).arg(QLatin1String(kMinimalChoiceRule));
    std::vector<FloorCategory> out;
    gconDb().ForEachRow(sql, {}, [&](const db::Row& r) {
        out.push_back({r.Fields(0).toInt(), r.Fields(1).toInt(), r.Fields(2).toLongLong()});
    });
    return out;
}

// The types of the table the floor statement has no rule of: it would count
// their questions wrong.
QStringList typesWithoutFloorRule() {
    QStringList out;
    for (const TypeRules* rules : typerules::all())
        if (!QLatin1String(kMinimalGradingSql).contains(QStringLiteral("WHEN '%1' THEN").arg(rules->code)))
            out << rules->code;
    return out;
}

// The floor computes the grader's categories, or the comparison means nothing.
bool floorAgreesWithGrader() {
    const GradeResult g = grading::gradeExam();
    const std::vector<FloorCategory> floor = minimalGrading();
    if (floor.size() != size_t(g.categories.size())) return false;
    for (size_t i = 0; i < floor.size(); ++i) {
        const CategoryScore& c = g.categories[qsizetype(i)];
        if (c.catInd != floor[i].catInd || c.questions != floor[i].questions ||
            c.percentage != int(roundHalfEven(floor[i].units * 100, qint64(720720) * floor[i].questions)))
            return false;
    }
    return true;
}

// The grader over the shuffled exam, every flag 0 before each run as at the
// end of a new exam, so that it writes those of the wrong answers.
void BM_GradeExam(benchmark::State& state) {
    useBankFolder(kBankSize);
    prepareShuffledExam(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Incorrect = 0"));
        // Those writes go on into the file now, not at the grader's commit.
        gconDb().Scalar(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(grading::gradeExam());
    }
    state.SetComplexityN(state.range(0));
    leaveBankFolder();
}

// Baseline: one plain pass over the same exam's questions with their
// categories and the options chosen, in category order, read as the program
// reads rows.
void BM_GradePlainSqlBaseline(benchmark::State& state) {
    useBankFolder(kBankSize);
    prepareShuffledExam(int(state.range(0)));
    for (auto _ : state) {
        int answered = 0;
        gconDb().ForEachRow(QStringLiteral("SELECT q.QType, q.CatInd, e.QId, s.Answer FROM QuestIds e"
                                           " CROSS JOIN Questions q ON q.QId = e.QId"
                                           " LEFT JOIN AnsSelected s ON s.QId = e.QId"
                                           " ORDER BY q.CatInd, e.[Index]"),
                            {}, [&](const db::Row& r) { answered += r.Fields(3).isNull() ? 0 : 1; });
        benchmark::DoNotOptimize(answered);
    }
    state.SetComplexityN(state.range(0));
    leaveBankFolder();
}

// Floor: the least SQL that computes the same categories and score over the
// same exam (one statement, nothing written).
void BM_GradeMinimalSqlFloor(benchmark::State& state) {
    useBankFolder(kBankSize);
    prepareShuffledExam(int(state.range(0)));
    static const std::string lacking = typesWithoutFloorRule().join(QStringLiteral(", ")).toStdString();
    static const std::string noRule = "the floor statement has no rule of type " + lacking;
    if (!lacking.empty())
        state.SkipWithError(noRule.c_str());
    else if (!floorAgreesWithGrader())
        state.SkipWithError("the floor statement does not compute the grader's categories");
    for (auto _ : state) benchmark::DoNotOptimize(minimalGrading());
    leaveBankFolder();
}

}  // namespace

void registerGradingBenchmarks(bool largestExam) {
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_GradeExam", BM_GradeExam},
        {"BM_GradePlainSqlBaseline", BM_GradePlainSqlBaseline},
        {"BM_GradeMinimalSqlFloor", BM_GradeMinimalSqlFloor},
    };
    for (const auto& [name, fn] : benchmarks) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Arg(1000)->Arg(10000);
        if (largestExam) b->Arg(kBankSize);
        b->Unit(benchmark::kMillisecond);
        // The floor is a baseline, its growth nobody's budget; and a family
        // whose every run stopped with an error crashes the library's fit of
        // the growth (Google Benchmark 1.7), as the floor's do when it lacks
        // a type of the table.
        if (fn != BM_GradeMinimalSqlFloor) b->Complexity(benchmark::oN);
    }
}

int runGradingCommand(int argc, char** argv) {
    if (argc != 3) return -1;
    const int n = QString::fromLocal8Bit(argv[2]).toInt();
    if (n < 1 || n > kBankSize) return -1;
    if (std::strcmp(argv[1], "--prepare-graded-exam") == 0) {
        useBankFolder(kBankSize);
        prepareShuffledExam(n);
        leaveBankFolder();
        return 0;
    }
    if (std::strcmp(argv[1], "--grade-peak-memory") == 0) {
        // The exam is written by a process of its own, so that this one's
        // memory is the grading's alone.
        QProcess prepare;
        prepare.setProcessChannelMode(QProcess::ForwardedChannels);
        prepare.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--prepare-graded-exam"), QString::number(n)});
        if (!prepare.waitForFinished(-1) || prepare.exitCode() != 0) {
            std::fprintf(stderr, "preparing the exam failed\n");
            return 1;
        }
        const double before = peakResidentMegabytes();
        useBankFolder(kBankSize);
        const GradeResult g = grading::gradeExam();
        leaveBankFolder();
        std::printf("Graded %d questions (%.1f right); peak resident memory %.0f MB (%.0f MB before grading)\n",
                    g.questionCount, g.total.toDouble(), peakResidentMegabytes(), before);
        return 0;
    }
    return -1;
}
