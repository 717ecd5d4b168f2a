#include "setup/frmMode.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "accounts/frmLogin.h"
#include "exam/frmExam.h"
#include "grading/frmGrade.h"
#include "grading/frmResBrief.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "setup/QuestionSelection.h"
#include "setup/FrmSettings.h"
#include "setup/frmAdminConfig.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "ui/Banner.h"
#include "ui/Forms.h"

namespace {

constexpr int kQuestionsPerExam = 60;
constexpr int kExamStep = 300;        // between two exam options
constexpr int kFinalExamStep = 380;   // before the Final Exam option
constexpr int kFinalExamWider = 100;  // the Final Exam option is this much wider

QFont windowFont() { return namedFont(QStringLiteral("Book Antiqua"), 9.75); }
QFont modeFont(bool bold = false) { return namedFont(QStringLiteral("Book Antiqua"), 11.25, bold); }

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    return newControl<QGroupBox>(parent, name, l, t, w, h, caption);
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    return newControl<QRadioButton>(modeFont(), parent, name, l, t, w, h, caption);
}

QLabel* boldLabel(QWidget* parent, const QString& name, const QString& text, int l, int t) {
    return newSizedLabel(parent, name, text, l, t, modeFont(true));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    return newControl<QPushButton>(modeFont(), parent, name, l, t, w, h, caption);
}

// A line from (x1, y1) to (x2, y2), across or down, one pixel thick.
QFrame* line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2) {
    const bool across = y1 == y2;
    auto* l = newControl<QFrame>(parent, name, x1, y1, across ? x2 - x1 + twips::kPerPixel : twips::kPerPixel,
                                 across ? twips::kPerPixel : y2 - y1 + twips::kPerPixel);
    l->setFrameShadow(QFrame::Plain);
    l->setFrameShape(across ? QFrame::HLine : QFrame::VLine);
    return l;
}

// An option button cannot be unselected by the user; the program can.
void unselect(QRadioButton* o) {
    QButtonGroup* group = o->group();
    group->setExclusive(false);
    o->setChecked(false);
    group->setExclusive(true);
}

// Option buttons are exclusive per container, and only among themselves: the
// exam list inside the mode frame keeps its own selection.
QButtonGroup* optionGroup(QWidget* container, std::initializer_list<QRadioButton*> options) {
    auto* group = new QButtonGroup(container);
    for (QRadioButton* o : options) group->addButton(o);
    return group;
}

// The configuration the mode window reads, from row Index 1.
struct ModeConfig {
    bool found = false;
    QString etype;
    bool learnMode = false;
    bool examMode = false;
    int exams = 0;
};

ModeConfig readModeConfig() {
    db::Recordset rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT Etype, LearnMode, ExamMode, SimulatorMode, Exams FROM AdminConfig WHERE [Index] = 1"));
    ModeConfig c;
    if (rs.Eof()) return c;
    c.found = true;
    c.etype = rs.Text(QStringLiteral("Etype"));
    c.learnMode = rs.Int(QStringLiteral("LearnMode")) != 0;
    c.examMode = rs.Int(QStringLiteral("ExamMode")) != 0;
    c.exams = rs.Int(QStringLiteral("Exams"));
    return c;
}

// What Next reads of the configuration (its first row).
struct NextConfig {
    bool found = false;
    QString examName;
    int nofQues = 0;
    int maxTime = 0;
    int exams = 0;
};

NextConfig readNextConfig() {
    db::Recordset rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT ExamName, NofQues, MaxTime, Exams FROM AdminConfig ORDER BY [Index]"));
    NextConfig c;
    if (rs.Eof()) return c;
    c.found = true;
    c.examName = rs.Text(QStringLiteral("ExamName"));
    c.nofQues = rs.Int(QStringLiteral("NofQues"));
    c.maxTime = rs.Int(QStringLiteral("MaxTime"));
    c.exams = rs.Int(QStringLiteral("Exams"));
    return c;
}

int bankSize() { return gconDb().Scalar(QStringLiteral("SELECT count(*) FROM Questions")).toInt(); }

}  // namespace

frmMode::frmMode() {
    setWindowTitle(QStringLiteral("Mode"));
    setFont(windowFont());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QWidget* c = client();

    Picture1 = newControl<QLabel>(c, QStringLiteral("Picture1"), 240, 120, 11415, 1095);
    showBanner({Picture1});

    Frame1 = frame(c, QStringLiteral("Frame1"), QStringLiteral("Please Read ..."), 240, 1560, 5535, 5535);
    setBackColor(Frame1, 0x8000000A);
    txtGuide = newControl<QTextEdit>(Frame1, QStringLiteral("txtGuide"), 120, 360, 5175, 4935);
    txtGuide->setAccessibleName(QStringLiteral("Please Read ..."));
    txtGuide->setReadOnly(true);

    fraMode = frame(c, QStringLiteral("fraMode"), QStringLiteral("Exam Name"), 6000, 1560, 4695, 5535);
    fraMode->setFont(modeFont());
    boldLabel(fraMode, QStringLiteral("Label1"), QStringLiteral("Select Exam Mode"), 360, 480);
    optLearn = option(fraMode, QStringLiteral("optLearn"), QStringLiteral(" &Learn Mode"), 240, 840, 1935, 375);
    optExam = option(fraMode, QStringLiteral("optExam"), QStringLiteral(" &Exam Mode"), 2520, 840, 1575, 375);
    optExam->resize(qMax(optExam->width(), optExam->sizeHint().width()), optExam->height());  // whole caption
    frmExams = frame(fraMode, QStringLiteral("frmExams"), QStringLiteral("Select The Exam"), 240, 1320, 4215, 2535);
    frmExams->setFont(modeFont());
    frmExams->setToolTip(QStringLiteral("Select a Exam type"));
    frmExams->setEnabled(false);
    QRadioButton* tmpl = option(frmExams, QStringLiteral("optExamNum"), QStringLiteral("Exam"), 240, 360, 1335, 300);
    tmpl->hide();
    optExamNum.reset(QStringLiteral("optExamNum"), tmpl);
    boldLabel(fraMode, QStringLiteral("Label2"), QStringLiteral("Report and configuration"), 360, 3960);
    optResults = option(fraMode, QStringLiteral("optResults"), QStringLiteral("&Open Previous Exam Reports"), 720,
                        4440, 3615, 375);
    optConfig =
        option(fraMode, QStringLiteral("optConfig"), QStringLiteral("E&xam Configuration"), 720, 4920, 3255, 375);
    // Designed at 4800 across a frame 4695 wide: it lies outside the frame
    // and is never seen.
    line(fraMode, QStringLiteral("Line5"), 4800, 0, 4800, 4560)->hide();
    optionGroup(fraMode, {optLearn, optExam, optResults, optConfig});
    m_examGroup = optionGroup(frmExams, {});

    prgMode = newControl<QProgressBar>(c, QStringLiteral("prgMode"), 8760, 7200, 1695, 255);
    prgMode->setAccessibleName(QStringLiteral("Progress"));
    prgMode->setTextVisible(false);
    cmdBack = button(c, QStringLiteral("cmdBack"), QStringLiteral("&Back"), 8640, 7560, 1335, 375);
    cmdNext = button(c, QStringLiteral("cmdNext"), QStringLiteral(" &Next"), 10080, 7560, 1215, 375);

    line(c, QStringLiteral("Line1"), 120, 0, 11760, 0);
    line(c, QStringLiteral("Line2"), 11760, 0, 11760, 8040);
    line(c, QStringLiteral("Line3"), 120, 8040, 11760, 8040);
    line(c, QStringLiteral("Line4"), 120, 0, 120, 8040);

    menu = buildMenuBar(this, MenuWindow::Mode);
    menu.mnuExamLin[0]->setObjectName(ControlArray<QRadioButton>::nameOf(QStringLiteral("mnuExamLin"), 0));
    setClientSize(11880, 8415);
    setFixedSize(size());

    connect(cmdNext, &QPushButton::clicked, this, &frmMode::cmdnext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmMode::cmdBack_Click);
    connect(optExam, &QRadioButton::clicked, this, &frmMode::optExam_Click);
    connect(optLearn, &QRadioButton::clicked, this, &frmMode::optLearn_Click);
    connect(optResults, &QRadioButton::clicked, this, &frmMode::optResults_Click);
    connect(menu.mnuLM, &QAction::triggered, this, &frmMode::mnuLM_Click);
    connect(menu.mnuSavRes, &QAction::triggered, this, &frmMode::mnuSavRes_Click);
}

void frmMode::Form_Load() {
    move(twips::toPx(210), 0);
    SetExamCount();
    fraMode->setEnabled(true);

    const ModeConfig cfg = readModeConfig();
    if (cfg.found && !cfg.learnMode) disallowLearnMode();
    if (cfg.found && !cfg.examMode) {
        disallowExamMode();
    } else {
        mintExams = cfg.exams;
        buildExamList(mintExams, true);
    }

    gintNofQues = 0;
    gintCertCorrect = 0;
    gblnCertMode = false;
    gblnViewSaved = false;

    prgMode->hide();
    prgMode->setRange(0, 11);
    ShowGuide();
    ShowExamName();
}

// How many exams of 60 questions the bank holds; stored as the configuration
// and its default, whatever they held before.
void frmMode::SetExamCount() {
    const int exams = bankSize() / kQuestionsPerExam;
    gconDb().Execute(QStringLiteral("UPDATE AdminDef SET NofQuesDef = ?, ExamsDef = ?"), {kQuestionsPerExam, exams});
    gconDb().Execute(QStringLiteral("UPDATE AdminConfig SET NofQues = ?, Exams = ?"), {kQuestionsPerExam, exams});
}

void frmMode::ShowGuide() {
    const QString guide =
        QStringLiteral("\n") + QStringLiteral("  1. Learn Mode allows you to create your own exam ") +
        QStringLiteral("on  editing various parameters like Number of Questions,Time Limit, Selecting Book Marked ") +
        QStringLiteral(
            "Questions, Customizing the Questions according to Difficulty Level, Randomizing the Question and ") +
        QStringLiteral("Answers etc") + QStringLiteral("\n\n") +
        QStringLiteral("  2. Exam Mode gives you mock exams based on the given certification exam pattern.") +
        QStringLiteral("\n\n") + QStringLiteral("  3. Open Previous Exam Reports lists previously saved results.") +
        QStringLiteral(" and allow reviewing all questions for that exam with explanation for each question.") +
        QStringLiteral("\n\n") +
        QStringLiteral(
            "  4. Exam Configuration allows changing exam parameters like No. of exams,No. of questions "
            "per exam,Pass Percentage,Max time etc ");
    txtGuide->setPlainText(guide);
}

void frmMode::ShowExamName() {
    db::Recordset rs = gconDb().OpenRecordset(QStringLiteral("SELECT ExamName FROM AdminConfig ORDER BY [Index]"));
    if (!rs.Eof())
        fraMode->setTitle(captionText(rs.Text(QStringLiteral("ExamName")) + QStringLiteral(" Practice Tests")));
}

void frmMode::disallowLearnMode() {
    optLearn->setEnabled(false);
    unselect(optLearn);
    menu.mnuLM->setEnabled(false);
}

void frmMode::disallowExamMode() {
    optExam->setEnabled(false);
    frmExams->setEnabled(false);
    menu.mnuCMLin->menuAction()->setEnabled(false);
}

// Exam1 at the top and selected, each further exam one step lower, then the
// Final Exam a longer step lower and a little wider; all disabled until the
// exam-mode option is chosen. With no numbered exam (a bank of fewer than 60
// questions) only the Final Exam is offered.
void frmMode::buildExamList(int exams, bool withMenu) {
    optExamNum.unloadAll();
    const QRadioButton* tmpl = optExamNum[0];
    auto addMenuEntry = [&](int index, const QString& caption) {
        if (!withMenu) return;
        QAction* a = menu.mnuCMLin->addAction(caption);
        a->setObjectName(ControlArray<QRadioButton>::nameOf(QStringLiteral("mnuExamLin"), index));
        connect(a, &QAction::triggered, this, [this, index] { mnuExamLin_Click(index); });
        menu.mnuExamLin << a;
    };
    const int left = twips::left(tmpl);
    // The list starts below the frame's caption, which our font makes taller
    // than the design's 300 twips.
    const int first = qMax(kExamStep, twips::fromPx(captionBottom(frmExams) + 1));
    int top = 0;
    for (int i = 1; i <= exams; ++i) {
        const QString caption = tmpl->text() + QString::number(i);
        top = i == 1 ? first : top + kExamStep;
        QRadioButton* o = optExamNum.load(i);
        // With its index as id: a button added without one makes the group
        // look through every id it holds, once per exam of a large bank.
        m_examGroup->addButton(o, i);
        o->setText(caption);
        twips::move(o, left, top);
        addMenuEntry(i, caption);
    }
    const int finalIndex = exams + 1;
    QRadioButton* fin = optExamNum.load(finalIndex);
    m_examGroup->addButton(fin, finalIndex);
    fin->setText(QStringLiteral("Final Exam"));
    twips::place(fin, left, exams == 0 ? first : top + kFinalExamStep, twips::width(tmpl) + kFinalExamWider,
                 twips::height(tmpl));
    if (fin->sizeHint().width() > fin->width()) fin->resize(fin->sizeHint().width(), fin->height());  // whole caption
    addMenuEntry(finalIndex, QStringLiteral("Final Exam"));

    for (int i = 1; i < optExamNum.count(); ++i) {
        optExamNum[i]->setEnabled(false);
        optExamNum[i]->show();
    }
    optExamNum[1]->setChecked(true);
    optExamNum[0]->hide();
    menu.mnuExamLin[0]->setVisible(false);
}

void frmMode::setExamOptionsEnabled(bool enabled) {
    for (int i = 1; i < optExamNum.count(); ++i) optExamNum[i]->setEnabled(enabled);
}

void frmMode::optExam_Click() {
    const ModeConfig cfg = readModeConfig();
    if (cfg.found) {
        if (!cfg.learnMode) disallowLearnMode();
        if (!cfg.examMode) disallowExamMode();
        if (cfg.etype.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0 ||
            cfg.etype.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
            menu.mnuCMLin->menuAction()->setEnabled(true);
        else if (cfg.etype.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            menu.mnuCMLin->menuAction()->setEnabled(false);
    }
    frmExams->setEnabled(true);
    gblnViewSaved = false;
    setExamOptionsEnabled(true);
}

void frmMode::optLearn_Click() {
    frmExams->setEnabled(false);
    gblnViewSaved = false;
    setExamOptionsEnabled(false);
}

void frmMode::optResults_Click() { frmExams->setEnabled(false); }

bool frmMode::selectLearnOption() {
    if (!optLearn->isEnabledTo(fraMode)) return false;
    optLearn->setChecked(true);
    optLearn_Click();
    return true;
}

void frmMode::mnuLM_Click() {
    selectLearnOption();
    cmdnext_Click();
}

void frmMode::mnuSavRes_Click() {
    optResults->setChecked(true);
    optResults_Click();
    cmdnext_Click();
}

void frmMode::mnuExamLin_Click(int index) {
    optExam->setChecked(true);
    optExam_Click();
    if (optExamNum.isLoaded(index)) optExamNum[index]->setChecked(true);
    cmdnext_Click();
}

void frmMode::setProgress(int value) {
    prgMode->setValue(value);
    prgMode->repaint();  // shown at once: the selection holds the window thread
}

void frmMode::takeExamDate() {
    const QDateTime now = clockNow();
    gvarExamDate = now.date();
    gvarExamTime = QTime(now.time().hour(), now.time().minute(), now.time().second());
}

void frmMode::cmdnext_Click() {
    const NextConfig cfg = readNextConfig();
    if (cfg.found) {
        gstrExamName = cfg.examName + QStringLiteral(" Practice Tests");
        gintTotQues = cfg.nofQues;
        mintExams = cfg.exams;
    }

    if (optLearn->isChecked()) {
        takeExamDate();
        prgMode->show();
        setProgress(10);
        setProgress(11);
        forms::showModeless(forms::get<FrmSettings>());
        forms::unload(this);
    } else if (optExam->isChecked()) {
        startExam(cfg.found ? std::optional<int>(cfg.maxTime) : std::nullopt);
    } else if (optResults->isChecked()) {
        takeExamDate();
        forms::showModeless(forms::get<frmResBrief>());
        fraMode->setEnabled(false);
    } else if (optConfig->isChecked()) {
        takeExamDate();
        forms::showModeless(forms::get<frmAdminConfig>());
    } else {
        MsgBox(QStringLiteral("Please Select a Option"), MsgIcon::Information, QStringLiteral("Select Option"));
    }
}

// Exam i is the slice of the bank from question (i - 1) x count + 1 on; the
// Final Exam draws from the whole bank. An exam the bank cannot fill is
// refused with a notice before anything changes.
void frmMode::startExam(std::optional<int> maxTime) {
    int chosen = mintExams + 1;  // the Final Exam when no numbered exam is selected
    for (int i = 1; i <= mintExams && i < optExamNum.count(); ++i) {
        if (optExamNum[i]->isChecked()) {
            chosen = i;
            break;
        }
    }
    const bool finalExam = chosen > mintExams;
    const int count = gintTotQues;
    const int start = finalExam ? 1 : (chosen - 1) * count + 1;
    const int bank = bankSize();
    if (count < 1 || qint64(start) + count - 1 > bank) {
        const QString exam = finalExam ? QStringLiteral("the Final Exam") : QStringLiteral("Exam%1").arg(chosen);
        MsgBox(QStringLiteral("The question bank holds %1 questions, too few for %2 of %3 questions. "
                              "Please choose another exam or Learn Mode.")
                   .arg(bank)
                   .arg(exam)
                   .arg(count),
               MsgIcon::Information, QStringLiteral("Exam Mode"));
        return;
    }

    takeExamDate();
    prgMode->show();
    gblnCertMode = true;
    if (maxTime) gintMaxTime = *maxTime;
    gintNofQues = gintTotQues;
    gblnFinalExam = finalExam;
    // The selection empties and refills QuestIds and AnsIds in one
    // transaction, or leaves them as they were when it is refused.
    selection::Result result;
    try {
        setProgress(1);
        result = selection::FetchQuest(selection::Source::Questions, gintTotQues, true, false, start,
                                       [this](int value) { setProgress(value); });
    } catch (const db::DbError& e) {
        result.message = QStringLiteral("The exam could not be prepared.\n%1").arg(QString::fromUtf8(e.what()));
    }
    if (!result.ok) {
        gblnCertMode = false;
        gintNofQues = 0;
        gblnFinalExam = false;
        prgMode->hide();
        MsgBox(result.message, MsgIcon::Critical, QStringLiteral("Exam Mode"));
        return;
    }
    setProgress(10);
    setProgress(11);

    // The exam window loads here, after its question list is filled.
    frmExam* exam = forms::get<frmExam>();
    exam->setWindowTitle(finalExam ? QStringLiteral("Final Exam") : QStringLiteral(" Exam%1").arg(chosen));
    forms::showModeless(exam);
    forms::unload(this);
}

void frmMode::cmdBack_Click() {
    forms::showModeless(forms::get<frmLogin>());
    forms::unload(this);
}

// The close box closes the windows of an exam or a stored result that are
// still open, then returns to the login window.
bool frmMode::Form_QueryUnload(UnloadMode mode) {
    if (mode != UnloadMode::User) return false;
    forms::unload(forms::byName(QStringLiteral("frmsimultor")));  // the simulation window, by its class name
    forms::unload<frmExam>();
    forms::unload<frmGrade>();
    forms::unload<frmResBrief>();
    forms::showModeless(forms::get<frmLogin>());
    return false;
}

void frmMode::Form_Activate() {
    if (!gblnViewSaved && !fraMode->isEnabled()) fraMode->setEnabled(true);
}

void frmMode::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmMode::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

// After the configuration dialog stored its values: the learn option is
// chosen when learn mode is allowed, the exam list is rebuilt when exam mode
// is, without touching the exam menu entries.
void frmMode::refreshFromConfiguration() {
    optExamNum.unloadAll();
    const ModeConfig cfg = readModeConfig();
    if (!cfg.learnMode) {
        disallowLearnMode();
    } else {
        optLearn->setEnabled(true);
        selectLearnOption();
        menu.mnuLM->setEnabled(true);
    }
    if (!cfg.examMode) {
        disallowExamMode();
    } else {
        optExam->setEnabled(true);
        frmExams->setEnabled(true);
        menu.mnuCMLin->menuAction()->setEnabled(true);
        mintExams = cfg.exams;
        buildExamList(mintExams, false);
    }
}
