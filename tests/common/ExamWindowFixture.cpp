/*
 * Implements the exam-window fixture's helpers. SetUp empties the bank tables unless
 * keepSampleBank is set, and fixes the font size, exam name, time and mode globals. A test then
 * adds rows with addQuestion, fixes their order with setExam and setOptionOrder, and opens the
 * window with openExam, which records every examEnded reason in ends. closeExam and startOver
 * close whatever is open, and the remaining helpers read the database or the window's labels for
 * checks.
 */
#include "common/ExamWindowFixture.h"

#include <QAbstractButton>
#include <QLabel>

#include "grading/frmGrade.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"
#include "exam/ChoiceQuestion.h"

void ExamWindowFixture::SetUp() {
    ProgramFixture::SetUp();
    // Unless the test takes its questions from the sample bank, the bank is
    // not its business: it starts from an empty one.
    if (!keepSampleBank) {
        // Emptying these tables leaves a test only the rows it inserts; Categories then gets back
        // index 1, the category addQuestion gives every question.
        for (const char* table : {"Questions", "Answers", "Categories", "QuestIds", "AnsIds", "AnsSelected", "BookMark",
                                  "BookMarkExam", "Simulator_Confpath"})
            con().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        con().Execute("INSERT INTO Categories ([Index], CatName) VALUES (1, 'Routing')");
    }
    con().Execute("UPDATE user_font SET font_size = 12");
    gstrExamName = QStringLiteral("Torvel 371-905 Practice Tests");
    gintMaxTime = 60;
    gblnCertMode = false;
}

void ExamWindowFixture::TearDown() {
    closeExam();
    forms::unload<frmGrade>();
    ProgramFixture::TearDown();
}

void ExamWindowFixture::closeExam() {
    if (frmExam* open = forms::ifLoaded<frmExam>()) {
        // The message stub loses any onShow hook and is given Yes before the unload, so a box
        // raised while the window closes does not run a test's hook.
        msgs.onShow = {};
        msgs.answer(MsgResult::Yes);
        forms::unload(open);
    }
    processEvents();
}

void ExamWindowFixture::startOver() {
    closeExam();
    forms::unload<frmGrade>();
    processEvents();
    // Cleared after the unloads, so boxes and end reasons raised while closing are not left for
    // the next case of a table.
    msgs.clear();
    ends.clear();
}

void ExamWindowFixture::addQuestion(int qid, const QVariant& type, const QString& text, const QList<Option>& options,
                                    const QVariant& exhibit, const QVariant& explanation) {
    con().Execute("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
                  "VALUES (?, ?, ?, 'B', 1, ?, ?)",
                  {qid, text, type, exhibit, explanation});
    // The pre-increment numbers answers from 1: three options get Index 1, 2 and 3, with
    // CorrectAns 1 or 0.
    int index = 0;
    for (const Option& o : options)
        con().Execute("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                      {++index, qid, o.text, o.correct ? 1 : 0});
}

void ExamWindowFixture::setExam(const QList<int>& qids) {
    con().Execute("DELETE FROM QuestIds");
    con().Execute("DELETE FROM AnsIds");
    int index = 0;
    for (int qid : qids) {
        con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {++index, qid});
        // An empty order makes setOptionOrder store this question's answers in their stored order.
        setOptionOrder(qid, {});
    }
    gintTotQues = int(qids.size());
}

void ExamWindowFixture::setOptionOrder(int qid, const QList<int>& order) {
    con().Execute("DELETE FROM AnsIds WHERE Qid = ?", {qid});
    QList<int> answers = order;
    if (answers.isEmpty()) {
        // rowid order is insertion order, the order addQuestion gave the options.
        const auto rs = con().OpenRecordset("SELECT [Index] FROM Answers WHERE QId = ? ORDER BY rowid", {qid});
        for (const auto& row : rs.rows()) answers << row[0].toInt();
    }
    // Each Index is one more than the largest in the whole AnsIds table, so numbering runs on
    // across questions: a question with three answers takes 1 to 3 and the next question's answers
    // start at 4.
    for (int answer : answers)
        con().Execute("INSERT INTO AnsIds ([Index], AnsId, Qid) "
                      "VALUES ((SELECT coalesce(max([Index]), 0) + 1 FROM AnsIds), ?, ?)",
                      {answer, qid});
}

frmExam* ExamWindowFixture::openExam() {
    exam = forms::get<frmExam>();
    QObject::connect(exam, &frmExam::examEnded, exam, [this](ExamCloseReason r) { ends << r; });
    exam->show();
    processEvents();
    return exam;
}

int ExamWindowFixture::questFlag(int qid, const char* column) {
    return con()
        .Scalar(QStringLiteral("SELECT %1 FROM QuestIds WHERE QId = ?").arg(QLatin1String(column)), {qid})
        .toInt();
}

QSet<int> ExamWindowFixture::chosen(int qid) {
    QSet<int> out;
    const auto rs = con().OpenRecordset("SELECT Answer FROM AnsSelected WHERE QId = ?", {qid});
    for (const auto& row : rs.rows()) out.insert(row[0].toInt());
    return out;
}

QLabel* ExamWindowFixture::label(const QString& name) { return child<QLabel>(exam, name); }

QAbstractButton* ExamWindowFixture::buttonNamed(const QString& name) { return child<QAbstractButton>(exam, name); }

QString ExamWindowFixture::counter() { return exam->lblslno->text(); }

QString ExamWindowFixture::questionText() {
    QLabel* q = exam->lblQuest[exam->intQuestLbls];
    return exam->intQuestLbls > 0 && q ? q->text() : QString();
}

void ExamWindowFixture::expectAskedOnce(const QString& text, const QString& title) {
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, text);
    EXPECT_EQ(msgs.last().title, title);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.last().icon, MsgIcon::None);
}

int ExamWindowFixture::shownQId() { return exam->lblQId->text().toInt(); }

void ExamWindowFixture::tick(int n) {
    // The loop stops once frmExam is unloaded, so ticks asked for after the exam ends are not sent
    // to a closed window.
    for (int i = 0; i < n && forms::ifLoaded<frmExam>(); ++i) exam->tmrExamTime_Timer();
}

void ExamWindowFixture::runOut() {
    // One tick more than the clock shows ends the exam.
    const ExamClock& c = exam->clock();
    // A clock showing 0:01:05 gives 3600*0 + 60*1 + 5 + 1 = 66 ticks.
    const int seconds = c.hours() * 3600 + c.minutes() * 60 + c.seconds() + 1;
    tick(seconds);
}

QAbstractButton* option(frmExam* exam, int position) { return ChoiceQuestion::answerBox(*exam, position); }

QColor answerColour(frmExam* exam, int position) {
    return exam->lblAnswers[position]->palette().color(QPalette::Window);
}
