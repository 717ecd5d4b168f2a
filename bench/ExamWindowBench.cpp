#include "ExamWindowBench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QVector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchSupport.h"
#include "exam/ReviewWalk.h"
#include "exam/ChoiceQuestion.h"
#include "exam/QuestionType.h"
#include "exam/frmExam.h"
#include "grading/frmReview.h"
#include "platform/AppPaths.h"
#include "platform/SimCtl.h"
#include "platform/console/ConsoleSession.h"
#include "simulation/SimRules.h"
#include "simulation/frmsimultor.h"
#include "platform/Db.h"
#include "questions/MatchingQuestion.h"
#include "setup/QuestionSelection.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Positions taken in turn, so that each iteration shows another question.
constexpr int kQuestionsPerType = 64;

// The exam window open on a bank: an exam of the whole bank, its questions
// grouped by type code (in QId order within a type), so that Next from a
// question of a type shows another of the same type.
struct OpenExam {
    int bank = 0;
    frmExam* exam = nullptr;
    QHash<QString, QVector<ExamPosition>> shown;  // questions to show, by type code
    QHash<QString, QVector<ExamPosition>> left;   // questions followed by one of their type
};

OpenExam& current() {
    static OpenExam e;
    return e;
}

void closeExam() {
    if (current().bank == 0) return;
    forms::unloadAll();
    settle();
    leaveBankFolder();
    current() = {};
}

// The module state as the mode window leaves it for an exam-mode exam of the
// questions in the working tables.
void setExamModuleState() {
    db::Connection& con = gconDb();
    const auto cfg = con.OpenRecordset(QStringLiteral("SELECT ExamName, MaxTime FROM AdminConfig ORDER BY [Index]"));
    gstrUserName = QStringLiteral("Default User");
    gstrExamName = cfg.Text(QStringLiteral("ExamName")) + QStringLiteral(" Practice Tests");
    gintMaxTime = cfg.Int(QStringLiteral("MaxTime"));
    gintTotQues = con.Scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt();
    gintNofQues = gintTotQues;
    gblnCertMode = true;
    gblnFinalExam = false;
    const QDateTime now = QDateTime::currentDateTime();
    gvarExamDate = now.date();
    gvarExamTime = QTime(now.time().hour(), now.time().minute(), now.time().second());
}

// The exam window loaded and shown as the mode window does it.
frmExam* openExamWindow() {
    frmExam* exam = forms::get<frmExam>();
    exam->setWindowTitle(QStringLiteral("Final Exam"));
    forms::showModeless(exam);
    settle();
    return exam;
}

frmExam* examOnBank(int bank) {
    if (current().bank == bank && forms::ifLoaded<frmExam>()) return current().exam;
    closeExam();
    useBankFolder(bank);
    {
        db::Transaction t(gconDb());
        gconDb().Execute(QStringLiteral("DELETE FROM QuestIds"));
        gconDb().Execute(QStringLiteral(
            "INSERT INTO QuestIds ([Index], QId, DiffLvl) "
            "SELECT row_number() OVER (ORDER BY QType, QId), QId, DiffLevel FROM Questions"));
        selection::RandAns(false);
        t.commit();
    }
    setExamModuleState();
    OpenExam& e = current();
    e.bank = bank;
    const auto rows = gconDb().OpenRecordset(QStringLiteral(
        "SELECT QuestIds.[Index], QuestIds.QId, Questions.QType FROM QuestIds"
        " INNER JOIN Questions ON Questions.QId = QuestIds.QId ORDER BY QuestIds.[Index]"));
    const auto& r = rows.rows();
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString type = r[i][2].toString();
        const ExamPosition p{r[i][0].toInt(), r[i][1].toInt()};
        if (e.shown[type].size() < kQuestionsPerType) e.shown[type].append(p);
        if (i + 1 < r.size() && r[i + 1][2].toString() == type && e.left[type].size() < kQuestionsPerType)
            e.left[type].append(p);
    }
    e.exam = openExamWindow();
    return e.exam;
}

// Shows the question at `p` as the question list's jump does.
void show(frmExam* exam, const ExamPosition& p) {
    exam->mintCurQuesInd = p.index;
    exam->DispQuestNOpts(p.qid);
}

// The positions a benchmark of `type` takes in turn; none, and the benchmark
// skipped, when the bank has none.
QVector<ExamPosition> positionsOf(benchmark::State& state, const QHash<QString, QVector<ExamPosition>>& byType,
                                  const QString& type) {
    const QVector<ExamPosition> positions = byType.value(type);
    if (positions.isEmpty()) state.SkipWithError("the bank has no question of this type to take");
    return positions;
}

// 4a. A question of the type shown (its display and the window painted).
void showQuestion(benchmark::State& state, int bank, const QString& type) {
    frmExam* exam = examOnBank(bank);
    const QVector<ExamPosition> positions = positionsOf(state, current().shown, type);
    if (positions.isEmpty()) return;
    qsizetype i = 0;
    for (auto _ : state) {
        show(exam, positions[i++ % positions.size()]);
        settle();
    }
}

// 4b. Next on a question of the type: its answer saved (option 1 chosen on a
// choice question) and the next question, of the same type, shown.
void nextQuestion(benchmark::State& state, int bank, const QString& type) {
    frmExam* exam = examOnBank(bank);
    const QVector<ExamPosition> positions = positionsOf(state, current().left, type);
    if (positions.isEmpty()) return;
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        show(exam, positions[i++ % positions.size()]);
        if (exam->intAnsLbls > 0) ChoiceQuestion::answerBox(*exam, 1)->click();
        settle();
        state.ResumeTiming();
        exam->cmdnext_Click();
        settle();
    }
}

// A mouse event at `local` of `w`, as the pointer sends it.
void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// 4c. One move of a drag on a drag-and-drop text question: an option label
// held with the left button, the pointer moving over a slot and off it in
// turn (the floating label, the hit test and the hover colours).
void dragMove(benchmark::State& state, int bank) {
    frmExam* exam = examOnBank(bank);
    const QVector<ExamPosition> positions = positionsOf(state, current().shown, QStringLiteral("DT"));
    if (positions.isEmpty()) return;
    show(exam, positions.first());
    settle();
    auto* option = exam->findChild<QLabel*>(QStringLiteral("lblselectans(0)"));
    auto* slot = exam->findChild<QLabel*>(QStringLiteral("lblsetanswer(0)"));
    if (!option || !slot || !option->isVisible() || !slot->isVisible()) {
        state.SkipWithError("no option or slot on screen");
        return;
    }
    const auto send = [option](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        mouse(option, type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons);
    };
    const QPoint points[] = {option->mapFromGlobal(slot->mapToGlobal(slot->rect().center())),
                             option->mapFromGlobal(exam->lblnote1->mapToGlobal(QPoint(2, 2)))};
    send(QEvent::MouseButtonPress, option->rect().center(), Qt::LeftButton);
    int i = 0;
    for (auto _ : state) send(QEvent::MouseMove, points[i++ % 2], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points[1], Qt::NoButton);  // dropped outside: nothing changes
    settle();
}

// 4d. A number button of a testlet or simlet: the sub-question on screen
// (its first option chosen) saved and scored, and another one shown.
void switchSubQuestion(benchmark::State& state, int bank, const QString& type) {
    frmExam* exam = examOnBank(bank);
    const QVector<ExamPosition> positions = positionsOf(state, current().shown, type);
    if (positions.isEmpty()) return;
    const QString buttons = type == u"TL" ? QStringLiteral("cmdscqus") : QStringLiteral("cmdsimletqus");
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        show(exam, positions[i++ % positions.size()]);
        auto* first = exam->findChild<QAbstractButton*>(type == u"TL" ? QStringLiteral("optansoptn(1)")
                                                                           : QStringLiteral("optsimans(1)"));
        auto* button = exam->findChild<QAbstractButton*>(buttons + QStringLiteral("(2)"));
        if (!first || !button) {
            state.SkipWithError("the sub-question panel is not on screen");
            break;
        }
        first->click();
        settle();
        state.ResumeTiming();
        button->click();
        settle();
    }
}

// 5. The question list (the Review button) opened on an exam of 1,000
// questions, every one answered: built, shown and painted.
void openQuestionList(benchmark::State& state, int bank) {
    closeExam();
    useBankFolder(bank);
    prepareExam(1000);
    setExamModuleState();
    frmExam* exam = openExamWindow();
    answerExam(1000);  // the window's load emptied the answers
    current().bank = bank;
    current().exam = exam;
    for (auto _ : state) {
        exam->cmdReview_Click();
        settle();
        state.PauseTiming();
        frmReview* list = forms::ifLoaded<frmReview>();
        if (!list || list->msgReview->rowCount() != 1000) state.SkipWithError("the list does not show the exam");
        if (list) list->cmdClose_Click();
        settle();
        state.ResumeTiming();
    }
    closeExam();
}

// 4d. One drop on a matching question: an item pressed and moved over a
// target (untimed), then released there: the target takes the item and every
// target its colour again, painted.
void dropMatchingItem(benchmark::State& state, int bank) {
    frmExam* exam = examOnBank(bank);
    const QVector<ExamPosition> positions = positionsOf(state, current().shown, QStringLiteral("DT2"));
    auto* matching = dynamic_cast<MatchingQuestion*>(exam->typeHandler(QStringLiteral("DT2")));
    if (positions.isEmpty() || !matching) return;
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        show(exam, positions[i % positions.size()]);
        settle();
        QLabel* source = matching->lbldragtypequsoption[int(i % 2)];
        QLabel* target = matching->lbldragtype2ansoption[int(i % 4)];
        ++i;
        const QPoint at = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
        mouse(source, QEvent::MouseButtonPress, source->rect().center(), Qt::LeftButton, Qt::LeftButton);
        mouse(source, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        settle();
        state.ResumeTiming();
        mouse(source, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        settle();
        state.PauseTiming();
        if (target->text() != source->text()) state.SkipWithError("the drop did not reach the target");
        state.ResumeTiming();
    }
}

// The simulation window of the first "SIM" question of the exam, opened by
// the Simulator button; null (and the benchmark skipped) when there is none.
frmsimultor* openSimulationWindow(benchmark::State& state, frmExam* exam) {
    const QVector<ExamPosition> positions = positionsOf(state, current().shown, QStringLiteral("SIM"));
    if (positions.isEmpty()) return nullptr;
    if (exam->strQuestType != QLatin1String("SIM")) show(exam, positions.first());
    exam->cmdSimulator_Click();
    settle();
    frmsimultor* window = forms::ifLoaded<frmsimultor>();
    if (!window) state.SkipWithError("the Simulator button opened no window");
    return window;
}

// 6a. The simulation window opened for a question: loaded afresh, its lab
// handed to the router console, shown and painted.
void openSimulation(benchmark::State& state, int bank) {
    frmExam* exam = examOnBank(bank);
    for (auto _ : state) {
        frmsimultor* window = openSimulationWindow(state, exam);
        if (!window) return;
        state.PauseTiming();
        window->cmdcancel_Click();
        settle();
        state.ResumeTiming();
    }
}

// 6b. Save and Close on a session of 1,000 typed lines: the result file
// written, its name recorded, every expected command graded, the flags set
// and the window closed.
void saveSimulationSession(benchmark::State& state, int bank) {
    frmExam* exam = examOnBank(bank);
    QDir().mkpath(appFile(QStringLiteral("Simures")));
    QString session = console::ConsoleSession::banner() + QStringLiteral("\r\n");
    for (int i = 0; i < 1000; ++i)
        session += QStringLiteral("\r\nRouter(config)#interface GigabitEthernet0/%1 description line %1").arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        frmsimultor* window = openSimulationWindow(state, exam);
        if (!window) return;
        simanswers::resetAnswers(gintCurQId);  // not recorded: the save writes a file
        window->UserControlSim1->LoadSessionText(session);
        settle();
        state.ResumeTiming();
        window->cmdsaveclose_Click();
        settle();
        state.PauseTiming();
        const QString name = simanswers::recordedName(gintCurQId);
        if (name.isEmpty()) state.SkipWithError("the session was not recorded");
        QFile::remove(appFile(QStringLiteral("Simures/") + name + QStringLiteral(".txt")));
        state.ResumeTiming();
    }
}

// The type code with a note when its display is the question header alone.
std::string label(const QString& code) {
    const auto handler = questiontypes::create(code);
    const bool headerOnly = dynamic_cast<HeaderOnlyQuestion*>(handler.get()) != nullptr;
    return code.toStdString() + (headerOnly ? "(header only)" : "");
}

}  // namespace

void registerExamWindowBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        for (const char* what : {"BM_ShowQuestion", "BM_NextQuestion"}) {
            const bool next = std::string(what) == "BM_NextQuestion";
            for (const QString& code : questiontypes::codes()) {
                const std::string name = std::string(what) + "/" + label(code) + "/" + std::to_string(bank);
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
                    next ? nextQuestion(s, bank, code) : showQuestion(s, bank, code);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
}

void registerDragBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        const std::string name = "BM_DragMove/DT/" + std::to_string(bank);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) { dragMove(s, bank); })
            ->Unit(benchmark::kMicrosecond);
    }
}

void registerMatchingDropBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        const std::string name = "BM_MatchingDrop/" + std::to_string(bank);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) { dropMatchingItem(s, bank); })
            ->Unit(benchmark::kMillisecond);
    }
}

void registerSubQuestionBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        for (const QString& code : {QStringLiteral("TL"), QStringLiteral("SML")}) {
            const std::string name = "BM_SubQuestionSwitch/" + code.toStdString() + "/" + std::to_string(bank);
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) { switchSubQuestion(s, bank, code); })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

void registerQuestionListBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        const std::string name = "BM_QuestionList/" + std::to_string(bank);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) { openQuestionList(s, bank); })
            ->Unit(benchmark::kMillisecond);
    }
}

void registerSimulationBenchmarks(std::span<const int> bankSizes) {
    for (int bank : bankSizes) {
        benchmark::RegisterBenchmark(("BM_OpenSimulationWindow/" + std::to_string(bank)).c_str(),
                                     [=](benchmark::State& s) { openSimulation(s, bank); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveSimulationSession1000Lines/" + std::to_string(bank)).c_str(),
                                     [=](benchmark::State& s) { saveSimulationSession(s, bank); })
            ->Unit(benchmark::kMillisecond);
    }
}

void closeExamWindowBenchmarks() { closeExam(); }
