/*
 * Builds and runs the settings window that comes before an exam. It has random-order check boxes
 * and a duration box, four radio options for the source of the questions with count and start
 * boxes, and Back and Next buttons. Selecting an option refills the count, start and "of" label
 * and locks or unlocks the boxes. An event filter lets only digits be typed and switches to
 * "Select Number of Questions :" when an editable box takes the focus. Next runs ordered checks,
 * fetches the questions into the exam list, opens the exam window and unloads this one. Back and
 * the close box return to the mode window.
 */
#include "setup/FrmSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "exam/frmExam.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "setup/frmMode.h"
#include "setup/frmcustomizeques.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "ui/Banner.h"
#include "ui/Forms.h"
#include "platform/ShellWord.h"

namespace {

const QString kExamQuestions = QStringLiteral("Exam Questions");
const QString kNumberOfQuestions = QStringLiteral("Number of Questions");
const QString kExamTime = QStringLiteral("Exam Time");
const QString kExamTIme = QStringLiteral("Exam TIme");  // the title as the time checks have always shown it

// Every control made through the helpers below shares this font.
QFont controlFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

// A check box, option or button with its caption.
template <class T>
T* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height) {
    return newControl<T>(controlFont(), parent, name, left, top, width, height, caption);
}

// A label that sizes itself to its text, placed at a point.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    return newSizedLabel(parent, name, text, left, top, controlFont());
}

// One side of the rectangle drawn round the client area.
void makeLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    // Each side is a filled black frame rather than a drawn line.
    setBackColor(line, 0x000000);
    // A side has zero extent in one direction, so the length is held at 1 pixel at least. Line1,
    // from (120,0) to (10680,0), is 1 pixel high.
    line->setGeometry(twips::toPx(x1), twips::toPx(y1), std::max(1, twips::toPx(x2 - x1)),
                      std::max(1, twips::toPx(y2 - y1)));
}

// Puts a label level with the box of its row: their middles on one line.
void centreOnRow(QLabel* label, const QWidget* box) {
    // The label's top is the box's top plus half the height difference. A 25-pixel box at y 100
    // with a 17-pixel label puts the label at y 104.
    label->move(label->x(), box->y() + (box->height() - label->height()) / 2);
}

// Keys the count and start boxes take: the digits, Backspace, and keys that
// type no character (arrows, Delete, Tab and the like).
bool keyTypesDigitOrNothing(const QKeyEvent* ke) {
    switch (ke->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    const QString text = ke->text();
    // Keys that type nothing, such as the arrows or Home, pass unchanged.
    if (text.isEmpty()) return true;
    // Any key typed with Ctrl, Meta or Alt held is refused, even Ctrl+5.
    const bool control = ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    return !control && text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

}  // namespace

FrmSettings::FrmSettings(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("Settings"));
    setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    // Only a title bar, a system menu and a close button are asked for, with no minimise or
    // maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_menu = buildMenuBar(this, MenuWindow::Settings);
    buildControls();
    // The client area is given in twips, like every position in buildControls, and the window is
    // then fixed at the resulting size.
    setClientSize(10800, 7335);
    setFixedSize(size());
    centreOnScreen();
}

void FrmSettings::buildControls() {
    QWidget* c = client();

    // The top label serves as the banner picture.
    Picture1 = newControl<QLabel>(controlFont(), c, QStringLiteral("Picture1"), 240, 120, 10335, 1095);
    showBanner({Picture1});

    fraExamOptions = newControl<QGroupBox>(controlFont(), c, QStringLiteral("fraExamOptions"), 1560, 1440, 7695, 1935);
    fraExamOptions->setTitle(QStringLiteral("Exam Options"));
    chkRandQuest = makeButton<QCheckBox>(fraExamOptions, QStringLiteral("chkRandQuest"),
                                         QStringLiteral(" Randomize Questions"), 1080, 600, 2775, 330);
    chkRandAns = makeButton<QCheckBox>(fraExamOptions, QStringLiteral("chkRandAns"),
                                       QStringLiteral("Randomize Answers"), 4200, 600, 2655, 330);
    lblExamDur =
        makeLabel(fraExamOptions, QStringLiteral("lblExamDur"), QStringLiteral(" Duration of the Exam"), 1080, 1200);
    txtMin = newControl<QLineEdit>(controlFont(), fraExamOptions, QStringLiteral("txtMin"), 3480, 1200, 495, 375);
    // Up to four characters can be typed, which covers the 999-minute limit that checkEntries
    // enforces.
    txtMin->setMaxLength(4);
    txtMin->setAccessibleName(QStringLiteral("Duration of the Exam"));
    lblMin = makeLabel(fraExamOptions, QStringLiteral("lblMin"), QStringLiteral("Min"), 4080, 1320);

    Frame1 = newControl<QGroupBox>(controlFont(), c, QStringLiteral("Frame1"), 1560, 3480, 7695, 2415);
    Frame1->setTitle(QStringLiteral("Question Options"));
    optAll = makeButton<QRadioButton>(Frame1, QStringLiteral("optAll"), QStringLiteral("Select all the Questions"), 120,
                                      360, 3735, 375);
    // The option is checked before the toggled handlers are connected further down, so
    // optAll_Click does not run here. Form_Load fills the boxes instead and leaves them editable.
    optAll->setChecked(true);
    optBookMark = makeButton<QRadioButton>(Frame1, QStringLiteral("optBookMark"),
                                           QStringLiteral("Select Bookmarked Questions only"), 120, 840, 4335, 375);
    Optselectnoques = makeButton<QRadioButton>(Frame1, QStringLiteral("Optselectnoques"),
                                               QStringLiteral("Select Number of Questions :"), 120, 1320, 3360, 375);
    txtQuestNum = newControl<QLineEdit>(controlFont(), Frame1, QStringLiteral("txtQuestNum"), 3600, 1320, 495, 375);
    txtQuestNum->setToolTip(QStringLiteral("Select no. of question require to start the exam"));
    txtQuestNum->setAccessibleName(QStringLiteral("Number of Questions"));
    lblOf = makeLabel(Frame1, QStringLiteral("lblOf"), QStringLiteral("of"), 4200, 1440);
    lblAvailQuest = makeLabel(Frame1, QStringLiteral("lblAvailQuest"), QStringLiteral("0"), 4560, 1440);
    Label2 = makeLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("Starting From :"), 5040, 1440);
    txtStartFrom = newControl<QLineEdit>(controlFont(), Frame1, QStringLiteral("txtStartFrom"), 6600, 1320, 495, 375);
    // The start box begins at the first question.
    txtStartFrom->setText(QStringLiteral("1"));
    txtStartFrom->setToolTip(QStringLiteral("select question from which you start the exam"));
    txtStartFrom->setAccessibleName(QStringLiteral("Starting From"));
    optCustom = makeButton<QRadioButton>(Frame1, QStringLiteral("optCustom"),
                                         QStringLiteral(" Customize the Questions "), 120, 1920, 3135, 375);

    Frame2 = newControl<QWidget>(controlFont(), c, QStringLiteral("Frame2"), 5520, 6240, 3975, 375);
    cmdBack = makeButton<QPushButton>(Frame2, QStringLiteral("cmdBack"), QStringLiteral(" &Back"), 480, 0, 1455, 375);
    cmdNext = makeButton<QPushButton>(Frame2, QStringLiteral("cmdNext"), QStringLiteral(" &Next"), 2040, 0, 1455, 375);

    // The four sides make a rectangle round the client area, from x 120 to 10680 and from y 0 to
    // 6960.
    makeLine(c, QStringLiteral("Line1"), 120, 0, 10680, 0);
    makeLine(c, QStringLiteral("Line2"), 10680, 0, 10680, 6960);
    makeLine(c, QStringLiteral("Line3"), 120, 6960, 10680, 6960);
    makeLine(c, QStringLiteral("Line4"), 120, 0, 120, 6960);

    // The labels of a row stand level with its boxes, whose text our fonts
    // centre in their height.
    for (QLabel* l : {lblExamDur, lblMin}) centreOnRow(l, txtMin);
    for (QLabel* l : {lblOf, lblAvailQuest, Label2}) centreOnRow(l, txtQuestNum);

    // Pasted text cannot slip past the key filter: the boxes hold digits only.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    txtQuestNum->setValidator(new QRegularExpressionValidator(digits, txtQuestNum));
    txtStartFrom->setValidator(new QRegularExpressionValidator(digits, txtStartFrom));
    txtQuestNum->installEventFilter(this);
    txtStartFrom->installEventFilter(this);

    // Selecting an option, by the candidate or by code, runs its handling.
    const auto onSelect = [this](QRadioButton* option, void (FrmSettings::*handler)()) {
        // toggled fires for the option turned off as well as the one turned on. Only the one
        // turned on runs its handler.
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) (this->*handler)();
        });
    };
    onSelect(optAll, &FrmSettings::optAll_Click);
    onSelect(optBookMark, &FrmSettings::optBookMark_Click);
    onSelect(Optselectnoques, &FrmSettings::Optselectnoques_Click);
    onSelect(optCustom, &FrmSettings::optCustom_Click);
    connect(cmdNext, &QPushButton::clicked, this, &FrmSettings::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &FrmSettings::cmdBack_Click);

    setTabOrder(chkRandQuest, chkRandAns);
    setTabOrder(chkRandAns, txtMin);
    setTabOrder(txtMin, optAll);
    setTabOrder(optAll, txtQuestNum);
    setTabOrder(txtQuestNum, txtStartFrom);
    setTabOrder(txtStartFrom, cmdBack);
    setTabOrder(cmdBack, cmdNext);
}

void FrmSettings::Form_Load() {
    mintTotQues = gconDb().Scalar(QStringLiteral("SELECT count(*) FROM Questions")).toInt();
    const QString total = QString::number(mintTotQues);
    setPlainText(lblAvailQuest, total);
    lblAvailQuest->adjustSize();
    // The count box starts at the whole bank.
    txtQuestNum->setText(total);
    // An empty bank puts 0 in both boxes, which the allZero checks of Next then report.
    if (mintTotQues == 0) {
        txtStartFrom->setText(QStringLiteral("0"));
        txtQuestNum->setText(QStringLiteral("0"));
    }
    txtMin->setText(QStringLiteral("180"));
    // The focus starts on the selected option: on the count or start box it
    // would select "Select Number of Questions :" at once.
    optAll->setFocus();
}

// ---- the question options --------------------------------------------------

void FrmSettings::fillBoxes(int start, int count, bool locked) {
    txtStartFrom->setText(QString::number(start));
    txtQuestNum->setText(QString::number(count));
    // The "of" label shows the count for the chosen source, and checkEntries reads it back as the
    // number available.
    setPlainText(lblAvailQuest, QString::number(count));
    lblAvailQuest->adjustSize();
    // A locked box cannot be typed in, and its focus does not switch options in eventFilter.
    txtQuestNum->setReadOnly(locked);
    txtStartFrom->setReadOnly(locked);
}

void FrmSettings::optAll_Click() { fillBoxes(1, mintTotQues, true); }

void FrmSettings::optBookMark_Click() {
    const int bookmarks = gconDb().Scalar(QStringLiteral("SELECT count(*) FROM BookMark")).toInt();
    // With no bookmarks the start becomes 0, so count, start and available are all zero and the
    // bookmark check of Next reports it.
    fillBoxes(bookmarks == 0 ? 0 : 1, bookmarks, true);
}

void FrmSettings::Optselectnoques_Click() { fillBoxes(1, mintTotQues, false); }

void FrmSettings::optCustom_Click() {
    // The boxes hold the whole bank and are locked until the dialog reports the chosen count.
    fillBoxes(1, mintTotQues, true);
    // The category dialog rebuilds the chosen questions; its count shows here
    // once it has closed, however it was closed.
    QPointer<FrmSettings> self(this);
    forms::showModal(forms::get<frmcustomizeques>(), [self] {
        // The QPointer is empty if this window was destroyed while the dialog was open, and then
        // nothing is updated.
        if (!self) return;
        const int chosen = gconDb().Scalar(QStringLiteral("SELECT count(Qid) FROM Cust_Ques")).toInt();
        self->txtQuestNum->setText(QString::number(chosen));
        setPlainText(self->lblAvailQuest, QString::number(chosen));
        self->lblAvailQuest->adjustSize();
        // An empty choice sets the start to 0 so that Next reports "Number of Customize Questions
        // cannot be zero".
        if (chosen == 0) self->txtStartFrom->setText(QStringLiteral("0"));
    });
}

bool FrmSettings::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only the count and start boxes are filtered; every other object goes to the base class.
    if (!box || (box != txtQuestNum && box != txtStartFrom)) return Form::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        // Setting the check toggles the option, and Optselectnoques_Click then refills the boxes
        // with 1 and the bank size and unlocks them.
        if (!box->isReadOnly() && !Optselectnoques->isChecked()) Optselectnoques->setChecked(true);
        // Returning false lets the box take the focus as usual.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        if (keyTypesDigitOrNothing(static_cast<QKeyEvent*>(event))) return false;
        if (box == txtQuestNum)
            MsgBox(QStringLiteral("Please Enter only Numeric value for Number of Questions"), MsgIcon::Information,
                   kNumberOfQuestions);
        else
            MsgBox(QStringLiteral("Please Enter only Numeric value for starting question number"));
        // Returning true swallows the refused key after its message, so it never reaches the box.
        return true;
    }
    return Form::eventFilter(watched, event);
}

// ---- Next --------------------------------------------------------------------

int FrmSettings::boxNumber(const QLineEdit* box) {
    // The leading digits of the text, as a number (saturating well above any
    // count the bank can hold).
    const QString text = box->text().trimmed();
    // Empty text gives 0. " 12a" is trimmed to "12a" and gives 12, because reading stops at the
    // first non-digit.
    qint64 n = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) break;
        // Each step is capped at one billion, so a long run of digits never leaves int range.
        n = std::min<qint64>(n * 10 + (ch.unicode() - '0'), 1'000'000'000);
    }
    return int(n);
}

void FrmSettings::refuse(const QString& text, const QString& title, QWidget* focus) {
    MsgBox(text, MsgIcon::Information, title);
    // A check without a box passes nullptr, and then the focus stays where it was.
    if (focus) focus->setFocus();
}

bool FrmSettings::checkEntries() {
    // Held in 64-bit so that count plus start, each up to one billion, cannot overflow.
    const qint64 count = boxNumber(txtQuestNum);
    const qint64 start = boxNumber(txtStartFrom);
    // Non-numeric label text reads as 0.
    const qint64 available = lblAvailQuest->text().toInt();
    // The position of the last question asked. A count of 10 from start 5 ends at 14, which is
    // past the bank when it holds 12.
    const qint64 last = count + start - 1;
    const bool allZero = count == 0 && start == 0 && available == 0;
    // An empty bank never counts as passed, because the zero checks cover it.
    const bool pastTheBank = last > mintTotQues && mintTotQues != 0;
    const QString time = txtMin->text();
    // A space, a sign or a decimal point each count as a non-digit, so " 90" is refused although
    // toInt would read it.
    const bool timeHasNonDigit =
        std::any_of(time.begin(), time.end(), [](QChar ch) { return ch < QLatin1Char('0') || ch > QLatin1Char('9'); });
    const int minutes = time.toInt();
    const bool bookmarks = optBookMark->isChecked(), all = optAll->isChecked();
    const bool number = Optselectnoques->isChecked(), custom = optCustom->isChecked();

    // In their order: the first that fails is shown, its box gets the focus
    // (none: the focus stays), and Next stops.
    struct Check {
        bool fails;
        const char* message;
        // The titles are references to the file's constant strings or to the local `none`, both of
        // which outlive the array.
        const QString& title;
        QWidget* focus;
    };
    // An empty title for the checks that show none.
    const QString none;
    // The table is read top to bottom, so the empty-box checks come before the zero checks and all
    // of them before the time checks.
    const Check checks[] = {
        {txtQuestNum->text().isEmpty(), "Please Enter the number of Questions", kExamQuestions, txtQuestNum},
        {txtStartFrom->text().isEmpty(), "Please Enter the starting Question number", kExamQuestions, txtStartFrom},
        {count == 0 && available != 0, "Number of Questions cannot be zero", kNumberOfQuestions, txtQuestNum},
        {start == 0 && available != 0, "Starting Question Number cannot be zero", none, txtStartFrom},
        {bookmarks && available < last && available != 0, "Sufficient Questions not available", kExamQuestions,
         txtQuestNum},
        {bookmarks && allZero, "BookMarked questions are not available", none, nullptr},
        {all && pastTheBank, "Sufficient Questions not avialable", kExamQuestions, txtQuestNum},
        {all && allZero, "Questions are not available", none, nullptr},
        {number && pastTheBank, "Sufficient Questions not available", kExamQuestions, txtQuestNum},
        {custom && allZero, "Number of Customize Questions cannot be zero", none, nullptr},
        // An empty bank or an empty choice gets past the checks above with a
        // count of 0 and "1" in the start box: there is no exam to set up.
        {count == 0, "Questions are not available", none, nullptr},
        {time.isEmpty(), "Please Enter the Time", kExamTime, txtMin},
        {timeHasNonDigit, "Please Specify the Time Properly", kExamTIme, txtMin},
        {minutes <= 0, "Please Specify the Time Properly", kExamTIme, txtMin},
        {minutes > 999, "Please Specify the Time Less than 1000 Minutes", kExamTIme, txtMin},
    };
    // The first failing entry is shown and Next stops. When every entry passes, the exam is
    // started.
    for (const Check& c : checks) {
        if (!c.fails) continue;
        refuse(QString::fromLatin1(c.message), c.title, c.focus);
        return false;
    }
    return true;
}

void FrmSettings::cmdNext_Click() {
    if (!checkEntries()) return;
    startExam();
}

void FrmSettings::startExam() {
    // The checks have already held the time to between 1 and 999 minutes.
    gintMaxTime = txtMin->text().toInt();
    // Both "Select all the Questions" and "Select Number of Questions :" draw from Questions and
    // differ only in the count and start passed.
    const QString table = optBookMark->isChecked() ? QStringLiteral("BookMark")
                          : optCustom->isChecked() ? QStringLiteral("cust_ques")
                                                   : QStringLiteral("Questions");
    // The boxes are read again with boxNumber, so they give the same values the checks used.
    const selection::Result result = FetchQuest(table, boxNumber(txtQuestNum), chkRandQuest->isChecked(),
                                                chkRandAns->isChecked(), boxNumber(txtStartFrom));
    if (!result.ok) {
        MsgBox(result.message, MsgIcon::Information, kExamQuestions);
        return;
    }
    // The counter's "of" names the questions the list really holds.
    gintTotQues = result.questions;

    // Touching the exam window loads it: its load shows the first question.
    // The load may also have ended the exam at once (no time left) and closed
    // the window; then there is nothing to show.
    frmExam* exam = forms::get<frmExam>();
    if (forms::ifLoaded<frmExam>() == exam) {
        if (optBookMark->isChecked()) {
            // Every question of this exam is bookmarked.
            if (auto* box = exam->findChild<QCheckBox*>(QStringLiteral("chkBookMark"))) box->setChecked(true);
        }
        forms::showModeless(exam);
    }
    // This window unloads whether or not the exam window was left open to show.
    forms::unload(this);
}

// ---- Back and the close box -------------------------------------------------

void FrmSettings::backToMode() { forms::showModeless(forms::get<frmMode>()); }

void FrmSettings::cmdBack_Click() {
    backToMode();
    forms::unload(this);
}

bool FrmSettings::Form_QueryUnload(UnloadMode mode) {
    // Only an unload the user asks for, through the close box, shows the mode window here. The
    // same value is returned for every mode.
    if (mode == UnloadMode::User) backToMode();
    return false;
}

// ---- the question selection ----------------------------------------------------

selection::Result FrmSettings::FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest,
                                          bool blnRandAns, int intStartInd, const selection::Progress& progress) {
    // The name is looked up before anything is read. An unknown name returns a Result that carries
    // only the message, which startExam shows.
    const std::optional<selection::Source> source = selection::sourceNamed(strTblName);
    if (!source) {
        selection::Result refused;
        refused.message = QStringLiteral("There is no question table named %1.").arg(quoted(strTblName));
        return refused;
    }
    return selection::FetchQuest(*source, intMaxQuests, blnRandQuest, blnRandAns, intStartInd, progress);
}

// Forwards straight to the shared selection module.
void FrmSettings::RandAns(bool blnRandAns) { selection::RandAns(blnRandAns); }
