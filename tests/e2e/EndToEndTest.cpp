// A candidate's whole road through the program on the delivered sample bank:
// sign-up and login, a learn exam to a saved result, an exam-mode exam that
// the clock ends, the saved results reopened, reviewed and deleted, and a
// learn exam of the bookmarked questions; and the same road left by the close
// boxes with a maximised exam window. Every window is driven through its
// controls by name, as the candidate would, the message boxes are answered
// from a script and the clock is fixed; the database and the results folder
// are checked after every step.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <tuple>

#include "accounts/frmLogin.h"
#include "accounts/frmSignUp.h"
#include "common/ProgramFixture.h"
#include "exam/ExamLayout.h"
#include "exam/frmExam.h"
#include "grading/frmGrade.h"
#include "grading/frmResBrief.h"
#include "grading/frmReview.h"
#include "platform/Clock.h"
#include "platform/SimCtl.h"
#include "questions/PictureArea.h"
#include "questions/frmsimudragdrop.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "setup/FrmSettings.h"
#include "setup/QuestionSelection.h"
#include "setup/frmMode.h"
#include "simulation/frmsimultor.h"
#include "startup/ModuleState.h"
#include "startup/Startup.h"
#include "ui/Forms.h"

namespace {

// The sign-up step writes these names. Later steps compare the user table, the report labels and
// the results rows with them, so a change here changes what the whole road expects.
const QString kUser = QStringLiteral("soneill");
const QString kCandidate = QStringLiteral("Siobhan O'Neill");
const QString kExamName = QStringLiteral("Torvel 371-905 Practice Tests");

// The grade window's result label must have exactly these colours, for a pass and for a fail
// respectively.
const QColor kGreen = vbColor(0x00C000);
const QColor kRed = vbColor(0x0000FF);

// A message box as the candidate sees it.
struct Shown {
    QString text;
    QString title;
    // The defaulted comparison lets lists of Shown go straight into EXPECT_EQ. PrintTo, found by
    // argument lookup in the same namespace, makes a failing comparison print text and title
    // instead of bytes.
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << '"' << s.text.toStdString() << "\" (" << s.title.toStdString() << ')';
}

// A label that is absent gives an empty string, so a wrong control name fails as a text mismatch
// instead of a null dereference.
QString labelText(QObject* root, const QString& name) {
    auto* l = child<QLabel>(root, name);
    return l ? l->text() : QString();
}

// Half to even, for the expected percentages.
int percentHalfEven(int part, int whole) {
    // Integer quotient first, then twice the remainder is compared with the whole. For 3 of 8, q
    // is 37 and twiceRest is 8, equal to the whole with q odd, so 38. For 1 of 8, q is 12 and the
    // tie stays at the even 12. whole must not be 0.
    int q = 100 * part / whole;
    const int twiceRest = 2 * (100 * part - q * whole);
    if (twiceRest > whole || (twiceRest == whole && q % 2 == 1)) ++q;
    return q;
}

}  // namespace

// Every test drives the program through its real windows on the fixture's copy of the bank. The
// helper methods read the database directly to decide what the right answers are and to check what
// each step stored.
class EndToEnd : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The fixture leaves the database open, but Main() opens it itself during start-up, so it
        // is closed first.
        gconDb().close();  // the start-up procedure opens it itself
        // The program's clock reads m_now through this lambda. Each step sets m_now before the
        // windows read the time, which fixes the time labels and the result file names.
        setClockSource([this] { return m_now; });
        // A fixed seed gives the same shuffled exam order on every run, so expectations about
        // exam-mode order don't drift.
        selection::seedGenerator(371905);  // one shuffled exam order, run after run
    }

    // The window of class T, loaded and on screen.
    template <class T>
    T* showing() {
        // EXPECT rather than ASSERT, so a window that is not loaded or not visible still returns
        // (possibly null). Callers check for null with ASSERT_NE before using it.
        T* w = forms::ifLoaded<T>();
        EXPECT_NE(w, nullptr) << T::staticMetaObject.className() << " is not loaded";
        if (w) {
            EXPECT_TRUE(w->isVisible()) << T::staticMetaObject.className() << " is not shown";
        }
        return w;
    }

    // The windows loaded, by class name, in name order.
    static QStringList loadedWindows() {
        // Pending events are processed first, so windows closed by the last click have left the
        // list. The names are sorted, so a comparison doesn't depend on loading order.
        processEvents();
        QStringList names;
        for (Form* f : forms::loaded()) names << f->objectName();
        names.sort();
        return names;
    }

    // The message boxes shown since the last call.
    QList<Shown> newMessages() {
        // m_seen is a cursor into the message recorder. Each call returns only the boxes shown
        // since the previous call and moves the cursor to the end, so a step sees just its own
        // boxes.
        QList<Shown> out;
        for (int i = m_seen; i < msgs.shown().size(); ++i) out << Shown{msgs.shown()[i].text, msgs.shown()[i].title};
        m_seen = int(msgs.shown().size());
        return out;
    }

    QList<int> column(const QString& sql, const db::Params& params = {}) {
        QList<int> out;
        // The first field of every row, as an int; a query with no rows gives an empty list.
        for (db::Recordset rs = con().OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toInt();
        return out;
    }
    // The exam's questions in the order the exam presents them, taken from QuestIds sorted by
    // [Index].
    QList<int> examList() { return column("SELECT QId FROM QuestIds ORDER BY [Index]"); }
    QSet<int> chosen(int qid) {
        const QList<int> c = column("SELECT Answer FROM AnsSelected WHERE QId = ?", {qid});
        // A set, so the order of choice and duplicate rows don't matter in comparisons.
        return {c.begin(), c.end()};
    }
    int flag(int qid, const char* name) {
        // The column name is spliced into the SQL text because a column can't be bound as a
        // parameter; every caller passes a fixed literal.
        return con().Scalar(QStringLiteral("SELECT %1 FROM QuestIds WHERE QId = ?").arg(QLatin1String(name)), {qid}).toInt();
    }
    QString typeOf(int qid) { return con().Scalar("SELECT QType FROM Questions WHERE QId = ?", {qid}).toString(); }
    int categoryOf(int qid) { return con().Scalar("SELECT CatInd FROM Questions WHERE QId = ?", {qid}).toInt(); }
    QString categoryName(int catInd) {
        return con().Scalar("SELECT CatName FROM Categories WHERE [Index] = ?", {catInd}).toString();
    }
    QSet<int> answers(int qid, bool correct) {
        const QList<int> c =
            column("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = ? ORDER BY [Index]", {qid, correct ? 1 : 0});
        return {c.begin(), c.end()};
    }

    // The wrong answer a candidate picks: the question's first wrong option.
    int wrongAnswer(int qid) {
        // The lowest-indexed wrong option. value(0) gives 0 if the question has none.
        return column("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = 0 ORDER BY [Index]", {qid}).value(0);
    }

    // The question on screen, by the id the window shows.
    static int shownQId(frmExam* exam) { return labelText(exam, "lblQId").toInt(); }

    // The texts beside the answer elements of the question on screen, in
    // their order on screen.
    static QStringList optionTexts(frmExam* exam) {
        QStringList texts;
        // Labels are numbered from 1 and read until the first absent index, so the list ends at
        // the first gap.
        for (int i = 1;; ++i) {
            auto* l = exam->findChild<QLabel*>(QStringLiteral("lblAnswers(%1)").arg(i));
            if (!l) return texts;
            texts << l->text();
        }
    }
    // The text of an answer as the exam window shows it.
    QString answerText(int answerIndex) {
        // The stored answer goes through bankLines, so it can be compared with the label text
        // shown beside an answer element.
        return bankLines(con().Scalar("SELECT Answer FROM Answers WHERE [Index] = ?", {answerIndex}).toString());
    }
    // The answer element at a position (1 the first) of the question on screen.
    QAbstractButton* answerBox(frmExam* exam, int position) {
        // Questions of type "M" use check boxes and every other type uses option buttons; both are
        // numbered from 1 in screen order.
        const bool multiple = typeOf(shownQId(exam)) == QLatin1String("M");
        return exam->findChild<QAbstractButton*>(
            QStringLiteral("%1(%2)").arg(multiple ? "chkAnswer" : "optAnswer").arg(position));
    }

    // Ticks the answer elements whose texts are those of the given answers,
    // as the candidate reads them beside the elements.
    void choose(frmExam* exam, const QSet<int>& answerIndexes) {
        // Each position is looked up by text, because with shuffled options an answer's Index says
        // nothing about its place on screen. The ASSERTs return only from this helper, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        for (int answer : answerIndexes) {
            const int position = int(optionTexts(exam).indexOf(answerText(answer))) + 1;
            ASSERT_GT(position, 0) << "answer " << answer << " is not on screen";
            QAbstractButton* box = answerBox(exam, position);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            box->click();
        }
    }
    // The answers ticked on screen, by their Index.
    QSet<int> ticked(frmExam* exam) {
        QSet<int> out;
        const QStringList texts = optionTexts(exam);
        const int qid = shownQId(exam);
        // Every answer of the question is tried, right and wrong, so a tick on a wrong option
        // shows up too. An answer whose text is not on screen is skipped.
        for (int answer : answers(qid, true) + answers(qid, false)) {
            const int position = int(texts.indexOf(answerText(answer))) + 1;
            if (QAbstractButton* box = position > 0 ? answerBox(exam, position) : nullptr; box && box->isChecked())
                out.insert(answer);
        }
        return out;
    }
    // Answers the question on screen right, or wrong with one wrong option.
    void answer(frmExam* exam, bool right) {
        const int qid = shownQId(exam);
        // Right means every correct answer is ticked. Wrong means one wrong option is ticked,
        // which also makes the stored selection predictable for later checks.
        ASSERT_NO_FATAL_FAILURE(choose(exam, right ? answers(qid, true) : QSet<int>{wrongAnswer(qid)}));
    }
    static bool isChoice(const QString& type) { return type == QLatin1String("S") || type == QLatin1String("M"); }

    // Clicks the named controls of a window in turn.
    static void clickAll(QObject* window, std::initializer_list<const char*> names) {
        for (const char* name : names) clickButton(window, name);
    }

    // Closes the report of a new exam, by its Close button or its close box:
    // the login window is left alone on screen, exam mode over.
    void closeReportToLogin(frmGrade* grade, bool byCloseBox = false) {
        // Either way of closing must end in the same state: only the login window left, exam mode
        // cleared and no message box shown.
        if (byCloseBox)
            grade->close();
        else
            clickButton(grade, "cmdClose");
        EXPECT_EQ(loadedWindows(), QStringList{"frmLogin"});
        EXPECT_FALSE(gblnCertMode);
        EXPECT_NE(showing<frmLogin>(), nullptr);
        EXPECT_TRUE(newMessages().isEmpty());
    }

    // Picks the user from the login window's list and enters.
    void logIn() {
        frmLogin* login = showing<frmLogin>();
        ASSERT_NE(login, nullptr);
        auto* names = child<QComboBox>(login, "cboUname");
        // The user is picked by text, since the list position depends on the other users in the
        // bank.
        const int at = names->findText(kUser);
        ASSERT_GE(at, 0) << "the new user is not in the list";
        names->setCurrentIndex(at);
        clickButton(login, "cmdEnter");
        EXPECT_EQ(loadedWindows(), QStringList{"frmMode"});
        EXPECT_EQ(gstrUserName, kUser);
        EXPECT_EQ(gstrCandName, kCandidate);
        frmMode* mode = showing<frmMode>();
        ASSERT_NE(mode, nullptr);
        // The mode frame must be enabled: the saved-results step disables it, and this checks that
        // logging in starts from a usable mode window.
        EXPECT_TRUE(mode->fraMode->isEnabled());
    }

    // From the mode window on screen to the learn-mode settings.
    FrmSettings* openLearnSettings() {
        frmMode* mode = showing<frmMode>();
        // Returns null if the mode window is not on screen, so callers can ASSERT on the result.
        if (!mode) return nullptr;
        clickAll(mode, {"optLearn", "cmdNext"});
        return showing<FrmSettings>();
    }

    void signUpAndLogIn();
    void learnExam();
    void examModeExam();
    void savedResults();
    void bookmarkedLearnExam();
    void textsWithBlanks();
    void pictureQuestionRoad();
    // From the mode window, a learn exam of `questions` questions from bank
    // position `start`, unshuffled; the exam window it opens.
    frmExam* startLearnExam(int questions, int start);
    // From the login window, the saved results' first line reopened; its report.
    frmGrade* reopenFirstSavedResult();
    // From the mode window on screen, the same.
    frmGrade* openFirstSavedResult();
    // Drags the option label showing `text` onto slot `k` of the picture window.
    static void dropOption(frmsimudragdrop* w, const QString& text, int k);

    // The option label of a drag-and-drop text showing `text`.
    static QLabel* dragOption(frmExam* exam, const QString& text) {
        // Only indexes 0 to 11 are searched, and only visible labels count. The text is trimmed
        // before comparing, so padded option labels still match.
        for (int i = 0; i < 12; ++i) {
            auto* o = exam->findChild<QLabel*>(QStringLiteral("lblselectans(%1)").arg(i));
            if (o && o->isVisible() && o->text().trimmed() == text) return o;
        }
        ADD_FAILURE() << "no option " << text.toStdString();
        return nullptr;
    }
    static QLabel* dropSlot(frmExam* exam, int i) {
        return exam->findChild<QLabel*>(QStringLiteral("lblsetanswer(%1)").arg(i));
    }
    // Drags an option onto a slot with the mouse: press, move, release.
    static void dragInto(frmExam* exam, const QString& option, int slot) {
        // Press, moves and release all go to the option label, so the slot's points are mapped
        // through global coordinates into the label's own frame. The two moves pass through the
        // slot's corner before its centre.
        QLabel* o = dragOption(exam, option);
        QLabel* s = dropSlot(exam, slot);
        ASSERT_TRUE(o && s);
        const auto at = [o](QWidget* w, QPoint p) { return o->mapFromGlobal(w->mapToGlobal(p)); };
        QTest::mousePress(o, Qt::LeftButton, {}, o->rect().center());
        QTest::mouseMove(o, at(s, {1, 1}));
        QTest::mouseMove(o, at(s, s->rect().center()));
        QTest::mouseRelease(o, Qt::LeftButton, {}, at(s, s->rect().center()));
    }
    static QLineEdit* fillBox(frmExam* exam, int i) {
        return exam->findChild<QLineEdit*>(QStringLiteral("txtfillans(%1)").arg(i));
    }
    QList<int> slotChoices(int qid) {
        // The option chosen for each slot of a drag-and-drop question, in slot order; 0 marks a
        // slot left empty.
        return column("SELECT AnsSel FROM dragdroptype WHERE QID = ? ORDER BY AnsSrNo", {qid});
    }
    QStringList typedTexts(int qid) {
        QStringList out;
        // The typed text of each blank of a fill-in question, in blank order, as stored at
        // grading.
        for (db::Recordset rs = con().OpenRecordset("SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? ORDER BY AnsSrNo", {qid});
             !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).toString();
        return out;
    }

    // Default-constructed until a test assigns it; each step sets it before any window reads the
    // time.
    QDateTime m_now;
    // Index of the first message box newMessages() has not yet returned.
    int m_seen = 0;
    // What the learn exam's grade window showed, to be seen again when reopened.
    QStringList m_learnCategories;
    // Filled when the learn exam is graded and compared again after the result is reopened from
    // its file.
    QMap<int, QSet<int>> m_learnChoices;
    QMap<int, QStringList> m_learnOptions;  // option texts in the order shown
};

// The road left by the close boxes, with the exam window maximised: the grade
// window takes over the window state, and the mode window's close box takes
// a stored result's windows with it. (First in the file: the grade
// window is then laid out for the first time in the run when it opens
// maximised.)
TEST_F(EndToEnd, CloseBoxesAndAMaximisedExamWindow) {
    // The file name saved below, "Default User_11224_1400", joins the user with the month, the
    // day, the two-digit year and the time set here.
    m_now = QDateTime(QDate(2024, 11, 2), QTime(14, 0, 0));
    ASSERT_EQ(Main(), 0);
    frmLogin* login = showing<frmLogin>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(child<QComboBox>(login, "cboUname")->currentText(), "Default User");
    clickButton(login, "cmdEnter");
    frmMode* mode = showing<frmMode>();
    ASSERT_NE(mode, nullptr);
    // The second exam of the mode window, taken by the default user in exam mode.
    clickAll(mode, {"optExam", "optExamNum(2)", "cmdNext"});
    EXPECT_EQ(loadedWindows(), QStringList{"frmExam"});
    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    QList<ExamCloseReason> ends;
    QObject::connect(exam, &frmExam::examEnded, exam, [&ends](ExamCloseReason r) { ends << r; });
    EXPECT_EQ(exam->windowTitle(), " Exam2");
    QList<int> list = examList();
    std::sort(list.begin(), list.end());
    // Exam 2 is exactly the bank's questions 61 to 120; sorted, because exam mode presents them in
    // shuffled order.
    ASSERT_EQ(list.size(), 60);
    EXPECT_EQ(list.first(), 61);
    EXPECT_EQ(list.last(), 120);

    exam->showMaximized();
    processEvents();
    // Maximising the exam window records state "2" in the global the grade window reads when it
    // opens.
    EXPECT_EQ(gstrWinState, "2");
    // Steps forward to the first choice question, at most 60 times, so the answer below can be
    // given by clicking.
    for (int next = 0; next < 60 && !isChoice(typeOf(shownQId(exam))); ++next) clickButton(exam, "cmdnext");
    const int qid = shownQId(exam);
    ASSERT_NO_FATAL_FAILURE(answer(exam, true));

    // Queues a Yes for the next message box, so the confirmation that the close box raises is
    // answered without blocking.
    msgs.answer(MsgResult::Yes);
    exam->close();
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));
    EXPECT_EQ(loadedWindows(), QStringList{"frmGrade"});
    // One end signal, with the candidate as the reason, although the exam was left by its close
    // box and not by its End button.
    EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Candidate});
    EXPECT_EQ(chosen(qid), answers(qid, true));
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->isMaximized());
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 17");  // 1000 / 60, once
    EXPECT_EQ(labelText(grade, "lblCandName1"), "Default Candidate");
    // Its controls follow the window's size and stay inside it.
    for (const char* name : {"cmdPrint", "cmdSave", "cmdClose", "msgReview", "lblScoreObt"}) {
        SCOPED_TRACE(name);
        auto* control = child<QWidget>(grade, name);
        // Each control's rectangle is taken in the grade window's coordinates, so nested controls
        // are checked against the window itself.
        const QRect place(control->mapTo(grade, QPoint(0, 0)), control->size());
        EXPECT_TRUE(grade->rect().contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                                   << place.height() << " in " << grade->width() << "x"
                                                   << grade->height();
    }

    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    EXPECT_TRUE(QFile::exists(file("results/Default User_11224_1400.erf")));
    ASSERT_NO_FATAL_FAILURE(closeReportToLogin(grade, true));

    // A stored result on screen, left by the mode window's close box.
    login = showing<frmLogin>();
    ASSERT_NE(login, nullptr);
    clickButton(login, "cmdEnter");
    mode = showing<frmMode>();
    ASSERT_NE(mode, nullptr);
    clickAll(mode, {"optResults", "cmdNext"});
    frmResBrief* results = showing<frmResBrief>();
    ASSERT_NE(results, nullptr);
    results->msgResults->setCurrentCell(0, 0);
    // The double-click handler is called directly after the cell is selected, standing in for a
    // mouse double-click on the grid.
    results->msgResults_DblClick();
    EXPECT_EQ(loadedWindows(), (QStringList{"frmGrade", "frmMode", "frmResBrief"}));
    grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 17");
    EXPECT_TRUE(gblnViewSaved);
    // Closing the mode window must also close the reopened report and the results list, and clear
    // the saved-view flag.
    mode->close();
    EXPECT_EQ(loadedWindows(), QStringList{"frmLogin"});
    EXPECT_NE(showing<frmLogin>(), nullptr);
    EXPECT_FALSE(gblnViewSaved);
    EXPECT_TRUE(newMessages().isEmpty());
    // No message box appeared that the script had not expected.
    EXPECT_EQ(msgs.unexpected(), 0);
}

// ---- 1. Start, sign up a new user, log in --------------------------------------

void EndToEnd::signUpAndLogIn() {
    ASSERT_EQ(Main(), 0);
    frmLogin* login = showing<frmLogin>();
    ASSERT_NE(login, nullptr);

    clickButton(login, "cmdNewUser");
    frmSignUp* signUp = showing<frmSignUp>();
    ASSERT_NE(signUp, nullptr);
    // The sign-up dialog is application-modal, so the login window can't be used while it is open.
    EXPECT_EQ(signUp->windowModality(), Qt::ApplicationModal);
    QTest::keyClicks(child<QLineEdit>(signUp, "txtUserName"), kUser);
    QTest::keyClicks(child<QLineEdit>(signUp, "txtName"), kCandidate);
    clickButton(signUp, "cmdSubmit");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"UserName soneill has been Added", "User Name Added"}}));
    // The new user row must be written at once, before the dialog is closed.
    EXPECT_EQ(con().Scalar("SELECT Name FROM User WHERE Uname = ?", {kUser}).toString(), kCandidate);

    // Closing the dialog reads the user list again.
    clickButton(signUp, "cmdCancel");
    EXPECT_EQ(loadedWindows(), QStringList{"frmLogin"});
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_TRUE(newMessages().isEmpty());
}

// ---- 2. A learn exam: ten questions from the first, to a saved result ----------

void EndToEnd::learnExam() {
    // The result file name below is built from this time: month, day, two-digit year, then hour
    // and minute.
    m_now = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7));
    frmMode* mode = showing<frmMode>();
    ASSERT_NE(mode, nullptr);
    clickAll(mode, {"optLearn", "cmdNext"});
    EXPECT_EQ(loadedWindows(), QStringList{"FrmSettings"});

    FrmSettings* settings = showing<FrmSettings>();
    ASSERT_NE(settings, nullptr);
    // chkRandAns shuffles the answer options; Optselectnoques chooses the exam by question count
    // and start position.
    clickAll(settings, {"chkRandAns", "Optselectnoques"});
    // Each box is cleared before typing, so the defaults the window filled in don't run into the
    // typed values.
    for (const auto& [box, value] : {std::pair{"txtQuestNum", "10"}, {"txtStartFrom", "1"}, {"txtMin", "30"}}) {
        auto* edit = child<QLineEdit>(settings, box);
        edit->clear();
        QTest::keyClicks(edit, value);
    }
    clickButton(settings, "cmdNext");
    EXPECT_EQ(loadedWindows(), QStringList{"frmExam"});
    EXPECT_TRUE(newMessages().isEmpty());

    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_FALSE(gblnCertMode);
    EXPECT_EQ(examList(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // A new exam starts with no stored selections.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    // Learn mode shows chkBookMark and hides exam mode's BookMark box; the exam-mode step checks
    // the reverse.
    EXPECT_TRUE(child<QCheckBox>(exam, "chkBookMark")->isVisibleTo(exam));
    EXPECT_FALSE(child<QCheckBox>(exam, "BookMark")->isVisibleTo(exam));
    EXPECT_EQ(labelText(exam, "lblTime"), "00:29:59");  // one second short of the full time

    // Every choice question right except question 2; question 4 bookmarked.
    // Questions 3 ("D") and 8 ("DT") have no answer elements yet. The options
    // come shuffled: their order on screen is noted, to be seen again.
    for (int position = 1; position <= 10; ++position) {
        SCOPED_TRACE(position);
        const int qid = shownQId(exam);
        ASSERT_EQ(qid, position);
        EXPECT_EQ(labelText(exam, "lblslno"), QStringLiteral("%1 of 10").arg(position));
        // On the last question, Next shows a message with an empty title and disables itself; the
        // question stays.
        if (qid == 10) {
            // Next on the last question says so and stays there.
            clickButton(exam, "cmdnext");
            EXPECT_EQ(newMessages(), (QList<Shown>{{"You are at the last question", ""}}));
            EXPECT_EQ(shownQId(exam), 10);
            EXPECT_EQ(labelText(exam, "lblslno"), "10 of 10");
            EXPECT_FALSE(child<QPushButton>(exam, "cmdnext")->isEnabled());
        }
        if (isChoice(typeOf(qid))) {
            // The options are recorded before answering, in the order shown, for the shuffle
            // check, the saved-file check and the reopened view.
            m_learnOptions[qid] = optionTexts(exam);
            ASSERT_NO_FATAL_FAILURE(answer(exam, qid != 2));
        }
        if (qid == 4) clickButton(exam, "chkBookMark");
        // At question 5 the bookmark of question 4 must already be in the database, and Prev must
        // show question 4 unchanged.
        if (qid == 5) {
            // Back to the bookmarked question: its answer and its bookmark are there.
            EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 4"), 1);
            EXPECT_EQ(flag(4, "Bookmarked"), 1);
            EXPECT_EQ(flag(4, "Attempted"), 1);
            clickButton(exam, "cmdPrev");
            EXPECT_EQ(shownQId(exam), 4);
            EXPECT_TRUE(child<QCheckBox>(exam, "chkBookMark")->isChecked());
            EXPECT_EQ(optionTexts(exam), m_learnOptions[4]) << "the options keep their order";
            EXPECT_EQ(ticked(exam), answers(4, true));
            clickButton(exam, "cmdnext");
            ASSERT_EQ(shownQId(exam), 5);
            // Question 5 was answered before Prev was pressed; leaving it by Prev must already
            // have stored that answer.
            EXPECT_EQ(chosen(5), answers(5, true)) << "the answer on screen was kept when going back";
        }
        if (position < 10) clickButton(exam, "cmdnext");
    }
    EXPECT_TRUE(newMessages().isEmpty());
    EXPECT_EQ(chosen(10), QSet<int>{}) << "the last answer is still only on screen";
    bool shuffled = false;
    // One question whose shown order differs from the stored order is enough, since a shuffle may
    // by chance leave some questions in order.
    for (auto it = m_learnOptions.cbegin(); it != m_learnOptions.cend(); ++it) {
        QStringList stored;
        for (int a : column("SELECT [Index] FROM Answers WHERE QId = ? ORDER BY [Index]", {it.key()}))
            stored << answerText(a);
        shuffled = shuffled || it.value() != stored;
    }
    EXPECT_TRUE(shuffled) << "the options were shown shuffled";

    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));
    EXPECT_EQ(loadedWindows(), QStringList{"frmGrade"});

    // The answers as given, the last one saved by the end of the exam.
    for (int qid : examList()) {
        SCOPED_TRACE(qid);
        const bool choice = isChoice(typeOf(qid));
        if (choice) m_learnChoices[qid] = chosen(qid);
        // Non-choice questions have no selection, question 2 holds only its first wrong option,
        // and every other question holds exactly its correct set.
        EXPECT_EQ(chosen(qid), !choice ? QSet<int>{} : qid == 2 ? QSet<int>{wrongAnswer(2)} : answers(qid, true));
        EXPECT_EQ(flag(qid, "Attempted"), choice ? 1 : 0);
        // Questions 3 and 8 were never answered and count as incorrect alongside question 2.
        EXPECT_EQ(flag(qid, "Incorrect"), (qid == 2 || !choice) ? 1 : 0);
        EXPECT_EQ(flag(qid, "Bookmarked"), qid == 4 ? 1 : 0);
    }
    EXPECT_EQ(column("SELECT QId FROM BookMark"), QList<int>{4});

    // Seven of ten: 70 per cent reaches the pass score exactly.
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 700");
    EXPECT_EQ(labelText(grade, "lblPassScore"), "Pass Score : 700");
    EXPECT_EQ(labelText(grade, "lblMaxScore"), "Maximum Score : 1000");
    EXPECT_EQ(labelText(grade, "lblResultDsip"), "PASS");
    // The pass colour must be on the label's text role of the palette.
    EXPECT_EQ(grade->lblResultDsip->palette().color(QPalette::WindowText), kGreen);
    // The achieved part of the bar, 59 twips a per cent, reaches the pass mark.
    auto* achieved = child<QWidget>(grade, "rtfPass");
    EXPECT_TRUE(achieved->isVisibleTo(grade));
    EXPECT_NEAR(twips::width(achieved), 59 * 70, twips::kPerPixel);
    EXPECT_NEAR(twips::left(child<QWidget>(grade, "RichTextBox1")), 300 + 59 * 70 - 15, twips::kPerPixel);
    EXPECT_EQ(labelText(grade, "lblCandName1"), kCandidate);
    EXPECT_EQ(labelText(grade, "lblExamName1"), kExamName);
    EXPECT_EQ(labelText(grade, "lblDate1"), "5 Mar 2024");
    EXPECT_EQ(labelText(grade, "lblTime1"), "09:05:07");
    // By category: 1 holds questions 1 and 3, 4 holds 5 and 8, 2 only the wrong question 2.
    const std::map<int, int> percent{{1, 50}, {2, 0}, {3, 100}, {4, 50}, {5, 100}, {6, 100}, {7, 100}, {8, 100}};
    QStringList categories;
    for (const auto& [catInd, p] : percent) categories << QStringLiteral("%1|%2|%3").arg(catInd).arg(categoryName(catInd)).arg(p);
    // Kept for the saved-results step, which must show the same rows after reopening.
    m_learnCategories = gridRows(child<QTableWidget>(grade, "msgReview"));
    EXPECT_EQ(m_learnCategories, categories);

    // The questions answered wrong, read-only, and back to the report.
    clickButton(grade, "cmdrevincor");
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    // The review runs in GradeReview mode, with no clock and no time label.
    EXPECT_EQ(exam->mode(), ExamWindowMode::GradeReview);
    EXPECT_FALSE(child<QLabel>(exam, "lblTime")->isVisibleTo(exam));
    EXPECT_FALSE(exam->clockRunning());
    // A snapshot of every stored selection; it is compared after the review, so any write the
    // review made would show.
    const QString answerState = con().Scalar("SELECT group_concat(QId || ':' || Answer) FROM AnsSelected").toString();
    // The review shows the wrong question 2 and the two unanswered questions 3 and 8, in exam
    // order.
    const QList<int> incorrect{2, 3, 8};
    for (int i = 0; i < incorrect.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) clickButton(exam, "cmdnext");
        EXPECT_EQ(shownQId(exam), incorrect[i]);
        EXPECT_EQ(labelText(exam, "lblslno"), QStringLiteral("%1 of 3").arg(i + 1));
    }
    // The first option button of question 8 is either absent or disabled; review is read-only.
    EXPECT_FALSE(exam->findChild<QRadioButton*>("optAnswer(1)") && exam->findChild<QRadioButton*>("optAnswer(1)")->isEnabled());
    clickButton(exam, "cmdnext");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"You are at the last question", ""}}));
    EXPECT_EQ(shownQId(exam), 8);
    EXPECT_EQ(con().Scalar("SELECT group_concat(QId || ':' || Answer) FROM AnsSelected").toString(), answerState)
        << "the review writes nothing";
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(loadedWindows(), QStringList{"frmGrade"});
    EXPECT_TRUE(grade->isVisible());
    EXPECT_TRUE(newMessages().isEmpty());

    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    const auto row = con().OpenRecordset(
        "SELECT [Index], CandidateName, UserName, ExamName, Score, PassScore, MaxScore, Percentage, Result, FileName "
        "FROM ResultsBrief");
    ASSERT_EQ(row.RecordCount(), 1);
    // The first saved result of the bank gets Index 1.
    EXPECT_EQ(row.Fields(0).toInt(), 1);
    EXPECT_EQ(row.Fields(1).toString(), kCandidate);
    EXPECT_EQ(row.Fields(2).toString(), kUser);
    EXPECT_EQ(row.Fields(3).toString(), kExamName);
    EXPECT_EQ(row.Fields(4).toInt(), 700);
    EXPECT_EQ(row.Fields(5).toInt(), 700);
    EXPECT_EQ(row.Fields(6).toInt(), 1000);
    EXPECT_EQ(row.Fields(7).toInt(), 70);
    EXPECT_EQ(row.Fields(8).toString(), "Pass");
    // The file name is the user and the time stamp of the exam start, with no extension; the file
    // on disk adds ".erf".
    EXPECT_EQ(row.Fields(9).toString(), "soneill_3524_0905");
    const QByteArray saved = fileBytes(file("results/soneill_3524_0905.erf"));
    // Question 1's block: its options in the order shown, then the choice.
    QByteArray firstBlock = "qid : 1\r\nqtype : S\r\n";
    for (const QString& text : m_learnOptions[1])
        for (int a : answers(1, true) + answers(1, false))
            if (answerText(a) == text) firstBlock += "ansid : " + QByteArray::number(a) + "\r\n";
    firstBlock += "selansid : 3\r\nqid : 2\r\nqtype : S\r\n";
    EXPECT_TRUE(saved.startsWith(firstBlock)) << saved.left(200).toStdString();
    // One block per question of the exam, with or without an answer.
    EXPECT_EQ(saved.count("qid : "), 10);
    // Question 3, unanswered, still gets its header with type "D".
    EXPECT_TRUE(saved.contains("qid : 3\r\nqtype : D\r\n"));

    closeReportToLogin(grade);
}

// ---- 3. Exam 1 in exam mode, ended by the clock ---------------------------------

void EndToEnd::examModeExam() {
    // The exam's file name below carries this time, and the report's time label shows it.
    m_now = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    ASSERT_NO_FATAL_FAILURE(logIn());
    frmMode* mode = showing<frmMode>();
    clickAll(mode, {"optExam", "optExamNum(1)", "cmdNext"});
    EXPECT_EQ(loadedWindows(), QStringList{"frmExam"});
    EXPECT_TRUE(newMessages().isEmpty());

    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    QList<ExamCloseReason> ends;
    QObject::connect(exam, &frmExam::examEnded, exam, [&ends](ExamCloseReason r) { ends << r; });
    EXPECT_EQ(exam->windowTitle(), " Exam1");
    EXPECT_TRUE(gblnCertMode);
    EXPECT_EQ(gintNofQues, 60);
    QList<int> list = examList();
    ASSERT_EQ(list.size(), 60);
    std::sort(list.begin(), list.end());
    // Exam 1 is the bank's first 60 questions; sorted, because exam mode shuffles the order.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(list[i], i + 1) << "exam 1 is the first 60 questions of the bank";
    // Starting a new exam clears the learn exam's selections.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0) << "the learn exam's answers are gone";
    // Every question of the list carries the difficulty level of its bank row.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds INNER JOIN Questions ON Questions.QId = QuestIds.QId "
                    "WHERE QuestIds.DiffLvl = Questions.DiffLevel"),
              60);
    EXPECT_EQ(column("SELECT QId FROM BookMark"), QList<int>{4}) << "the learn bookmarks last";
    EXPECT_EQ(labelText(exam, "lblslno"), "1 of 60");
    EXPECT_TRUE(child<QCheckBox>(exam, "BookMark")->isVisibleTo(exam));
    EXPECT_FALSE(child<QCheckBox>(exam, "chkBookMark")->isVisibleTo(exam));
    // The exam runs for 90 minutes; the label already shows one second less.
    EXPECT_EQ(labelText(exam, "lblTime"), "01:29:59");

    // The whole exam walked through, every question of the bank's slice shown
    // in turn: the first three choice questions answered right, wrong and
    // right, the first of them bookmarked. Then back to the last choice
    // question left open, answered right and left on screen when the time
    // runs out.
    const bool pattern[] = {true, false, true, true};
    QList<int> answered;
    std::map<int, int> rightByCategory;
    int right = 0;
    // pattern is indexed by the number answered so far, so the nth answer uses pattern[n]; right
    // answers are counted overall and per category for the expected report.
    const auto answerShown = [&](frmExam* e) {
        const int qid = shownQId(e);
        const bool isRight = pattern[answered.size()];
        answer(e, isRight);
        answered << qid;
        if (isRight) {
            ++right;
            ++rightByCategory[categoryOf(qid)];
        }
    };
    QList<int> walked;
    for (int position = 1; position <= 60; ++position) {
        SCOPED_TRACE(position);
        const int qid = shownQId(exam);
        walked << qid;
        EXPECT_EQ(labelText(exam, "lblslno"), QStringLiteral("%1 of 60").arg(position));
        if (isChoice(typeOf(qid)) && answered.size() < 3) {
            ASSERT_NO_FATAL_FAILURE(answerShown(exam));
            // The first question answered is bookmarked with exam mode's BookMark box.
            if (answered.size() == 1) clickButton(exam, "BookMark");
        }
        // Next is also pressed on question 60, which raises the single "last question" message
        // checked below.
        clickButton(exam, "cmdnext");
    }
    EXPECT_EQ(walked, examList()) << "shown in the order of the exam's list";
    EXPECT_EQ(newMessages(), (QList<Shown>{{"You are at the last question", ""}}));
    // Steps back, at most 60 times, until a choice question not yet answered is on screen.
    for (int back = 0; back < 60 && (!isChoice(typeOf(shownQId(exam))) || answered.contains(shownQId(exam))); ++back)
        clickButton(exam, "cmdPrev");
    ASSERT_NO_FATAL_FAILURE(answerShown(exam));
    ASSERT_EQ(answered.size(), 4);
    // During an exam-mode exam the bookmark is held in BookMarkExam.
    EXPECT_EQ(column("SELECT QId FROM BookMarkExam"), QList<int>{answered[0]});
    EXPECT_TRUE(newMessages().isEmpty());

    // The clock runs out: no question, one notice, one grading.
    const int seconds = 90 * 60 + 1;
    // One call per second of the 90 minutes plus one. The loop stops as soon as the exam window
    // unloads, so the timer is never called on a closed window.
    for (int i = 0; i < seconds && forms::ifLoaded<frmExam>() == exam; ++i) exam->tmrExamTime_Timer();
    processEvents();
    EXPECT_EQ(loadedWindows(), QStringList{"frmGrade"});
    EXPECT_EQ(ends, QList<ExamCloseReason>{ExamCloseReason::Clock});
    EXPECT_EQ(newMessages(),
              (QList<Shown>{{"Sorry! You have exceeded the given time. The exam will end now", "Exam Time..."}}));

    // Grading empties BookMarkExam and keeps the bookmark as the question's Bookmarked flag.
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(flag(answered[0], "Bookmarked"), 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int qid = answered[i];
        EXPECT_EQ(chosen(qid), pattern[i] ? answers(qid, true) : QSet<int>{wrongAnswer(qid)});
        EXPECT_EQ(flag(qid, "Attempted"), 1);
        EXPECT_EQ(flag(qid, "Incorrect"), pattern[i] ? 0 : 1);
    }
    // Each right answer adds its number of correct options and the wrong answer adds one row.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"),
              answers(answered[0], true).size() + 1 + answers(answered[2], true).size() +
                  answers(answered[3], true).size());
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Attempted = 1"), 4);
    // Questions never attempted count as incorrect, so only the right answers have Incorrect 0.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 0"), right);

    // Three of 60: 1000 / 60 x 3 = 50, 5 per cent, short of the pass score 700.
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(gintCertCorrect, right);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 50");
    EXPECT_EQ(labelText(grade, "lblPassScore"), "Pass Score : 700");
    EXPECT_EQ(labelText(grade, "lblMaxScore"), "Maximum Score : 1000");
    EXPECT_EQ(labelText(grade, "lblResultDsip"), "FAIL");
    EXPECT_EQ(grade->lblResultDsip->palette().color(QPalette::WindowText), kRed);
    EXPECT_EQ(labelText(grade, "lblTime1"), "10:20:30");
    QStringList categories;
    // The rows are numbered 1, 2, … in category order, and each percentage is the category's right
    // answers over its questions in exam 1, rounded half to even.
    for (int catInd : column("SELECT DISTINCT CatInd FROM Questions WHERE QId <= 60 ORDER BY CatInd")) {
        const int inExam = count("SELECT count(*) FROM Questions WHERE QId <= 60 AND CatInd = ?", {catInd});
        categories << QStringLiteral("%1|%2|%3")
                          .arg(categories.size() + 1)
                          .arg(categoryName(catInd))
                          .arg(percentHalfEven(rightByCategory[catInd], inExam));
    }
    EXPECT_EQ(gridRows(child<QTableWidget>(grade, "msgReview")), categories);

    // Saved once; the second press for the same exam writes nothing.
    clickButton(grade, "cmdSave");
    const QString path = file("results/soneill_3524_1020.erf");
    const QByteArray saved = fileBytes(path);
    EXPECT_EQ(saved.count("qid : "), 60);
    EXPECT_EQ(saved.count("selansid : "), count("SELECT count(*) FROM AnsSelected"));
    // The second press must show "Result Already Saved" and leave the file byte for byte as it
    // was.
    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}, {"Result Already Saved", "Results"}}));
    EXPECT_EQ(fileBytes(path), saved);
    // The learn result kept Index 1; this one is 2.
    EXPECT_EQ(column("SELECT [Index] FROM ResultsBrief ORDER BY [Index]"), (QList<int>{1, 2}));
    EXPECT_EQ(con().Scalar("SELECT Score || ' ' || Percentage || ' ' || Result || ' ' || FileName FROM ResultsBrief "
                           "WHERE [Index] = 2")
                  .toString(),
              "50 5 Fail soneill_3524_1020");

    closeReportToLogin(grade);
}

// ---- 4. The saved results: reopen, review, delete -------------------------------

void EndToEnd::savedResults() {
    m_now = QDateTime(QDate(2024, 3, 5), QTime(11, 0, 0));
    ASSERT_NO_FATAL_FAILURE(logIn());
    frmMode* mode = showing<frmMode>();
    clickAll(mode, {"optResults", "cmdNext"});
    processEvents();
    frmResBrief* list = showing<frmResBrief>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(gblnViewSaved);
    EXPECT_FALSE(mode->fraMode->isEnabled());
    QTableWidget* grid = list->msgResults;
    // The list shows the time without leading zeros, while the report shows it padded.
    const QString learnLine = kCandidate + "|" + kExamName + "|5 Mar 2024|9:5:7|700|70|Pass";
    const QString examLine = kCandidate + "|" + kExamName + "|5 Mar 2024|10:20:30|50|5|Fail";
    QStringList rows = gridRows(grid);
    ASSERT_GE(rows.size(), 3);
    // After the two results, the grid holds one empty row.
    EXPECT_EQ(rows.mid(0, 3), (QStringList{learnLine, examLine, "||||||"}));

    // The first result, reopened: its own figures over its replayed answers.
    const auto centre = [grid](int line) { return grid->visualRect(grid->model()->index(line - 1, 0)).center(); };
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(1));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(1));
    processEvents();
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    // Opening a result hides the list behind the report.
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(examList(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Reopening replays the saved file into AnsSelected, so every choice question holds the
    // selections it had when graded.
    for (auto it = m_learnChoices.begin(); it != m_learnChoices.end(); ++it) EXPECT_EQ(chosen(it.key()), it.value());
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 700");
    EXPECT_EQ(labelText(grade, "lblPassScore"), "Pass Score : 700");
    EXPECT_EQ(labelText(grade, "lblMaxScore"), "Maximum Score : 1000");
    // A reopened result shows the stored "Pass", not the upper-case label of a new exam.
    EXPECT_EQ(labelText(grade, "lblResultDsip"), "Pass");
    EXPECT_EQ(grade->lblResultDsip->palette().color(QPalette::WindowText), kGreen);
    EXPECT_EQ(labelText(grade, "lblCandName1"), kCandidate);
    EXPECT_EQ(labelText(grade, "lblDate1"), "5 Mar 2024");
    EXPECT_EQ(labelText(grade, "lblTime1"), "09:05:07");
    EXPECT_EQ(gridRows(child<QTableWidget>(grade, "msgReview")), m_learnCategories);
    // For a stored result, the Save button becomes "Review Questions", and the button for
    // reviewing incorrect answers is hidden.
    EXPECT_EQ(child<QPushButton>(grade, "cmdSave")->text(), "&Review Questions");
    EXPECT_FALSE(child<QPushButton>(grade, "cmdrevincor")->isVisibleTo(grade));

    // Its questions, read-only, in front of the report until closed.
    clickButton(grade, "cmdSave");
    processEvents();
    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    EXPECT_EQ(exam->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(labelText(exam, "lblslno"), "1 of 10");
    EXPECT_EQ(shownQId(exam), 1);
    // As answered, the options in the order the exam showed them, read-only.
    EXPECT_EQ(optionTexts(exam), m_learnOptions[1]);
    EXPECT_EQ(ticked(exam), answers(1, true));
    EXPECT_FALSE(answerBox(exam, 1)->isEnabled());
    EXPECT_EQ(child<QPushButton>(exam, "cmdEndExam")->text(), "Close");
    EXPECT_FALSE(child<QPushButton>(exam, "cmdReview")->isEnabled());
    EXPECT_FALSE(child<QLabel>(exam, "lblTime")->isVisibleTo(exam));
    EXPECT_FALSE(exam->clockRunning());
    clickButton(exam, "cmdnext");
    EXPECT_EQ(shownQId(exam), 2);
    EXPECT_EQ(labelText(exam, "lblslno"), "2 of 10");
    EXPECT_EQ(optionTexts(exam), m_learnOptions[2]);
    // The wrong choice shows red, the right answer green and ticked.
    const auto background = [&](int answer) {
        auto* l = exam->findChild<QLabel*>(
            QStringLiteral("lblAnswers(%1)").arg(optionTexts(exam).indexOf(answerText(answer)) + 1));
        return l ? l->palette().color(QPalette::Window) : QColor();
    };
    EXPECT_EQ(ticked(exam), answers(2, true));
    // The stored wrong choice and the correct answer must carry the layout's wrong and correct
    // colours.
    EXPECT_EQ(background(wrongAnswer(2)), vbColor(examlayout::kWrongColour));
    EXPECT_EQ(background(*answers(2, true).begin()), vbColor(examlayout::kCorrectColour));
    for (auto it = m_learnChoices.begin(); it != m_learnChoices.end(); ++it) EXPECT_EQ(chosen(it.key()), it.value());
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(loadedWindows(), (QStringList{"frmGrade", "frmMode", "frmResBrief"}));
    EXPECT_TRUE(grade->isVisible());
    EXPECT_TRUE(newMessages().isEmpty());
    // Only the two results that were saved; viewing added none.
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 2) << "a review writes nothing";

    clickButton(grade, "cmdClose");
    processEvents();
    EXPECT_EQ(loadedWindows(), (QStringList{"frmMode", "frmResBrief"}));
    // Closing the report returns to the same list window, which is still in saved-view mode.
    EXPECT_EQ(showing<frmResBrief>(), list);
    EXPECT_TRUE(gblnViewSaved);

    // The exam-mode result deleted: row, file and line.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2));
    msgs.answer(MsgResult::Yes);
    clickButton(list, "cmdDelRes");
    // The title is compared exactly as the window shows it.
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do You Want to Delete the Selected Result", "Resuts"}}));
    EXPECT_EQ(column("SELECT [Index] FROM ResultsBrief"), QList<int>{1});
    EXPECT_FALSE(QFile::exists(file("results/soneill_3524_1020.erf")));
    EXPECT_TRUE(QFile::exists(file("results/soneill_3524_0905.erf")));
    rows = gridRows(grid);
    EXPECT_EQ(rows.mid(0, 2), (QStringList{learnLine, "||||||"}));

    clickButton(list, "cmdBack");
    processEvents();
    EXPECT_EQ(loadedWindows(), QStringList{"frmMode"});
    EXPECT_FALSE(gblnViewSaved);
    EXPECT_EQ(showing<frmMode>(), mode);
    EXPECT_TRUE(mode->fraMode->isEnabled());
    EXPECT_TRUE(newMessages().isEmpty());
}

// ---- 5. Back from the saved results: a learn exam of the bookmarked questions ---

void EndToEnd::bookmarkedLearnExam() {
    m_now = QDateTime(QDate(2024, 3, 5), QTime(11, 30, 0));
    FrmSettings* settings = openLearnSettings();
    ASSERT_NE(settings, nullptr);
    // With one bookmark left, choosing bookmarked questions sets the question count to 1.
    clickButton(settings, "optBookMark");
    EXPECT_EQ(child<QLineEdit>(settings, "txtQuestNum")->text(), "1");
    clickButton(settings, "cmdNext");
    EXPECT_EQ(loadedWindows(), QStringList{"frmExam"});

    // A new exam again, not the stored one: answerable, timed, bookmarked.
    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    // A learn exam started after the saved-results view must be a new, timed, answerable exam, not
    // the stored one.
    EXPECT_EQ(exam->mode(), ExamWindowMode::NewExam);
    EXPECT_FALSE(gblnViewSaved);
    EXPECT_TRUE(exam->clockRunning());
    EXPECT_EQ(examList(), QList<int>{4});
    EXPECT_EQ(labelText(exam, "lblslno"), "1 of 1");
    // The question arrives with its bookmark already ticked.
    EXPECT_TRUE(child<QCheckBox>(exam, "chkBookMark")->isChecked());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);

    // Answered wrong this time, and the bookmark taken away.
    ASSERT_NO_FATAL_FAILURE(answer(exam, false));
    clickButton(exam, "chkBookMark");
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));
    EXPECT_EQ(loadedWindows(), QStringList{"frmGrade"});
    // Unticking the box removed the question's row from BookMark when the exam ended.
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 0);
    EXPECT_EQ(chosen(4), QSet<int>{wrongAnswer(4)});
    EXPECT_EQ(flag(4, "Incorrect"), 1);

    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 0");
    EXPECT_EQ(labelText(grade, "lblResultDsip"), "FAIL");
    EXPECT_EQ(labelText(grade, "lblTime1"), "11:30:00");
    EXPECT_FALSE(child<QWidget>(grade, "rtfPass")->isVisibleTo(grade)) << "nothing achieved: only the grey part";
    // A single row: question 4's category, 0 per cent.
    EXPECT_EQ(gridRows(child<QTableWidget>(grade, "msgReview")), QStringList{"1|" + categoryName(3) + "|0"});
    EXPECT_EQ(child<QPushButton>(grade, "cmdSave")->text(), "&Save Results");
    closeReportToLogin(grade);
    // Only the learn result is left; this exam was not saved.
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1) << "closed without saving";
}

// The steps share the database, the results folder and the fixture's fields, so each depends on
// what the one before left. ASSERT_NO_FATAL_FAILURE stops the road at the first fatal failure.
TEST_F(EndToEnd, OneCandidateFromSignUpThroughTwoExamsToSavedReopenedAndDeletedResults) {
    ASSERT_NO_FATAL_FAILURE(signUpAndLogIn());
    ASSERT_NO_FATAL_FAILURE(learnExam());
    ASSERT_NO_FATAL_FAILURE(examModeExam());
    ASSERT_NO_FATAL_FAILURE(savedResults());
    ASSERT_NO_FATAL_FAILURE(bookmarkedLearnExam());
    EXPECT_EQ(msgs.unexpected(), 0);
    // No scripted answer was left unused.
    EXPECT_EQ(msgs.pending(), 0);
}

// ---- 6. Texts with blanks: words dragged into slots, words typed into boxes -----

void EndToEnd::textsWithBlanks() {
    m_now = QDateTime(QDate(2024, 3, 6), QTime(14, 0, 0));
    // The start field takes a bank position, not a QId, so the position is one more than the
    // number of questions before 230.
    frmExam* exam = startLearnExam(4, count("SELECT count(*) FROM Questions WHERE QId < 230") + 1);
    ASSERT_NE(exam, nullptr);
    // Questions 230 and 231 are drag-and-drop texts, 240 and 241 fill-in texts.
    ASSERT_EQ(examList(), (QList<int>{230, 231, 240, 241}));

    // 230: every word in its slot, the last two slots with the one word they share.
    ASSERT_EQ(shownQId(exam), 230);
    EXPECT_TRUE(child<QWidget>(exam, "VScdragdrop")->isVisible()) << "ten lines pass the frame";
    // The last two slots take the same word, dragged twice.
    const QStringList words{"POST", "The bootstrap", "RAM", "NVRAM", "NVRAM"};
    for (int k = 0; k < words.size(); ++k) ASSERT_NO_FATAL_FAILURE(dragInto(exam, words[k], k));
    for (int k = 0; k < words.size(); ++k) EXPECT_EQ(dropSlot(exam, k)->text(), words[k]);
    clickButton(exam, "cmdnext");
    // 231: one slot wrong.
    ASSERT_EQ(shownQId(exam), 231);
    ASSERT_NO_FATAL_FAILURE(dragInto(exam, "0.0.0.0", 0));
    ASSERT_NO_FATAL_FAILURE(dragInto(exam, "0.0.0.0", 1));
    ASSERT_NO_FATAL_FAILURE(dragInto(exam, "192.0.2.1", 2));
    ASSERT_NO_FATAL_FAILURE(dragInto(exam, "packets are dropped unless the routing table holds a host route for them", 3));
    clickButton(exam, "cmdnext");
    // 240: right but for letter case; 241: one word wrong.
    ASSERT_EQ(shownQId(exam), 240);
    const QStringList typed240{"BANNER", "motd", "#Authorised staff only: don't log in otherwise#", "Cisco123"};
    for (int i = 0; i < 4; ++i) QTest::keyClicks(fillBox(exam, i), typed240[i]);
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 241);
    const QStringList typed241{"Discover", "Offer", "Request", "Acknowledge"};
    for (int i = 0; i < 4; ++i) QTest::keyClicks(fillBox(exam, i), typed241[i]);
    // Back and forth: what was dropped and typed is there again.
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(fillBox(exam, 2)->text(), typed240[2]);
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(dropSlot(exam, 3)->text(), "packets are dropped unless the routing table holds a host route for them");
    clickButton(exam, "cmdnext");
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 241);
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));

    // One option number per slot in slot order; the slots left over stay 0.
    EXPECT_EQ(slotChoices(230), (QList<int>{1, 2, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(slotChoices(231), (QList<int>{1, 2, 3, 6, 0, 0}));
    EXPECT_EQ(typedTexts(240), typed240);
    EXPECT_EQ(typedTexts(241), typed241);
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsRnd <> 0"), 0);
    // The typed questions stay unattempted even when filled in, while 241 is still marked
    // incorrect.
    for (const auto& [qid, attempted, incorrect] :
         {std::tuple{230, 1, 0}, {231, 1, 1}, {240, 0, 0}, {241, 0, 1}}) {
        SCOPED_TRACE(qid);
        EXPECT_EQ(flag(qid, "Attempted"), attempted);
        EXPECT_EQ(flag(qid, "Incorrect"), incorrect);
    }
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    // Two of the four questions are right, 230 and 240 (letter case ignored), so half of 1000.
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 500");
    EXPECT_EQ(labelText(grade, "lblResultDsip"), "FAIL");

    // The wrong ones, read-only: the candidate's words and texts as left.
    clickButton(grade, "cmdrevincor");
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    // The review of incorrect questions starts at 231, the first one marked incorrect.
    ASSERT_EQ(shownQId(exam), 231);
    EXPECT_EQ(dropSlot(exam, 3)->text(), "packets are dropped unless the routing table holds a host route for them");
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 241);
    EXPECT_EQ(fillBox(exam, 3)->text(), "Acknowledge");
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(slotChoices(231), (QList<int>{1, 2, 3, 6, 0, 0})) << "the review writes nothing";
    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    closeReportToLogin(grade);

    // Reopened from the saved results: every answer replayed, read-only.
    grade = reopenFirstSavedResult();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 500");
    clickButton(grade, "cmdSave");
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    ASSERT_EQ(shownQId(exam), 230);
    for (int k = 0; k < words.size(); ++k) {
        EXPECT_EQ(dropSlot(exam, k)->text(), words[k]);
        EXPECT_FALSE(dropSlot(exam, k)->isEnabled());
    }
    // In the saved view, the options can't be dragged either.
    EXPECT_FALSE(dragOption(exam, "POST")->isEnabled());
    clickButton(exam, "cmdnext");
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 240);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fillBox(exam, i)->text(), typed240[i]);
        EXPECT_TRUE(fillBox(exam, i)->isReadOnly());
    }
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(typedTexts(241), typed241);
    clickButton(grade, "cmdClose");
    processEvents();
    EXPECT_EQ(loadedWindows(), (QStringList{"frmMode", "frmResBrief"}));
}

TEST_F(EndToEnd, TextsWithBlanksDraggedAndTypedInTheRealWindowsGradedAndReopened) {
    ASSERT_NO_FATAL_FAILURE(signUpAndLogIn());
    ASSERT_NO_FATAL_FAILURE(textsWithBlanks());
    EXPECT_EQ(msgs.unexpected(), 0);
    EXPECT_EQ(msgs.pending(), 0);
}

// ---- A picture question answered in its own window ------------------------------

frmExam* EndToEnd::startLearnExam(int questions, int start) {
    // Unlike the learn step, answers are not shuffled here. The numbers are typed as text into the
    // cleared boxes.
    FrmSettings* settings = openLearnSettings();
    if (!settings) return nullptr;
    clickButton(settings, "Optselectnoques");
    for (const auto& [box, value] : {std::pair{"txtQuestNum", questions}, {"txtStartFrom", start}, {"txtMin", 30}}) {
        auto* edit = child<QLineEdit>(settings, box);
        edit->clear();
        QTest::keyClicks(edit, QString::number(value));
    }
    clickButton(settings, "cmdNext");
    return showing<frmExam>();
}

frmGrade* EndToEnd::reopenFirstSavedResult() {
    // The caller must have the login window on screen.
    logIn();
    return openFirstSavedResult();
}

frmGrade* EndToEnd::openFirstSavedResult() {
    clickAll(showing<frmMode>(), {"optResults", "cmdNext"});
    processEvents();
    frmResBrief* list = showing<frmResBrief>();
    if (!list) return nullptr;
    QTableWidget* grid = list->msgResults;
    // The centre of the grid's first line; press, double-click and release open it as a candidate
    // would.
    const QPoint first = grid->visualRect(grid->model()->index(0, 0)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, first);
    processEvents();
    return showing<frmGrade>();
}

void EndToEnd::dropOption(frmsimudragdrop* w, const QString& text, int k) {
    QLabel* option = nullptr;
    // Only visible labels count; if several share the text, the last in the array is used.
    for (QLabel* o : w->lblansoption)
        if (!o->isHidden() && o->text() == text) option = o;
    ASSERT_NE(option, nullptr) << text.toStdString();
    // The slot's centre is mapped through global coordinates into the option label's frame, since
    // every mouse event is sent to the label.
    const QPoint at = option->mapFromGlobal(w->lblsetans[k]->mapToGlobal(w->lblsetans[k]->rect().center()));
    QTest::mousePress(option, Qt::LeftButton, {}, option->rect().center());
    QTest::mouseMove(option, at);
    QTest::mouseRelease(option, Qt::LeftButton, {}, at);
}

void EndToEnd::pictureQuestionRoad() {
    m_now = QDateTime(QDate(2024, 3, 6), QTime(8, 15, 0));
    // Bank positions 13 and 14, which here are QIds 13 and 14.
    frmExam* exam = startLearnExam(2, 13);
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(examList(), (QList<int>{13, 14}));
    ASSERT_EQ(shownQId(exam), 13);
    ASSERT_EQ(typeOf(13), "DT1");

    // The picture window: every cable onto its connection, then Save and Close.
    clickButton(exam, "cmdSimulator");
    processEvents();
    frmsimudragdrop* picture = showing<frmsimudragdrop>();
    ASSERT_NE(picture, nullptr);
    // The picture window shows the same remaining time as the exam window.
    EXPECT_EQ(picture->lbltime->text(), labelText(exam, "lblTime"));
    const QStringList cables{"Straight-through", "Crossover", "Rollover", "Serial"};
    for (int k = 0; k < cables.size(); ++k) ASSERT_NO_FATAL_FAILURE(dropOption(picture, cables[k], k));
    clickButton(picture, "cmdsaveandclose");
    processEvents();
    EXPECT_EQ(loadedWindows(), QStringList{"frmExam"});
    // Each cable's option number is stored against its slot as the picture window closes.
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 13 ORDER BY AnsSrNo"), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(flag(13, "Attempted"), 1);

    // The question list shows it answered and marks it right.
    con().Execute("UPDATE QuestIds SET Incorrect = 1 WHERE QId = 13");
    clickButton(exam, "cmdReview");
    processEvents();
    frmReview* questionList = showing<frmReview>();
    ASSERT_NE(questionList, nullptr);
    const QTableWidgetItem* icon = questionList->msgReview->item(0, 3);
    ASSERT_NE(icon, nullptr);
    // Both images are converted to one pixel format, so the comparison is of pixels and not of how
    // each was loaded.
    const auto asImage = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    EXPECT_EQ(asImage(icon->data(Qt::DecorationRole).value<QPixmap>().toImage()), asImage(QImage(file("correct.gif"))));
    EXPECT_EQ(flag(13, "Incorrect"), 0);
    questionList->cmdClose_Click();
    processEvents();

    clickButton(exam, "cmdnext");
    ASSERT_NO_FATAL_FAILURE(answer(exam, true));
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(flag(13, "Incorrect"), 0);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 1000");
    clickButton(grade, "cmdSave");
    // The save message is discarded, so closeReportToLogin finds no unread boxes.
    newMessages();
    const QByteArray saved = fileBytes(file("results/soneill_3624_0815.erf"));
    EXPECT_TRUE(saved.contains("qid : 13\r\nqtype : DT1\r\n")) << saved.left(300).toStdString();
    // Picture-question lines carry no spaces around the colon, unlike the "qid : " headers.
    EXPECT_TRUE(saved.contains("ansid:4\r\nansrand:")) << saved.left(300).toStdString();
    closeReportToLogin(grade);

    // Reopened from the saved results: the answer comes back from the file,
    // and the picture window shows it read-only, every slot right.
    con().Execute("UPDATE DragDropType1 SET AnsSel = 0");
    grade = reopenFirstSavedResult();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 13 ORDER BY AnsSrNo"), (QList<int>{1, 2, 3, 4}));
    clickButton(grade, "cmdSave");  // "&Review Questions"
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(shownQId(exam), 13);
    clickButton(exam, "cmdSimulator");
    processEvents();
    picture = showing<frmsimudragdrop>();
    ASSERT_NE(picture, nullptr);
    for (int k = 0; k < cables.size(); ++k) {
        EXPECT_EQ(picture->lblsetans[k]->text(), cables[k]);
        // Every slot shows its cable on the colour for a right placement.
        EXPECT_EQ(picture->lblsetans[k]->palette().color(QPalette::Window), vbColor(0xC0FFC0));
    }
    EXPECT_FALSE(picture->piccorans->isVisible()) << "a right answer needs no picture of correct answers";
    EXPECT_FALSE(picture->cmdsaveandclose->isEnabled());
    clickButton(picture, "cmdcancel");
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmsimudragdrop>());
    // Cancelling the read-only window writes nothing back.
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 13 ORDER BY AnsSrNo"), (QList<int>{1, 2, 3, 4}));
}

TEST_F(EndToEnd, APictureQuestionAnsweredInItsWindowGradedSavedAndReopenedReadOnly) {
    ASSERT_NO_FATAL_FAILURE(signUpAndLogIn());
    ASSERT_NO_FATAL_FAILURE(pictureQuestionRoad());
    EXPECT_EQ(msgs.unexpected(), 0);
    EXPECT_EQ(msgs.pending(), 0);
}

// ---- A router simulation answered in its own window -----------------------------

// The candidate types the task of question 57 into the simulation window's
// router console; Save and Close records and grades the session; the report
// counts it; the saved result shows, read-only, which commands were typed.
TEST_F(EndToEnd, ASimulationIsAnsweredInItsWindowGradedSavedAndReopenedReadOnly) {
    ASSERT_NO_FATAL_FAILURE(signUpAndLogIn());
    m_now = QDateTime(QDate(2024, 4, 9), QTime(15, 30, 0));
    frmExam* exam = startLearnExam(2, 57);
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(examList(), (QList<int>{57, 58}));
    ASSERT_EQ(shownQId(exam), 57);
    ASSERT_EQ(typeOf(57), "SIM");

    clickButton(exam, "cmdSimulator");
    frmsimultor* sim = showing<frmsimultor>();
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->isShownModal());
    auto* screen = child<QPlainTextEdit>(sim, "txtConsole");
    ASSERT_NE(screen, nullptr);
    // A Return is pressed before the commands are typed, each one followed by its own Return.
    QTest::keyClick(screen, Qt::Key_Return);
    for (const char* line : {"en", "conf t", "interface GigabitEthernet0/0", "ip add 192.168.10.1 255.255.255.0",
                             "no shut"}) {
        QTest::keyClicks(screen, QString::fromLatin1(line));
        QTest::keyClick(screen, Qt::Key_Return);
    }
    const QString session = sim->UserControlSim1->GetSessionText();
    // The session shows the prompt of interface configuration mode followed by the last command.
    EXPECT_TRUE(session.contains("R1(config-if)#no shut")) << session.toStdString();
    clickButton(sim, "cmdsaveclose");
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmsimultor>());
    EXPECT_TRUE(newMessages().isEmpty());
    const QString name = con().Scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 57").toString();
    // The session file name is four characters and begins with the question id.
    ASSERT_EQ(name.size(), 4);
    EXPECT_TRUE(name.startsWith("57"));
    EXPECT_EQ(QDir(file("Simures")).entryList(QDir::Files), QStringList{name + ".txt"});
    // Each of the five commands expected for the question is marked as typed, in order.
    EXPECT_EQ(column("SELECT CmdTyped FROM Simulator_commands WHERE QId = 57 ORDER BY [Index]"),
              (QList<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(flag(57, "Attempted"), 1);
    EXPECT_EQ(flag(57, "Incorrect"), 0);

    // Opened again: the session is back in the console.
    clickButton(exam, "cmdSimulator");
    sim = showing<frmsimultor>();
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(child<QPlainTextEdit>(sim, "txtConsole")->toPlainText().contains("R1(config-if)#no shut"));
    clickButton(sim, "cmdcancel");
    processEvents();

    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 58);
    ASSERT_NO_FATAL_FAILURE(answer(exam, true));
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 1000");
    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    const QByteArray saved = fileBytes(file("results/soneill_4924_1530.erf"));
    // The simulation block lists answer ids 1 to 5 and is followed directly by question 58's
    // header.
    EXPECT_TRUE(saved.startsWith("qid : 57\r\nqtype : SIM\r\nansid : 1\r\nansid : 2\r\nansid : 3\r\nansid : 4\r\n"
                                 "ansid : 5\r\nqid : 58\r\n"))
        << saved.left(200).toStdString();
    ASSERT_NO_FATAL_FAILURE(closeReportToLogin(grade));

    // The saved result, reopened read-only: every command typed, no session
    // shown that is not the result's own.
    ASSERT_NO_FATAL_FAILURE(logIn());
    frmMode* mode = showing<frmMode>();
    grade = openFirstSavedResult();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 1000");
    con().Execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL");  // as a later exam leaves it
    clickButton(grade, "cmdSave");
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    ASSERT_EQ(shownQId(exam), 57);
    clickButton(exam, "cmdSimulator");
    sim = showing<frmsimultor>();
    ASSERT_NE(sim, nullptr);
    EXPECT_FALSE(sim->cmdsaveclose->isEnabled());
    EXPECT_FALSE(sim->cmdreset->isEnabled());
    const QString shown = child<QPlainTextEdit>(sim, "txtConsole")->toPlainText();
    // The read-only view lists the expected commands, each one marked as typed, instead of
    // replaying a raw session.
    EXPECT_TRUE(shown.contains("Correct command for this question is as follows")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("R1(config-if)#ip address 192.168.10.1 255.255.255.0     [typed]")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("not typed")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("no shut\n")) << shown.toStdString();
    clickButton(sim, "cmdcancel");
    mode->close();
    EXPECT_EQ(loadedWindows(), QStringList{"frmLogin"});
    EXPECT_EQ(msgs.unexpected(), 0);
}

// A testlet and two simlets taken in the real windows by the default user,
// graded, saved and reopened: the reopened result shows the same report and
// the same sub-question scores, its questions read-only with their marks.
TEST_F(EndToEnd, TestletAndSimletsTakenGradedSavedAndReopened) {
    m_now = QDateTime(QDate(2024, 6, 1), QTime(8, 0, 0));
    ASSERT_EQ(Main(), 0);
    clickButton(showing<frmLogin>(), "cmdEnter");
    frmMode* mode = showing<frmMode>();
    ASSERT_NE(mode, nullptr);
    clickAll(mode, {"optLearn", "cmdNext"});
    FrmSettings* settings = showing<FrmSettings>();
    ASSERT_NE(settings, nullptr);
    // Three questions from the testlet 262 on: 262 ("TL"), 263 and 264 ("SML").
    const int start = count("SELECT count(*) FROM Questions WHERE QId < 262") + 1;
    clickAll(settings, {"Optselectnoques"});
    for (const auto& [box, value] :
         {std::pair{"txtQuestNum", QStringLiteral("3")}, {"txtStartFrom", QString::number(start)}, {"txtMin", QStringLiteral("30")}}) {
        auto* edit = child<QLineEdit>(settings, box);
        edit->clear();
        QTest::keyClicks(edit, value);
    }
    clickButton(settings, "cmdNext");
    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(examList(), (QList<int>{262, 263, 264}));
    // The ASSERTs return only from this lambda; a failed one skips the click but the test goes on.
    const auto tick = [&](const char* name) {
        auto* b = child<QAbstractButton>(exam, QString::fromLatin1(name));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << name;
        b->click();
    };

    // 262: one sub-question, three of eight boxes: right.
    EXPECT_TRUE(labelText(exam, "lblscqu(0)").contains(" It contains 1 questions "));
    for (const char* box : {"chkansoptn(1)", "chkansoptn(3)", "chkansoptn(5)"}) tick(box);
    clickButton(exam, "cmdnext");
    // 263: four sub-questions, the last one answered with one of its two boxes: 3 of 4.
    ASSERT_EQ(shownQId(exam), 263);
    EXPECT_TRUE(child<QWidget>(exam, "UserControlSim1")->isVisible());
    // Simlet sub-questions are chosen with their cmdsimletqus buttons; the first is on screen when
    // the question opens.
    tick("optsimans(2)");
    clickButton(exam, "cmdsimletqus(2)");
    tick("chksimans(1)");
    tick("chksimans(3)");
    clickButton(exam, "cmdsimletqus(3)");
    tick("optsimans(4)");
    clickButton(exam, "cmdsimletqus(4)");
    tick("chksimans(1)");
    clickButton(exam, "cmdnext");
    // 264: both right, the last one saved by the end of the exam.
    ASSERT_EQ(shownQId(exam), 264);
    tick("chksimans(1)");
    tick("chksimans(3)");
    clickButton(exam, "cmdsimletqus(2)");
    tick("optsimans(2)");
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));

    // Joins the testlet's and both simlets' sub-question scores as "qid.sub=score", sorted as
    // text, so one string shows every stored mark.
    const auto scores = [&] {
        return con().Scalar("SELECT group_concat(s, ' ') FROM (SELECT Qid || '.' || SubQid || '=' || score AS s FROM "
                            "Testlet_ScsubQus WHERE Qid = 262 UNION ALL SELECT Qid || '.' || SubQid || '=' || Score FROM "
                            "Simlet_SubQus WHERE Qid IN (263, 264) ORDER BY 1)")
            .toString();
    };
    EXPECT_EQ(scores(), "262.1=1 263.1=1 263.2=1 263.3=1 263.4=0 264.1=1 264.2=1");
    EXPECT_EQ(flag(262, "Incorrect"), 0);
    // One wrong sub-question marks the whole simlet incorrect, even though it is scored in part.
    EXPECT_EQ(flag(263, "Incorrect"), 1);
    EXPECT_EQ(flag(264, "Incorrect"), 0);
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    // Two whole questions and three quarters of the third: 2.75 of 3.
    const QString score = labelText(grade, "lblScoreObt");
    EXPECT_EQ(score, "Score Obtained : 920");  // 91.67 per cent, rounded
    // Kept to compare the reopened report's rows with these.
    const QStringList categories = gridRows(child<QTableWidget>(grade, "msgReview"));
    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    const QByteArray saved = fileBytes(file("results/Default User_6124_0800.erf"));
    EXPECT_TRUE(saved.contains("qid : 263\r\nqtype : SML\r\n")) << saved.left(300).toStdString();
    EXPECT_TRUE(saved.contains("qid : 262\r\nqtype : TL\r\n"));
    ASSERT_NO_FATAL_FAILURE(closeReportToLogin(grade));

    // Reopened: the same report, the same scores.
    clickButton(showing<frmLogin>(), "cmdEnter");
    mode = showing<frmMode>();
    grade = openFirstSavedResult();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), score);
    EXPECT_EQ(gridRows(child<QTableWidget>(grade, "msgReview")), categories);
    EXPECT_EQ(scores(), "262.1=1 263.1=1 263.2=1 263.3=1 263.4=0 264.1=1 264.2=1");

    // Its questions read-only: the simlet's wrong sub-question marked.
    clickButton(grade, "cmdSave");
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    // The first question of the saved view is the testlet, its ticked box shown read-only.
    EXPECT_TRUE(child<QAbstractButton>(exam, "chkansoptn(3)")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(exam, "chkansoptn(3)")->isEnabled());
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 263);
    EXPECT_TRUE(child<QLabel>(exam, "lblsimexpln")->text().startsWith("Explanation\n"));
    clickButton(exam, "cmdsimletqus(4)");
    for (const char* box : {"chksimans(1)", "chksimans(2)"}) {
        EXPECT_TRUE(child<QAbstractButton>(exam, box)->isChecked()) << box;
        EXPECT_FALSE(child<QAbstractButton>(exam, box)->isEnabled()) << box;
    }
    // The sub-question's second answer label carries the correct colour.
    EXPECT_EQ(child<QLabel>(exam, "lblsimltans(2)")->palette().color(QPalette::Window),
              vbColor(examlayout::kCorrectColour));
    EXPECT_EQ(scores(), "262.1=1 263.1=1 263.2=1 263.3=1 263.4=0 264.1=1 264.2=1") << "the view writes nothing";
    clickButton(exam, "cmdEndExam");
    processEvents();
    mode->close();
    EXPECT_TRUE(newMessages().isEmpty());
    EXPECT_EQ(msgs.unexpected(), 0);
}

// A matching question taken in learn mode: items dragged onto targets in the
// real window, graded, reviewed, saved and reopened read-only.
TEST_F(EndToEnd, AMatchingQuestionDraggedGradedSavedAndReopened) {
    ASSERT_NO_FATAL_FAILURE(signUpAndLogIn());
    m_now = QDateTime(QDate(2024, 3, 6), QTime(14, 15, 0));
    frmMode* mode = showing<frmMode>();
    ASSERT_NE(mode, nullptr);
    clickAll(mode, {"optLearn", "cmdNext"});
    FrmSettings* settings = showing<FrmSettings>();
    ASSERT_NE(settings, nullptr);
    clickButton(settings, "Optselectnoques");
    for (const auto& [box, value] : {std::pair{"txtQuestNum", "2"}, {"txtStartFrom", "19"}, {"txtMin", "30"}}) {
        auto* edit = child<QLineEdit>(settings, box);
        edit->clear();
        QTest::keyClicks(edit, value);
    }
    clickButton(settings, "cmdNext");
    frmExam* exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(examList(), (QList<int>{19, 20}));
    ASSERT_EQ(typeOf(19), "DT2");

    // Collects the visible labels numbered 0 to 9 under the given name, in index order.
    const auto labels = [](frmExam* e, const char* name) {
        QList<QLabel*> out;
        for (int i = 0; i < 10; ++i)
            if (auto* l = e->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(name).arg(i)); l && !l->isHidden()) out << l;
        return out;
    };
    // Returns null when no label has the text, which the drag loop then fails on.
    const auto named = [](const QList<QLabel*>& list, const QString& text) -> QLabel* {
        for (QLabel* l : list)
            if (l->text() == text) return l;
        return nullptr;
    };
    const auto texts = [](const QList<QLabel*>& list) {
        QStringList out;
        for (QLabel* l : list) out << l->text();
        return out;
    };
    const QStringList targets{"Leases IP addresses to hosts", "Resolves names to addresses", "Synchronises device clocks",
                              "Polls devices for management data", "Collects event messages"};
    EXPECT_TRUE(child<QFrame>(exam, "Fradragtype2ques")->isVisible());
    EXPECT_EQ(labelText(exam, "lbldragtype2ques(0)"), "Drag each protocol onto the service it provides.");
    EXPECT_EQ(texts(labels(exam, "lbldragtype2ansoption")), targets);
    QStringList items = texts(labels(exam, "lbldragtypequsoption"));
    items.sort();
    EXPECT_EQ(items, (QStringList{"DHCP", "DNS", "NTP", "SNMP", "Syslog"}));

    // DNS and NTP swapped, the rest right.
    const QList<QPair<QString, QString>> drops{{"DHCP", targets[0]}, {"NTP", targets[1]}, {"DNS", targets[2]},
                                               {"SNMP", targets[3]}, {"Syslog", targets[4]}};
    for (const auto& [itemText, targetText] : drops) {
        QLabel* source = named(labels(exam, "lbldragtypequsoption"), itemText);
        QLabel* onto = named(labels(exam, "lbldragtype2ansoption"), targetText);
        ASSERT_TRUE(source && onto) << itemText.toStdString();
        // The target's centre is mapped into the item's frame, because press, move and release all
        // go to the dragged item.
        const QPoint at = source->mapFromGlobal(onto->mapToGlobal(onto->rect().center()));
        QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
        QTest::mouseMove(source, at);
        QTest::mouseRelease(source, Qt::LeftButton, {}, at);
    }
    const QStringList answered{"DHCP", "NTP", "DNS", "SNMP", "Syslog"};
    EXPECT_EQ(texts(labels(exam, "lbldragtype2ansoption")), answered);
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 20);
    ASSERT_NO_FATAL_FAILURE(answer(exam, true));
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));

    // One stored item per target in target order: targets 2 and 3 hold items 3 and 2.
    const QList<int> stored{1, 3, 2, 4, 5};
    EXPECT_EQ(column("SELECT AnsSel FROM DragNDrop WHERE QId = 19 ORDER BY AnsSrNo"), stored);
    EXPECT_EQ(flag(19, "Attempted"), 1);
    EXPECT_EQ(flag(19, "Incorrect"), 1);
    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    // The matching question is wrong and question 20 right, so half of 1000.
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 500");

    // The grade review shows the correct pairs under the columns.
    const auto expectReviewed = [&](frmExam* e) {
        EXPECT_EQ(shownQId(e), 19);
        EXPECT_EQ(texts(labels(e, "lbldragtype2ansoption")), answered);
        const QList<QLabel*> shown = labels(e, "lbldragtype2ansoption");
        for (int i = 0; i < shown.size(); ++i) {
            // The two swapped targets, positions 1 and 2, carry the wrong colour; the rest carry
            // the correct one.
            EXPECT_EQ(shown[i]->palette().color(QPalette::Window),
                      vbColor(i == 1 || i == 2 ? examlayout::kWrongColour : examlayout::kCorrectColour));
            EXPECT_FALSE(shown[i]->isEnabled());
        }
        EXPECT_TRUE(child<QLabel>(e, "lbldispinrevmode")->isVisible());
        // The review columns show each item with its correct target; the row at index 2 pairs DNS
        // with the name service.
        EXPECT_EQ(labelText(e, "lbldragtype2qusinrev(2)"), "DNS");
        EXPECT_EQ(labelText(e, "lbldragtype2ansinrev(2)"), targets[1]);
        EXPECT_TRUE(labelText(e, "lbldragtype2explninrev(0)").startsWith("Explanation\nDHCP leases addresses"));
    };
    clickButton(grade, "cmdrevincor");
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    expectReviewed(exam);
    clickButton(exam, "cmdEndExam");
    processEvents();

    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    const QString name = con().Scalar("SELECT FileName FROM ResultsBrief").toString();
    const QByteArray saved = fileBytes(file("results/" + name + ".erf"));
    // Matching lines carry answer id and selection pairs with no spaces around the colon.
    EXPECT_TRUE(saved.contains("qid : 19\r\nqtype : DT2\r\nansid:1\r\nanssel:1\r\nansid:2\r\nanssel:3\r\n"))
        << saved.left(300).toStdString();
    closeReportToLogin(grade);

    // Reopened from the saved results: the same placements, read-only.
    con().Execute("UPDATE DragNDrop SET AnsSel = 0");
    ASSERT_NO_FATAL_FAILURE(logIn());
    clickAll(showing<frmMode>(), {"optResults", "cmdNext"});
    processEvents();
    frmResBrief* list = showing<frmResBrief>();
    ASSERT_NE(list, nullptr);
    QTableWidget* grid = list->msgResults;
    const QPoint first = grid->visualRect(grid->model()->index(0, 0)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, first);
    processEvents();
    grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(column("SELECT AnsSel FROM DragNDrop WHERE QId = 19 ORDER BY AnsSrNo"), stored);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 500");
    clickButton(grade, "cmdSave");  // "Review Questions"
    processEvents();
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    expectReviewed(exam);
    EXPECT_FALSE(child<QLabel>(exam, "lbldragtype2ques(0)")->isEnabled());
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_EQ(column("SELECT AnsSel FROM DragNDrop WHERE QId = 19 ORDER BY AnsSrNo"), stored);
    EXPECT_EQ(msgs.unexpected(), 0);
}

// A learn exam of the fill-in picture, hotspot and tree-view questions,
// answered in the real windows, graded, saved and reopened read-only.
TEST_F(EndToEnd, PictureAndTreeQuestionsAnsweredGradedSavedAndReopened) {
    m_now = QDateTime(QDate(2024, 3, 6), QTime(8, 15, 0));
    ASSERT_EQ(Main(), 0);
    clickButton(showing<frmLogin>(), "cmdEnter");
    frmMode* mode = showing<frmMode>();
    ASSERT_NE(mode, nullptr);
    // Four bank positions starting at QId 350: a fill-in picture, two hotspots and a tree view.
    frmExam* exam = startLearnExam(4, count("SELECT count(*) FROM Questions WHERE QId < 350") + 1);
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(examList(), (QList<int>{350, 360, 361, 370}));

    // "F2": the four commands typed into the boxes in the picture's corners.
    const QStringList commands = {"enable", "copy running-config startup-config", "description Link to \"HQ\"", "exit"};
    for (int i = 0; i < 4; ++i) {
        auto* box = child<QLineEdit>(exam, QStringLiteral("txtfilltype2(%1)").arg(i));
        ASSERT_TRUE(box->isVisibleTo(exam));
        box->setFocus();
        QTest::keyClicks(box, commands[i]);
    }
    clickButton(exam, "cmdnext");

    // "HS": the edge router in the top-left corner, then a miss on the tall picture.
    const auto click = [&](QPoint px) {
        auto* picture = child<QWidget>(exam, "Pichstype");
        QTest::mousePress(picture, Qt::LeftButton, {}, px);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, px);
    };
    ASSERT_EQ(shownQId(exam), 360);
    click(QPoint(10, 10));
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(exam), 361);
    EXPECT_TRUE(child<QWidget>(exam, "VSchotspot")->isVisibleTo(exam)) << "the picture is taller than its frame";
    click(QPoint(20, 20));
    clickButton(exam, "cmdnext");

    // "TW": every address under its kind.
    ASSERT_EQ(shownQId(exam), 370);
    auto* tree = child<QTreeWidget>(exam, "TvwQuestion");
    auto* list = child<QListWidget>(exam, "lstanswer");
    // Every correct pairing of tree node and answer, in the order the rows were stored.
    db::Recordset pairs = con().OpenRecordset(
        "SELECT n.NodeName, a.NodeAnswer FROM NodeAns a JOIN NodeQus n ON n.Qid = a.Qid AND n.Nodeid = a.LinkNodeid"
        " WHERE a.Qid = 370 ORDER BY a.rowid");
    for (; !pairs.Eof(); pairs.MoveNext()) {
        QTreeWidgetItem* node = tree->findItems(pairs.Fields(0).toString(), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(node, nullptr);
        tree->scrollToItem(node);
        // Each pair is made by selecting the node, then the answer, then pressing Add; each item
        // is scrolled into view first so its rectangle can be clicked.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QListWidgetItem* answer = list->findItems(pairs.Fields(1).toString(), Qt::MatchExactly).value(0);
        ASSERT_NE(answer, nullptr);
        list->scrollToItem(answer);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(answer).center());
        clickButton(exam, "cmdtreeadd");
    }
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Do you want to end the exam", "End Exam"}}));
    // All ten pairings are stored, the last one only when the exam ended.
    EXPECT_EQ(count("SELECT count(*) FROM TvwAnsSelected WHERE Qid = 370"), 10) << "the last answer saved at the end";

    frmGrade* grade = showing<frmGrade>();
    ASSERT_NE(grade, nullptr);
    // Three of the four questions are right, and only 361, the missed hotspot, is incorrect.
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 750");
    EXPECT_EQ(column("SELECT QId FROM QuestIds WHERE Incorrect = 1 ORDER BY [Index]"), QList<int>{361});
    clickButton(grade, "cmdSave");
    EXPECT_EQ(newMessages(), (QList<Shown>{{"Result Saved", "Results"}}));
    const QByteArray saved = fileBytes(file("results/Default User_3624_0815.erf"));
    EXPECT_TRUE(saved.contains("qtype : F2\r\nansid:1\r\nanswer:enable\r\nanssel:enable\r\n"));
    EXPECT_TRUE(saved.contains("anssel:description Link to \"HQ\"\r\n"));
    // The hotspot block records the marker control and where it was placed.
    EXPECT_TRUE(saved.contains("qtype : HS\r\nName:Pichsicon\r\nType:PictureBox\r\nTop:150\r\nLeft:150\r\n"));
    EXPECT_TRUE(saved.contains("qtype : TW\r\nansid:1\r\nlinknodeid:2\r\n"));
    ASSERT_NO_FATAL_FAILURE(closeReportToLogin(grade));

    // Reopened: the answers replayed, read-only.
    clickButton(showing<frmLogin>(), "cmdEnter");
    mode = showing<frmMode>();
    grade = openFirstSavedResult();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(labelText(grade, "lblScoreObt"), "Score Obtained : 750");
    clickButton(grade, "cmdSave");  // "Review Questions"
    exam = showing<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    for (int i = 0; i < 4; ++i) {
        auto* box = child<QLineEdit>(exam, QStringLiteral("txtfilltype2(%1)").arg(i));
        EXPECT_EQ(box->text(), commands[i]);
        EXPECT_TRUE(box->isReadOnly());
    }
    clickButton(exam, "cmdnext");
    EXPECT_TRUE(exam->Pichsicon->isVisibleTo(exam));
    // The replayed marker of 360 is placed at the position stored in the file.
    EXPECT_EQ(QPoint(twips::left(exam->Pichsicon), twips::top(exam->Pichsicon)), QPoint(150, 150));
    clickButton(exam, "cmdnext");
    // The same marker moves to the position recorded for 361's click.
    EXPECT_EQ(QPoint(twips::left(exam->Pichsicon), twips::top(exam->Pichsicon)), QPoint(300, 300));
    clickButton(exam, "cmdnext");
    tree = child<QTreeWidget>(exam, "TvwQuestion");
    // The replayed tree shows the address under its kind, and the tree is disabled in the saved
    // view.
    EXPECT_EQ(tree->findItems("10.1.1.1", Qt::MatchExactly | Qt::MatchRecursive).value(0)->parent()->text(0), "Private");
    EXPECT_FALSE(tree->isEnabled());
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_TRUE(grade->isVisible());
    EXPECT_TRUE(newMessages().isEmpty());
    EXPECT_EQ(msgs.unexpected(), 0);
}
