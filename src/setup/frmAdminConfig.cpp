/*
 * Shows the exam configuration in locked text boxes and check boxes, filled from the first
 * AdminConfig row when the window loads or from the first AdminDef row on Show Default. Both reads
 * go through showValues with column lists kept in the same order. Ok passes the shown texts to
 * checkConfig, and on success writes them into AdminConfig, asks a loaded mode window to refresh
 * and unloads. Cancel stores nothing, hands the mode window back to its learn option and unloads.
 * Positions and sizes are given in twips and placed through twips::place or newControl.
 */
#include "setup/frmAdminConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "setup/ConfigChecks.h"
#include "setup/frmMode.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

// The font of everything inside the frames; the window itself uses the same face at 9.75 points,
// set in the constructor.
QFont innerFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    return newControl<QGroupBox>(innerFont(), parent, name, l, t, w, h, caption);
}

// A label wraps only when asked; textBox later fits a wrapped label's height to its text, so the
// height given here is only a starting size.
QLabel* label(QWidget* parent, const QString& text, int l, int t, int w, int h, bool wrapped = false) {
    auto* lbl = new QLabel(text, parent);
    lbl->setWordWrap(wrapped);
    twips::place(lbl, l, t, w, h);
    return lbl;
}

// A locked text box beside its label: the configuration is shown, not typed.
QLineEdit* textBox(QWidget* parent, const QString& name, QLabel* caption, int l, int t, int w) {
    auto* box = newControl<QLineEdit>(parent, name, l, t, w, 375);
    box->setReadOnly(true);
    box->setAccessibleName(caption->text());
    // A wrapped caption takes the lines its text needs at its width (our font
    // wraps "Number of Questions Per Exam" into three), and every caption
    // stands level with its box.
    if (caption->wordWrap()) caption->resize(caption->width(), caption->heightForWidth(caption->width()));
    // Centres the caption on the box. A caption taller than the box starts above it: a 40-pixel
    // caption beside a 25-pixel box moves up 7 pixels, because integer division of -15 by 2 gives
    // -7.
    caption->move(caption->x(), box->y() + (box->height() - caption->height()) / 2);
    return box;
}

// The box is always 255 twips wide with no text of its own. The separate label supplies only its
// accessible name; the last argument is the height.
QCheckBox* checkBox(QWidget* parent, const QString& name, QLabel* caption, int l, int t, int h) {
    auto* box = newControl<QCheckBox>(parent, name, l, t, 255, h);
    box->setAccessibleName(caption->text());
    return box;
}

// Every button sits 240 twips down its frame and is 375 twips high; only the left edge and width
// vary.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int w) {
    return newControl<QPushButton>(parent, name, l, 240, w, 375, caption);
}

// The columns both row sets give, in this order, configuration or defaults.
const char* const kConfigColumns =
    "ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime, LearnMode, ExamMode, SimulatorMode, "
    "BeginScore, IntScore, ExpScore, Previous, Review, Exams FROM AdminConfig";
// Must keep the order of kConfigColumns, because showValues reads both lists by the same column
// indices; inserting or moving a column shifts every box's value.
const char* const kDefaultColumns =
    "ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef, MaxTimeDef, LearnModeDef, ExamModeDef, "
    "SimulatorModeDef, BeginScoreDef, IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, ExamsDef FROM AdminDef";

// The stored form of a check box: 1 when checked, 0 otherwise.
int flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

// Each caption label is built before its control, so textBox can size and align it against the box
// it belongs to.
frmAdminConfig::frmAdminConfig() {
    setWindowTitle(QStringLiteral("Exam Configuration"));
    setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setBackColor(client(), 0x8000000A);
    QWidget* c = client();

    QGroupBox* fraConfig = frame(c, QStringLiteral("fraConfig"), QStringLiteral("Configuration"), 240, 120, 4935, 5175);
    txtExamName = textBox(fraConfig, QStringLiteral("txtExamName"),
                          label(fraConfig, QStringLiteral("Exam Name"), 240, 360, 1620, 375), 1920, 360, 2775);
    // The 615 given here is replaced by the wrapped text's real height inside textBox.
    txtNumOfExams = textBox(fraConfig, QStringLiteral("txtNumOfExams"),
                            label(fraConfig, QStringLiteral("Number of Exams"), 240, 960, 1620, 615, true), 1920,
                            960, 2775);
    txtNoOfQues = textBox(fraConfig, QStringLiteral("txtNoOfQues"),
                          label(fraConfig, QStringLiteral("Number of Questions Per Exam"), 240, 1800, 1620, 855, true),
                          1920, 1920, 2775);
    txtPassPer = textBox(fraConfig, QStringLiteral("txtPassPer"),
                         label(fraConfig, QStringLiteral("Pass Percentage"), 240, 2760, 1620, 375), 1920, 2760, 2775);
    txtMaxTime = textBox(fraConfig, QStringLiteral("txtMaxTime"),
                         label(fraConfig, QStringLiteral("Maximum Time Allowed"), 240, 3360, 1620, 615, true), 1920,
                         3480, 2775);
    txtMaxScore = textBox(fraConfig, QStringLiteral("txtMaxScore"),
                          label(fraConfig, QStringLiteral("Maximum Score"), 240, 4200, 1620, 615, true), 1920, 4320,
                          2775);

    QGroupBox* frame3 = frame(c, QStringLiteral("Frame3"), QStringLiteral("Question Weightage"), 5280, 120, 4215, 1935);
    txtBS = textBox(frame3, QStringLiteral("txtBS"),
                    label(frame3, QStringLiteral("Beginner Score"), 360, 360, 2400, 375), 2880, 360, 1095);
    txtIS = textBox(frame3, QStringLiteral("txtIS"),
                    label(frame3, QStringLiteral("Intermediate Score"), 360, 840, 2400, 375), 2880, 840, 1095);
    txtES = textBox(frame3, QStringLiteral("txtES"),
                    label(frame3, QStringLiteral("Expert Score"), 360, 1320, 2400, 375), 2880, 1320, 1095);

    QGroupBox* frame4 =
        frame(c, QStringLiteral("Frame4"), QStringLiteral("Allowed Exam Modes"), 5280, 2040, 4215, 1935);
    chkLearnMode = checkBox(frame4, QStringLiteral("chkLearnMode"),
                            label(frame4, QStringLiteral("Learn Mode"), 360, 360, 2760, 375), 3240, 360, 255);
    chkExamMode = checkBox(frame4, QStringLiteral("chkExamMode"),
                           label(frame4, QStringLiteral("Exam Mode"), 360, 840, 2760, 375), 3240, 840, 255);
    QLabel* simLabel = label(frame4, QStringLiteral("Simulator Mode"), 360, 1320, 2760, 375);
    chkSimulatorMode = checkBox(frame4, QStringLiteral("chkSimulatorMode"), simLabel, 3240, 1320, 375);
    // The simulator option stays hidden, yet showValues still sets it and Ok still writes its
    // checked state.
    simLabel->hide();
    chkSimulatorMode->hide();

    QGroupBox* frame2 = frame(c, QStringLiteral("Frame2"), QStringLiteral("Permitted Buttons"), 5280, 4080, 4215, 1215);
    chkPrevious = checkBox(frame2, QStringLiteral("chkPrevious"),
                           label(frame2, QStringLiteral("Previous"), 360, 360, 2760, 375), 3240, 360, 375);
    chkReview = checkBox(frame2, QStringLiteral("chkReview"),
                         label(frame2, QStringLiteral("Review"), 360, 840, 2760, 375), 3240, 840, 375);

    QGroupBox* frame5 = frame(c, QStringLiteral("Frame5"), QString(), 240, 5400, 9255, 735);
    cmdDefault = button(frame5, QStringLiteral("cmdDefault"), QStringLiteral("Show &Default"), 1920, 1695);
    cmdOk = button(frame5, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), 4200, 1455);
    cmdOk->setToolTip(QStringLiteral("Load the Mode selection form."));
    cmdCancel = button(frame5, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 6120, 1455);

    setClientSize(9735, 6270);
    // Fixing the size after setting the client size keeps the laid-out window from being resized.
    setFixedSize(size());

    connect(cmdDefault, &QPushButton::clicked, this, &frmAdminConfig::cmdDefault_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmAdminConfig::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdminConfig::cmdcancel_Click);
}

void frmAdminConfig::Form_Load() {
    centreOnScreen();
    // Only the row with Index 1 is shown; when there is none, the boxes stay empty.
    showValues(QStringLiteral("SELECT %1 WHERE [Index] = 1").arg(QLatin1String(kConfigColumns)));
}

void frmAdminConfig::cmdDefault_Click() {
    showValues(QStringLiteral("SELECT %1 WHERE [Index] = 1").arg(QLatin1String(kDefaultColumns)));
}

void frmAdminConfig::showValues(const QString& sql) {
    db::Recordset rs = gconDb().OpenRecordset(sql);
    // With no row, every box and check box keeps what it held, so Show Default on an empty
    // AdminDef changes nothing.
    if (rs.Eof()) return;
    const struct {
        QLineEdit* box;
        int column;
    } texts[] = {{txtExamName, 0}, {txtNumOfExams, 14}, {txtNoOfQues, 2}, {txtPassPer, 3}, {txtMaxScore, 4},
                 {txtMaxTime, 5},  {txtBS, 9},          {txtIS, 10},      {txtES, 11}};
    // Indices follow the column lists: 0 name, 14 number of exams, 2 questions, 3 pass percentage,
    // 4 maximum score, 5 time, 9 to 11 the three weights. Column 1, the type, is never shown.
    for (const auto& t : texts) t.box->setText(rs.Fields(t.column).toString());
    const struct {
        QCheckBox* box;
        int column;
    } flags[] = {{chkLearnMode, 6}, {chkExamMode, 7}, {chkSimulatorMode, 8}, {chkPrevious, 12}, {chkReview, 13}};
    // Any nonzero stored value checks the box; Ok writes it back as 1 or 0.
    for (const auto& f : flags) f.box->setChecked(rs.Fields(f.column).toInt() != 0);
}

QLineEdit* frmAdminConfig::boxFor(ConfigField field) const {
    switch (field) {
    case ConfigField::ExamName: return txtExamName;
    case ConfigField::Exams: return txtNumOfExams;
    case ConfigField::Questions: return txtNoOfQues;
    case ConfigField::PassPercentage: return txtPassPer;
    case ConfigField::MaxScore: return txtMaxScore;
    case ConfigField::MaxTime: return txtMaxTime;
    }
    // Reached only for a value outside the listed fields, which then puts the focus on the exam
    // name box.
    return txtExamName;
}

void frmAdminConfig::cmdOK_Click() {
    // The default number of exams comes from the first AdminDef row in Index order and is handed
    // to checkConfig with the six shown texts.
    const int examsDef = gconDb().Scalar(QStringLiteral("SELECT ExamsDef FROM AdminDef ORDER BY [Index]")).toInt();
    const ConfigTexts texts{txtExamName->text(), txtNumOfExams->text(), txtNoOfQues->text(),
                            txtPassPer->text(),  txtMaxScore->text(),   txtMaxTime->text()};
    // The first problem found refuses Ok: its message is shown, the focus goes to the box of the
    // failing field, and nothing is written.
    if (const auto problem = checkConfig(texts, examsDef)) {
        MsgBox(problem->message, MsgIcon::Information, problem->title);
        boxFor(problem->field)->setFocus();
        return;
    }

    // The exam name and the question weights are shown, never stored.
    gconDb().Execute(QStringLiteral("UPDATE AdminConfig SET Etype = ?, NofQues = ?, PassPercentage = ?, MaxScore = ?, "
                                    "MaxTime = ?, LearnMode = ?, ExamMode = ?, SimulatorMode = ?, Previous = ?, "
                                    "Review = ?, Exams = ?"),
                     {QStringLiteral("B"), configNumber(texts.questions), configNumber(texts.passPercentage),
                      configNumber(texts.maxScore), configNumber(texts.maxTime), flag(chkLearnMode), flag(chkExamMode),
                      flag(chkSimulatorMode), flag(chkPrevious), flag(chkReview), configNumber(texts.exams)});

    // The UPDATE above has no WHERE, so it sets every AdminConfig row, with the type always "B",
    // while only the Index 1 row is ever shown. Afterwards a mode window that is already loaded
    // rereads the configuration; none is loaded here.
    if (frmMode* mode = forms::ifLoaded<frmMode>()) mode->refreshFromConfiguration();
    forms::unload(this);
}

// Nothing is stored. The mode window goes back to learn mode, when learn mode
// is allowed; otherwise its selection is left as it is.
void frmAdminConfig::cmdcancel_Click() {
    // Only a loaded mode window is touched; either way this window unloads.
    if (frmMode* mode = forms::ifLoaded<frmMode>()) mode->selectLearnOption();
    forms::unload(this);
}
