// Every window of the program, opened on the sample bank as the candidate
// meets it, at its design size and maximised: no text is cut by its control,
// no two controls side by side overlap, nothing is cut by its container.
//
// A window joins the check with one line in everyWindow(): a name and how it
// is opened (the helpers below open the main windows, the exam window on a
// question of a given type, and a window opened by one of its buttons). The
// exam window is checked on every type of the table.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <map>
#include <string>
#include <vector>

#include "LayoutFaults.h"
#include "accounts/frmLogin.h"
#include "accounts/frmSignUp.h"
#include "common/ProgramFixture.h"
#include "exam/QuestionType.h"
#include "exam/frmExam.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmfeedback.h"
#include "grading/frmReview.h"
#include "grading/ResultsIndex.h"
#include "grading/frmGrade.h"
#include "grading/frmResBrief.h"
#include "questions/frmsimudragdrop.h"
#include "setup/FrmSettings.h"
#include "setup/QuestionSelection.h"
#include "setup/frmAdminConfig.h"
#include "setup/frmMode.h"
#include "setup/frmcustomizeques.h"
#include "simulation/frmsimultor.h"
#include "startup/ModuleState.h"
#include "ui/Commands.h"
#include "ui/Forms.h"
#include "ui/HelpViewer.h"
#include "ui/frmAbout.h"

namespace {

using Opener = std::function<Form*()>;

struct WindowCase {
    std::string name;
    Opener open;
    AllowedOverlaps allowed = {};
    // What the candidate does once the window has its size, if anything.
    std::function<void(Form*)> then = {};
    // Faults found and reported to the owner of the window, not yet mended
    // (patterns of the fault lines): while only these are found the case is
    // skipped with them listed; any other fault fails it.
    QStringList knownFaults = {};
    // The answer to the first message box the opening asks.
    MsgResult answer = MsgResult::Ok;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// A window of class T, loaded.
template <class T>
Opener window() {
    return [] { return static_cast<Form*>(forms::get<T>()); };
}

// The logged-in candidate of the sample bank.
void logIn() {
    gstrUserName = QStringLiteral("Default User");
    gstrCandName = QStringLiteral("Default Candidate");
    gstrExamName = QStringLiteral("Torvel 371-905 Practice Tests");
    gvarExamDate = QDate(2024, 3, 12);
    gvarExamTime = QTime(15, 45, 12);
}

// A learn exam of the whole sample bank in its order, from the first
// question of `type` on (or one with an exhibit), in the exam window.
frmExam* examFrom(const QString& type, bool withExhibit = false, bool examMode = false) {
    logIn();
    gblnCertMode = examMode;
    gintMaxTime = 60;
    gintNofQues = 60;
    selection::FetchQuest(selection::Source::Questions, gconDb().Scalar("SELECT count(*) FROM Questions").toInt(),
                          false, false, 1);
    const QVariant first = gconDb().Scalar(
        "SELECT min(QuestIds.[Index]) FROM QuestIds JOIN Questions ON Questions.QId = QuestIds.QId "
        "WHERE Questions.QType = ? AND (? = 0 OR Questions.ExhibitPath <> 'NA')",
        {type, withExhibit ? 1 : 0});
    EXPECT_FALSE(first.isNull()) << "the sample bank has no question of type " << type.toStdString();
    gconDb().Execute("DELETE FROM QuestIds WHERE [Index] < ?", {first});
    gintTotQues = gconDb().Scalar("SELECT count(*) FROM QuestIds").toInt();
    frmExam* exam = forms::get<frmExam>();
    exam->show();
    return exam;
}

Opener examShowing(const QString& type, bool examMode = false) {
    return [type, examMode] { return static_cast<Form*>(examFrom(type, false, examMode)); };
}

// A window opened from the exam window on a question of `type`, by a button
// (or by the exam window's own command).
template <class T>
Opener openedFromExam(const QString& type, std::function<void(frmExam*)> open, bool withExhibit = false) {
    return [type, open, withExhibit] {
        open(examFrom(type, withExhibit));
        return static_cast<Form*>(forms::ifLoaded<T>());
    };
}
void clickOn(frmExam* exam, const char* button) { exam->findChild<QAbstractButton*>(button)->click(); }

// The exam window in a read-only mode over a graded exam of the sample bank,
// from its first question of `type` on (unanswered, so also incorrect). The
// exam is ended first: the caller answers Yes to "Do you want to end the exam".
Opener examReadOnly(bool savedView, const QString& type = QStringLiteral("S")) {
    return [savedView, type] {
        examFrom(type);
        EXPECT_TRUE(forms::unload<frmExam>()) << "the exam did not end";
        forms::get<frmGrade>();
        frmExam* exam = nullptr;
        if (savedView) {
            gblnViewSaved = true;
            exam = forms::get<frmExam>();
            exam->show();
        } else {
            forms::get<frmGrade>()->cmdrevincor_Click();
            exam = forms::ifLoaded<frmExam>();
        }
        if (exam) {
            EXPECT_EQ(exam->mode(), savedView ? ExamWindowMode::SavedView : ExamWindowMode::GradeReview)
                << "the exam window is not in its read-only mode";
        }
        return static_cast<Form*>(exam);
    };
}

// The mouse comes over a control.
std::function<void(Form*)> pointAt(const char* name) {
    return [name](Form* window) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(window->findChild<QWidget*>(name), &enter);
    };
}

Opener gradeWindow() {
    return [] {
        examFrom(QStringLiteral("S"));
        forms::unload<frmExam>();
        return static_cast<Form*>(forms::get<frmGrade>());
    };
}

// Saves a result of the logged-in candidate's exam of `date` with these
// figures, its verdict as they give it.
SavedResult saveResultOf(const QDate& date, int score, int passScore, int maxScore, int percentage) {
    SavedResult r;
    r.candidateName = gstrCandName;
    r.userName = gstrUserName;
    r.examName = gstrExamName;
    r.examDate = date;
    r.examTime = QTime(15, 45, 12);
    r.score = score;
    r.passScore = passScore;
    r.maxScore = maxScore;
    r.percentage = percentage;
    r.result = r.score >= r.passScore ? QStringLiteral("Pass") : QStringLiteral("Fail");
    const results::SaveOutcome saved = results::saveResult(r);
    EXPECT_EQ(saved.status, results::SaveOutcome::Status::Saved) << saved.error.toStdString();
    return saved.saved;
}

// The result of an exam of the sample bank, saved with figures as wide as
// they come, reopened from the saved-results window once `meanwhile` has
// changed its file or the bank.
Opener storedResultReopened(std::function<void(const SavedResult&)> meanwhile) {
    return [meanwhile] {
        examFrom(QStringLiteral("S"));
        forms::unload<frmExam>();
        forms::unload<frmGrade>();
        meanwhile(saveResultOf(gvarExamDate, 32767, 32767, 32767, 100));
        frmResBrief* list = forms::get<frmResBrief>();
        list->msgResults->setCurrentCell(0, 0);
        list->msgResults_DblClick();
        return static_cast<Form*>(forms::ifLoaded<frmGrade>());
    };
}

// A stored result reopened with the longest note the report gives: its file
// changed since it was saved, its answers grading to other figures, which
// would turn the saved verdict.
Opener gradeWindowWithNote() {
    return storedResultReopened([](const SavedResult& saved) {
        QFile changed(results::resultFilePath(saved.fileName));
        EXPECT_TRUE(changed.open(QIODevice::Append));
        changed.write("\r\n");  // a line more: no longer the file saved, replayed all the same
    });
}

// A stored result reopened under a bank taken since, with the longest note
// of that kind: of the exam of the whole sample bank, 100 questions the bank
// no longer has and 10 it has with another type.
Opener gradeWindowWithBankGapsNote() {
    return storedResultReopened([](const SavedResult&) {
        // Single-answer questions gone, multiple-answer ones made single-answer.
        const auto exam = [](const char* type, int n) {
            QVector<int> ids;
            gconDb().ForEachRow(
                "SELECT QId FROM Questions WHERE QType = ? AND QId IN (SELECT QId FROM QuestIds)"
                " ORDER BY QId LIMIT ?",
                {type, n}, [&](const db::Row& r) { ids << r.Fields(0).toInt(); });
            EXPECT_EQ(ids.size(), n) << "the exam has fewer questions of type " << type << " than the case takes";
            return db::idList(ids);
        };
        const QVariant gone = exam("S", 100), retyped = exam("M", 10);
        gconDb().Execute("DELETE FROM Answers WHERE QId IN (SELECT value FROM json_each(?))", {gone});
        gconDb().Execute("DELETE FROM Questions WHERE QId IN (SELECT value FROM json_each(?))", {gone});
        gconDb().Execute("UPDATE Questions SET QType = 'S' WHERE QId IN (SELECT value FROM json_each(?))", {retyped});
    });
}

// The saved-results window listing three results of an exam taken.
Opener savedResults() {
    return [] {
        examFrom(QStringLiteral("S"));
        forms::unload<frmExam>();
        forms::unload<frmGrade>();
        for (int i = 0; i < 3; ++i) saveResultOf(QDate(2024, 3, 12 + i), 780 - 100 * i, 700, 1000, 78 - 10 * i);
        return static_cast<Form*>(forms::get<frmResBrief>());
    };
}

Opener modeWindow() {
    return [] {
        logIn();
        frmMode* mode = forms::get<frmMode>();
        mode->optConfig->setVisible(true);
        return static_cast<Form*>(mode);
    };
}

Opener helpWindow() {
    return [] {
        showHelpContents();
        return static_cast<Form*>(forms::ifLoaded<HelpViewer>());
    };
}

Opener aboutBox() {
    return [] {
        showAbout();
        return static_cast<Form*>(forms::ifLoaded<frmAbout>());
    };
}

// The note of a letter left out, shown by the control `input` of the window
// (a box, or the console's screen after Enter starts the session).
std::function<void(Form*)> letterLeftOut(const char* input, const char* note) {
    return [input, note](Form* window) {
        auto* control = window->findChild<QWidget*>(input);
        ASSERT_NE(control, nullptr) << input;
        control->setFocus();
        if (qobject_cast<QAbstractScrollArea*>(control)) QTest::keyClick(control, Qt::Key_Return);
        typeKeys(control, QStringLiteral("\u03A9"));
        auto* shown = window->findChild<QLabel*>(note);
        ASSERT_NE(shown, nullptr) << note;
        EXPECT_TRUE(shown->isVisibleTo(window)) << note;
    };
}

// What the check allows or knows of the exam window on a type, where the
// type needs more than the plain case: every other type of the table takes it.
struct TypeCase {
    AllowedOverlaps allowed = {};
    QStringList knownReadOnlyFaults = {};  // in both read-only modes
};
const std::map<QString, TypeCase> kTypeCases = {
    // The drop slots stand in the lines of the text.
    {QStringLiteral("DT"), {{{"lblqusDrag", "lblsetanswer"}}}},
};

// The note of a letter left out stands by its box for as long as the
// candidate is in the box, as a tip does: over the lines of the question
// round the box (and over a box where the frame leaves it no other place),
// opaque and letting clicks through.
const AllowedOverlaps kLeftOutNoteOverlaps = {{"lblfilltype1leftout", "lblqusfill"},
                                              {"lblfilltype1leftout", "txtfillans"},
                                              {"lblfilltype2leftout", "lblfilltype2qus"},
                                              {"lblfilltype2leftout", "Picfilltype2"}};

// The grade window's pass marker stands over the bar and its ruler; the two
// banner pictures meet with one pixel in common.
const AllowedOverlaps kGradeOverlaps = {
    {"RichTextBox1", "rtfScale"}, {"RichTextBox1", "rtfFail"}, {"RichTextBox1", "rtfPass"}, {"Picture1", "Picture2"}};

// Every window of the program, one line each; the exam window once on each
// type of the table, and again in each read-only mode.
std::vector<WindowCase> everyWindow() {
    std::vector<WindowCase> cases = {
        {"frmLogin", window<frmLogin>()},
        {"frmSignUp", window<frmSignUp>()},
        {"frmAbout", aboutBox()},
        {"HelpViewer", helpWindow()},
        {"frmMode", modeWindow()},
        {"frmAdminConfig", window<frmAdminConfig>()},
        {"FrmSettings", window<FrmSettings>()},
        {"frmcustomizeques", window<frmcustomizeques>()},
        {"frmExam_S_examMode", examShowing("S", true)},
        {"frmExam_reviewTooltip", examShowing("S"), {{"frarevtooltip", "fraQuestion"}}, pointAt("cmdReview")},
    };
    for (const QString& code : questiontypes::codes()) {
        const TypeCase extra = kTypeCases.count(code) ? kTypeCases.at(code) : TypeCase{};
        const std::string type = code.toStdString();
        cases.push_back({"frmExam_" + type, examShowing(code), extra.allowed});
        for (const bool savedView : {false, true})
            cases.push_back({(savedView ? "frmExam_savedView_" : "frmExam_incorrectReview_") + type,
                             examReadOnly(savedView, code),
                             {},
                             {},
                             extra.knownReadOnlyFaults,
                             MsgResult::Yes});
    }
    const std::vector<WindowCase> after = {
        {"frmExhibit",
         openedFromExam<frmExhibit>(
             "S", [](frmExam* e) { clickOn(e, "cmdExhibit"); }, true)},
        {"frmFlashCard", openedFromExam<frmFlashCard>("S", [](frmExam* e) { clickOn(e, "cmdFlash"); })},
        {"frmfeedback", openedFromExam<frmfeedback>("S", [](frmExam* e) { e->lblsendfeedback_Click(); })},
        {"frmReview", openedFromExam<frmReview>("S", [](frmExam* e) { clickOn(e, "cmdReview"); })},
        {"frmsimultor", openedFromExam<frmsimultor>("SIM", [](frmExam* e) { clickOn(e, "cmdSimulator"); })},
        {"frmsimudragdrop", openedFromExam<frmsimudragdrop>("DT1", [](frmExam* e) { clickOn(e, "cmdSimulator"); })},
        {"frmsimultor_letterLeftOut",
         openedFromExam<frmsimultor>("SIM", [](frmExam* e) { clickOn(e, "cmdSimulator"); }),
         {},
         letterLeftOut("txtConsole", "lblConsoleLeftOut")},
        {"frmExam_F1_letterLeftOut", examShowing("F1"), kLeftOutNoteOverlaps,
         letterLeftOut("txtfillans(0)", "lblfilltype1leftout")},
        {"frmExam_F2_letterLeftOut", examShowing("F2"), kLeftOutNoteOverlaps,
         letterLeftOut("txtfilltype2(0)", "lblfilltype2leftout")},
        {"frmGrade", gradeWindow(), kGradeOverlaps},
        {"frmGrade_savedResultNote", gradeWindowWithNote(), kGradeOverlaps,
         [](Form* grade) {
             auto* note = grade->findChild<QLabel*>("lblGradeNote");
             ASSERT_NE(note, nullptr);
             EXPECT_TRUE(note->isVisibleTo(grade));
             EXPECT_TRUE(note->text().contains("which would fail")) << note->text().toStdString();
         }},
        {"frmGrade_bankGapsNote", gradeWindowWithBankGapsNote(), kGradeOverlaps,
         [](Form* grade) {
             auto* note = grade->findChild<QLabel*>("lblGradeNote");
             ASSERT_NE(note, nullptr);
             EXPECT_TRUE(note->isVisibleTo(grade));
             EXPECT_TRUE(
                 note->text().contains(", 100 are no longer in the question bank and 10 are there with another "
                                       "type: they are left out"))
                 << note->text().toStdString();
         }},
        {"frmResBrief", savedResults()},
    };
    cases.insert(cases.end(), after.begin(), after.end());
    return cases;
}

enum class Size { Design, Maximised };

}  // namespace

class WindowCheck : public ProgramFixture, public ::testing::WithParamInterface<std::tuple<WindowCase, Size>> {};

TEST_P(WindowCheck, EveryTextFitsAndNoControlsOverlap) {
    const auto& [c, size] = GetParam();
    msgs.answer(c.answer);
    Form* window = c.open();
    ASSERT_NE(window, nullptr) << c.name << " did not open";
    if (!window->isVisible()) forms::showModeless(window);
    const bool resizable = window->minimumSize() != window->maximumSize();
    if (size == Size::Maximised) {
        if (!resizable) GTEST_SKIP() << c.name << " has a fixed size";
        window->showMaximized();
    }
    processEvents();
    if (size == Size::Maximised && window->screen() &&
        window->frameGeometry().width() < window->screen()->availableGeometry().width() * 9 / 10) {
        // A display without a window manager (a bare X server) leaves the
        // size to the program: the whole screen.
        window->resize(window->screen()->availableGeometry().size());
        processEvents();
    }
    if (size == Size::Maximised) {
        EXPECT_GE(window->frameGeometry().width(), window->screen()->availableGeometry().width() * 9 / 10);
    }
    if (c.then) c.then(window);
    processEvents();

    // Pictures of what was checked, when asked for (QUOREND_WINDOW_SHOTS=folder).
    const QString shots = qEnvironmentVariable("QUOREND_WINDOW_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        for (int i = 0; i < 10; ++i) {  // a real display takes a moment to draw the new size
            processEvents();
            QThread::msleep(20);
        }
        const QString file = QStringLiteral("%1/%2_%3.png")
                                 .arg(shots, QString::fromStdString(c.name), size == Size::Design ? "design" : "max");
        window->grab().save(file);
    }

    QStringList faults = layoutFaults(window, c.allowed);
    QStringList known;
    for (const QString& pattern : c.knownFaults) {
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
        for (const QString& fault : faults.filter(re)) known << fault;
        faults.removeIf([&re](const QString& fault) { return re.match(fault).hasMatch(); });
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    if (faults.isEmpty() && !known.isEmpty())
        GTEST_SKIP() << c.name << ", known faults:\n  " << known.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowCheck,
                         ::testing::Combine(::testing::ValuesIn(everyWindow()),
                                            ::testing::Values(Size::Design, Size::Maximised)),
                         [](const ::testing::TestParamInfo<WindowCheck::ParamType>& info) {
                             return std::get<0>(info.param).name +
                                 (std::get<1>(info.param) == Size::Design ? "_design" : "_maximised");
                         });

// What a person sees pale in a question shown read-only: a control that the
// candidate cannot change whose text takes the colours of a disabled control,
// or whose picture is drawn greyed. Command buttons, scroll bars and
// containers (controls that hold other controls and draw none of their own)
// may grey out; the button bars are not looked at.
bool isContainer(const QWidget* w) {
    const QMetaObject* kind = w->metaObject();
    if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject || kind == &QGroupBox::staticMetaObject)
        return true;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractScrollArea*>(w)) return false;
    return !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

QStringList paleControls(frmExam* exam) {
    QStringList out;
    for (QWidget* w : exam->client()->findChildren<QWidget*>()) {
        if (w->isEnabled() || !w->isVisibleTo(exam)) continue;
        if (exam->Frame1->isAncestorOf(w) || exam->Frame2->isAncestorOf(w)) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QAbstractSlider*>(w) || isContainer(w)) continue;
        const QMetaObject* kind = w->metaObject();
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(kind->className()) : w->objectName();
        const QPalette pal = w->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            if (pal.color(QPalette::Disabled, role) != pal.color(QPalette::Active, role)) {
                out << name + QStringLiteral(": pale text");
                break;
            }
        }
        // A picture draws as the same picture on an enabled label.
        const auto* l = qobject_cast<QLabel*>(w);
        if (!l || l->pixmap().isNull()) continue;
        QLabel probe;
        probe.setPixmap(l->pixmap());
        probe.setScaledContents(l->hasScaledContents());
        probe.setAlignment(l->alignment());
        probe.setFrameShape(l->frameShape());
        probe.setPalette(pal);
        probe.setAutoFillBackground(l->autoFillBackground());
        probe.resize(l->size());
        const auto drawn = [](QWidget* from) {
            QImage image(from->size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            from->render(&image, {}, {}, QWidget::DrawWindowBackground);
            return image;
        };
        if (drawn(&probe) != drawn(const_cast<QLabel*>(l))) out << name + QStringLiteral(": greyed picture");
    }
    return out;
}

class ReadOnlyText : public ProgramFixture, public ::testing::WithParamInterface<std::tuple<QString, bool>> {};

// Every type code of the exam window, in both read-only modes (the grade
// window's review of incorrect answers and the saved-result view): the
// question and its answers read as in an exam.
TEST_P(ReadOnlyText, QuestionAndAnswersAreNotPale) {
    const auto& [type, savedView] = GetParam();
    msgs.answer(MsgResult::Yes);  // the exam that is graded ends
    Form* window = examReadOnly(savedView, type)();
    auto* exam = dynamic_cast<frmExam*>(window);
    ASSERT_NE(exam, nullptr);
    ASSERT_TRUE(exam->inReviewMode());
    processEvents();
    ASSERT_EQ(exam->strQuestType, type) << "the read-only walk does not start on the question of this type";
    const QStringList pale = paleControls(exam);
    EXPECT_TRUE(pale.isEmpty()) << type.toStdString() << ":\n  " << pale.join(QStringLiteral("\n  ")).toStdString();
    // A sub-question panel shows each sub-question alike.
    for (const char* button : {"cmdscqus(2)", "cmdsimletqus(2)"}) {
        auto* b = exam->findChild<QAbstractButton*>(button);
        if (!b || !b->isVisibleTo(exam) || !b->isEnabled()) continue;
        b->click();
        processEvents();
        const QStringList second = paleControls(exam);
        EXPECT_TRUE(second.isEmpty()) << button << ":\n  " << second.join(QStringLiteral("\n  ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, ReadOnlyText,
                         ::testing::Combine(::testing::ValuesIn(questiontypes::codes()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ReadOnlyText::ParamType>& info) {
                             return std::get<0>(info.param).toStdString() +
                                    (std::get<1>(info.param) ? "_savedView" : "_incorrectReview");
                         });
