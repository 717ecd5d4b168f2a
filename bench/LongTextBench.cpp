/*
 * Benchmarks the exam window on a bank where every text is kChars long, keeping one window open
 * across benchmarks in shared statics and reopening it only when the requested mode changes. Each
 * benchmark jumps to one question by id and times either that display or one button click on it.
 * Setup is done with timing paused, and so is the cleanup that closes any child window and turns
 * Show Ans back off. closeLongTextBenchmarks must run afterwards to unload the forms and leave the
 * bank folder.
 */
#include "LongTextBench.h"

#include <QDateTime>

#include <utility>

#include <string>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "ExamWindowBench.h"
#include "SyntheticBank.h"
#include "exam/AnswerWindow.h"
#include "exam/OwnWindowQuestion.h"
#include "exam/frmExam.h"
#include "exam/frmFlashCard.h"
#include "grading/frmReview.h"
#include "platform/Db.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// One megabyte of text in every text column.
constexpr int kChars = 1 << 20;

// The modes the exam window shows a question in.
enum class Mode { Learn, GradeReview, SavedView };

// The exam window shared by every benchmark here; null while none is open.
frmExam*& openExam() {
    static frmExam* exam = nullptr;
    return exam;
}

// The mode the shared window was opened in; meaningful only while openExam() is non-null.
Mode& openMode() {
    static Mode mode = Mode::Learn;
    return mode;
}

// Unloads every form, not just the exam window, and clears both mode flags so a window opened
// later does not inherit grade review or saved view.
void closeExam() {
    if (!openExam()) return;
    forms::unloadAll();
    settle();
    leaveBankFolder();
    openExam() = nullptr;
    gblnGradeReview = false;
    gblnViewSaved = false;
}

// The exam window in `mode` on an exam of the whole long-text bank, its
// questions in bank order; in learn mode Show Ans is offered.
frmExam* examOnLongTexts(Mode mode) {
    // Reused only if the window is still loaded and in the same mode; anything else rebuilds the
    // bank and the exam from scratch.
    if (openExam() && forms::ifLoaded<frmExam>() && openMode() == mode) return openExam();
    closeExam();
    closeExamWindowBenchmarks();
    useLongTextBankFolder(kChars);
    {
        // Each question's list index equals its QId, which is why show() can pass a question id as
        // the list index.
        db::Transaction t(gconDb());
        gconDb().Execute(QStringLiteral("DELETE FROM QuestIds"));
        gconDb().Execute(QStringLiteral("DELETE FROM AnsIds"));
        gconDb().Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId, DiffLvl) SELECT QId, QId, 'B' FROM Questions"));
        gconDb().Execute(
            QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) SELECT rowid, [Index], QId FROM Answers"));
        t.commit();
    }
    gstrUserName = QStringLiteral("Default User");
    gstrExamName = QStringLiteral("Long texts");
    gintMaxTime = 600;
    // The exam is set to cover every question in the bank.
    gintTotQues = gconDb().Scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt();
    gintNofQues = gintTotQues;
    gblnCertMode = false;
    gblnFinalExam = false;
    gblnGradeReview = mode == Mode::GradeReview;
    gblnViewSaved = mode == Mode::SavedView;
    const QDateTime now = QDateTime::currentDateTime();
    gvarExamDate = now.date();
    // Whole seconds only; milliseconds are dropped.
    gvarExamTime = QTime(now.time().hour(), now.time().minute(), now.time().second());
    frmExam* exam = forms::get<frmExam>();
    exam->setWindowTitle(QStringLiteral("Long texts"));
    forms::showModeless(exam);
    settle();
    openExam() = exam;
    openMode() = mode;
    return exam;
}

// The question of type code `type` shown as the question list's jump does.
void show(frmExam* exam, int qid) {
    // This relies on Index = QId from examOnLongTexts, so qid 3 is the third code of
    // kLongTextTypes.
    exam->mintCurQuesInd = qid;
    exam->DispQuestNOpts(qid);
    settle();
}

// Closes the window opened from the exam window by its own Close or Cancel.
void closeWindows(frmExam* exam) {
    // Each kind of window is checked separately, so whichever one a step opened gets closed.
    if (auto* answering = dynamic_cast<AnswerWindow*>(exam->openChild())) answering->cmdcancel_Click();
    if (auto* explanation = forms::ifLoaded<frmFlashCard>()) explanation->cmdClose_Click();
    if (auto* list = forms::ifLoaded<frmReview>()) list->cmdClose_Click();
}

enum class Step { Show, ShowAns, Explanation, Simulator, SimulatorShowAns, QuestionList };

// Only the step itself is timed; for every step except Show, displaying the question is untimed
// setup. For SimulatorShowAns, opening the simulator window is also untimed setup.
void run(benchmark::State& state, int qid, Mode mode, Step step) {
    frmExam* exam = examOnLongTexts(mode);
    for (auto _ : state) {
        if (step != Step::Show) state.PauseTiming();
        show(exam, qid);
        if (step == Step::SimulatorShowAns) {
            exam->cmdSimulator_Click();
            settle();
        }
        if (step != Step::Show) state.ResumeTiming();
        switch (step) {
        case Step::Show: break;
        case Step::ShowAns: exam->cmdShowAns_Click(); break;
        case Step::Explanation: exam->cmdFlash_Click(); break;
        case Step::Simulator: exam->cmdSimulator_Click(); break;
        case Step::QuestionList: exam->cmdReview_Click(); break;
        case Step::SimulatorShowAns:
            if (auto* answering = dynamic_cast<AnswerWindow*>(exam->openChild()))
                answering->cmdShowAns_Click();
            else
                state.SkipWithError("no window opened");
            break;
        }
        settle();
        state.PauseTiming();
        // If Show Ans was left on, it is turned off so the next iteration starts with the answer
        // hidden.
        if (step == Step::ShowAns && exam->showAnsOn()) exam->cmdShowAns_Click();
        if (step != Step::Show && step != Step::ShowAns) {
            // Every step that opens a window must have left a child open; otherwise the benchmark
            // is skipped with an error.
            if (!exam->openChild()) state.SkipWithError("no window opened");
            closeWindows(exam);
        }
        settle();
        state.ResumeTiming();
    }
}

}  // namespace

void registerLongTextBenchmarks() {
    const std::pair<Mode, const char*> modes[] = {
        {Mode::Learn, ""}, {Mode::GradeReview, "/GradeReview"}, {Mode::SavedView, "/SavedView"}};
    for (const auto& [mode, modeName] : modes) {
        // Ids count kLongTextTypes from 1, in the same order makeLongTextBank writes the
        // questions.
        int qid = 0;
        for (const char* code : kLongTextTypes) {
            const std::string type = code;
            const int id = ++qid;
            // The structured bindings are copied into init-captures, so the registered benchmark
            // lambda can hold them by value.
            const auto add = [&, mode = mode, modeName = modeName](const char* name, Step step) {
                // The name is built as kind/type plus the mode suffix, e.g.
                // BM_LongTextShow/<type>/SavedView; learn mode has an empty suffix.
                benchmark::RegisterBenchmark((std::string(name) + "/" + type + modeName).c_str(),
                                             [=](benchmark::State& s) { run(s, id, mode, step); })
                    ->Unit(benchmark::kMillisecond);
            };
            const bool learn = mode == Mode::Learn;
            // A type answered in a window of its own: that window too.
            const bool window =
                dynamic_cast<OwnWindowQuestionBase*>(questiontypes::create(QString::fromLatin1(code)).get()) != nullptr;
            add("BM_LongTextShow", Step::Show);
            // Show Ans and the explanation are benchmarked in learn mode only, the one mode where
            // examOnLongTexts offers Show Ans.
            if (learn) add("BM_LongTextShowAns", Step::ShowAns);
            if (learn) add("BM_LongTextExplanation", Step::Explanation);
            if (window) add("BM_LongTextSimulatorWindow", Step::Simulator);
            if (window && learn) add("BM_LongTextSimulatorShowAns", Step::SimulatorShowAns);
        }
        // The question list of the whole exam, from its first question.
        if (mode == Mode::Learn)
            benchmark::RegisterBenchmark("BM_LongTextQuestionList", [](benchmark::State& s) {
                // Registered once, from question 1, in learn mode only.
                run(s, 1, Mode::Learn, Step::QuestionList);
            })->Unit(benchmark::kMillisecond);
    }
}

// Leaves the shared window open if this is never called.
void closeLongTextBenchmarks() { closeExam(); }
