#include "grading/frmGrade.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

#include "accounts/frmLogin.h"
#include "exam/frmExam.h"
#include "grading/GridFormat.h"
#include "grading/ResultsIndex.h"
#include "grading/ScaleRuler.h"
#include "grading/ScoreBar.h"
#include "grading/frmResBrief.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Printing.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Banner.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/ResizeForm.h"

namespace {

constexpr std::uint32_t kWindowBackground = 0x80000005;
constexpr std::uint32_t kGreen = 0x00C000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kPurple = 0xC000C0;

// The category frame, and the grid's room in it (twips at the design size).
constexpr int kCategoryFrameHeight = 2295;
constexpr int kGridTop = 360;
constexpr int kGridFoot = 240;  // under the grid, to the frame's edge

const QString kMaxScoreCaption = QStringLiteral("Maximum Score : ");
const QString kPassScoreCaption = QStringLiteral("Pass Score : ");
const QString kScoreObtCaption = QStringLiteral("Score Obtained : ");

const QString kCategoryFormat = QStringLiteral(
    "< S.No                |<Category                                                                            "
    "|<Score obtained                 ");

QFont reportFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width = 0) {
    QLabel* l = newSizedLabel(parent, name, text, left, top, reportFont());
    if (width > 0) twips::resize(l, width, twips::height(l));
    return l;
}

// A box of the report: borderless in itself, outlined by a drawn line.
QFrame* box(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* f = newControl<QFrame>(parent, name, left, top, width, height);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Plain);
    setBackColor(f, kWindowBackground);
    return f;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
    return newControl<QPushButton>(reportFont(), parent, name, left, top, width, 375, caption);
}

void place(QWidget* w, const scorebar::Piece& piece) {
    w->setVisible(piece.visible);
    if (piece.visible) twips::place(w, piece.left, twips::top(w), piece.width, twips::height(w));
}

}  // namespace

frmGrade::frmGrade() {
    setWindowTitle(QStringLiteral("Grade"));
    setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    menu = buildMenuBar(this, MenuWindow::Grade);
    QWidget* c = client();

    // The banner across the top, in two pictures.
    Picture1 = newControl<QLabel>(c, QStringLiteral("Picture1"), 240, 120, 4455, 1095);
    Picture2 = newControl<QLabel>(c, QStringLiteral("Picture2"), 4680, 120, 6975, 1095);
    for (QLabel* picture : {Picture1, Picture2}) setBackColor(picture, kWindowBackground);
    showBanner({Picture1, Picture2});

    buildHeader(c);
    buildScoreBox(c);

    fraScore = newControl<QGroupBox>(c, QStringLiteral("fraScore"), 240, 4560, 11415, kCategoryFrameHeight,
                                     QStringLiteral("Category Wise Scoring"));
    fraScore->setFont(reportFont());
    setBackColor(fraScore, 0x8000000A);
    msgReview = newControl<QTableWidget>(fraScore, QStringLiteral("msgReview"), 600, kGridTop, 10215,
                                         kCategoryFrameHeight - kGridTop - kGridFoot);
    msgReview->setFont(reportFont());
    msgReview->verticalHeader()->hide();
    msgReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgReview->setAccessibleName(fraScore->title());
    msgReview->setRowCount(4);
    // Rows at the text's own height: as many categories show as fit, and the
    // scroll bar reaches the rest.
    const int line = QFontMetrics(reportFont()).height() + 4;
    msgReview->verticalHeader()->setMinimumSectionSize(line);
    msgReview->verticalHeader()->setDefaultSectionSize(line);
    msgReview->horizontalHeader()->setFixedHeight(line + 2);
    // Under the grid, as wide; shown only for a stored result whose file has
    // changed, whose answers do not grade to its saved figures or whose
    // questions the bank no longer has, when it takes the foot of the grid's
    // room (placeNote).
    lblGradeNote = newControl<QLabel>(fraScore, QStringLiteral("lblGradeNote"), 600,
                                      kCategoryFrameHeight - kGridFoot - 240, 10215, 240);
    lblGradeNote->setFont(namedFont(QStringLiteral("Arial"), 9));
    lblGradeNote->setWordWrap(true);
    lblGradeNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setForeColor(lblGradeNote, kRed);
    lblGradeNote->hide();

    buildButtons(c);

    connect(menu.mnuScreen, &QAction::triggered, this, &frmGrade::mnuScreen_Click);
    setClientSize(11880, 8055);
    centreOnScreen();
}

void frmGrade::buildHeader(QWidget* c) {
    fraRes = box(c, QStringLiteral("fraRes"), 240, 1320, 11415, 1095);
    label(fraRes, QStringLiteral("lblExamName"), QStringLiteral(" Exam Name :"), 480, 120);
    lblExamName1 = label(fraRes, QStringLiteral("lblExamName1"), {}, 2040, 120, 2775);
    label(fraRes, QStringLiteral("lblcandname"), QStringLiteral("Candidate Name :"), 5400, 120);
    lblCandName1 = label(fraRes, QStringLiteral("lblCandName1"), {}, 7440, 120, 3615);
    label(fraRes, QStringLiteral("lblDate"), QStringLiteral("Date : "), 600, 600);
    lblDate1 = label(fraRes, QStringLiteral("lblDate1"), {}, 2040, 600, 2775);
    label(fraRes, QStringLiteral("lblTime"), QStringLiteral("Time : "), 5400, 600);
    lblTime1 = label(fraRes, QStringLiteral("lblTime1"), {}, 7560, 600, 1500);
    label(fraRes, QStringLiteral("lblResult"), QStringLiteral("Result :"), 9240, 480);
    lblResultDsip = label(fraRes, QStringLiteral("lblResultDsip"), QStringLiteral(" Pass"), 10200, 480);
    twips::resize(lblResultDsip, 975, 255);
    setForeColor(lblResultDsip, 0x000000);
}

void frmGrade::buildScoreBox(QWidget* c) {
    box(c, QStringLiteral("Frame4"), 240, 2520, 615, 1935);
    Frame1 = box(c, QStringLiteral("Frame1"), 840, 2520, 10215, 1935);
    Frame1->setFont(namedFont(QStringLiteral("Arial"), 9));
    box(c, QStringLiteral("Frame3"), 11040, 2530, 605, 1910);

    rtfScale = newControl<ScaleRuler>(Frame1, QStringLiteral("rtfScale"), 300, 960, 5955, 855);
    rtfScale->setFont(namedFont(QStringLiteral("Arial"), 11.5));
    rtfScale->setAccessibleName(QStringLiteral("Percentage"));
    rtfScale->setAccessibleDescription(rtfScale->text());
    rtfPass = newFilledFrame(Frame1, QStringLiteral("rtfPass"), kGreen, 240, 620, 195, 345);
    rtfFail = newFilledFrame(Frame1, QStringLiteral("rtfFail"), kGrey, 855, 620, 195, 345);
    RichTextBox1 = newFilledFrame(Frame1, QStringLiteral("RichTextBox1"), kPurple, 960, 600, 30, 450);

    lblMaxScore = label(Frame1, QStringLiteral("lblMaxScore"), kMaxScoreCaption, 7080, 120);
    lblPassScore = label(Frame1, QStringLiteral("lblPassScore"), kPassScoreCaption, 7080, 720);
    lblScoreObt = label(Frame1, QStringLiteral("lblScoreObt"), kScoreObtCaption, 7080, 1320);
}

void frmGrade::buildButtons(QWidget* c) {
    auto* frame5 = newControl<QGroupBox>(c, QStringLiteral("Frame5"), 240, 6960, 11415, 855);
    cmdPrint = button(frame5, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), 1680, 360, 1335);
    cmdrevincor = button(frame5, QStringLiteral("cmdrevincor"), QStringLiteral("Review Incorrect questions"), 3360,
                         360, 2895);
    // Wide enough for its caption in a stored result's report, "&Review Questions".
    cmdSave = button(frame5, QStringLiteral("cmdSave"), QStringLiteral("&Save Results"), 6600, 360, 2055);
    cmdClose = button(frame5, QStringLiteral("cmdClose"), QStringLiteral("&Close "), 8880, 360, 1215);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGrade::cmdPrint_Click);
    connect(cmdrevincor, &QPushButton::clicked, this, &frmGrade::cmdrevincor_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmGrade::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGrade::cmdClose_Click);
}

void frmGrade::Form_Load() {
    gblnGradeReview = false;
    if (!gblnViewSaved && gstrWinState == QLatin1String("2")) Modresizeform::ResizeForm(this);
    setFormatString(msgReview, kCategoryFormat);

    GradeResult graded;
    std::optional<ScoreSettings> settings;
    bool gradedOk = false;
    try {
        graded = grading::gradeExam();
        gradedOk = true;
        settings = grading::readScoreSettings();
    } catch (const db::DbError& e) {
        MsgBox(QStringLiteral("The exam could not be graded.\n%1").arg(QString::fromUtf8(e.what())), MsgIcon::Critical,
               QStringLiteral("Grade"));
    }
    fillCategories(graded);
    setScores(graded, settings);
    if (gblnViewSaved && gradedOk) noteRegrade(graded);
    if (settings) showVerdict(*settings);
    drawBar();
    showHeader();

    if (gblnViewSaved) {
        cmdSave->setText(QStringLiteral("&Review Questions"));
        // A result none of whose questions the bank still has has nothing
        // to show (the note says so).
        cmdSave->setEnabled(!mBankGaps.noneLeft());
        cmdrevincor->hide();
    }
}

// One grid row per category of the exam, in category order.
void frmGrade::fillCategories(const GradeResult& graded) {
    msgReview->setRowCount(int(graded.categories.size()));
    for (int row = 0; row < graded.categories.size(); ++row) {
        const CategoryScore& category = graded.categories[row];
        setGridText(msgReview, row, 0, QString::number(category.serial));
        setGridText(msgReview, row, 1, category.name);
        setGridText(msgReview, row, 2, QString::number(category.percentage));
    }
}

// A stored result keeps the figures it was saved with; a new report takes
// them from the grading, by the rules of its mode.
void frmGrade::setScores(const GradeResult& graded, const std::optional<ScoreSettings>& settings) {
    if (!gblnViewSaved) {
        const ScoreSettings config = settings.value_or(ScoreSettings{});
        Scores s;
        if (!gblnCertMode) {
            s = grading::learnModeScores(graded, config);
        } else {
            s = grading::examModeScores(graded, config, gintNofQues);
            gintCertCorrect = s.certCorrect;
        }
        mintScoreObt = s.scoreObt;
        mintPerObt = s.perObt;
        mintMaxScore = s.maxScore;
        mintPassScore = s.passScore;
    }
    setPlainText(lblScoreObt, kScoreObtCaption + QString::number(mintScoreObt));
    setPlainText(lblPassScore, kPassScoreCaption + QString::number(mintPassScore));
    setPlainText(lblMaxScore, kMaxScoreCaption + QString::number(mintMaxScore));
    for (QLabel* l : {lblScoreObt, lblPassScore, lblMaxScore}) l->adjustSize();
}

Scores frmGrade::shownScores() const {
    Scores s;
    s.scoreObt = mintScoreObt;
    s.perObt = mintPerObt;
    s.maxScore = mintMaxScore;
    s.passScore = mintPassScore;
    return s;
}

// The pass mark's marker, and the verdict: passed exactly when the score
// obtained reaches the pass score shown beside it.
void frmGrade::showVerdict(const ScoreSettings& settings) {
    twips::move(RichTextBox1,
                scorebar::passMarkerLeft(settings.passPercentage, twips::left(rtfScale), twips::width(RichTextBox1)),
                twips::top(RichTextBox1));
    const bool pass = grading::isPass(shownScores());
    mstrResult = grading::resultWord(pass);
    setPlainText(lblResultDsip, pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    setForeColor(lblResultDsip, pass ? kGreen : kRed);
    if (!pass) setBackColor(rtfPass, kRed);
}

void frmGrade::drawBar() {
    const scorebar::Bar bar = scorebar::barLayout(mintPerObt, twips::left(rtfScale), twips::width(rtfScale));
    place(rtfPass, bar.achieved);
    place(rtfFail, bar.rest);
}

void frmGrade::showHeader() {
    setPlainText(lblCandName1, gstrCandName);
    setPlainText(lblExamName1, gstrExamName);
    setPlainText(lblDate1, examDateText(gvarExamDate));
    setPlainText(lblTime1, examTimeText(gvarExamTime));
}

// A stored result shows its saved figures; when its file has changed since
// it was saved, its replayed answers grade to others, or the bank no longer
// has some of its questions, the report says so plainly rather than pass
// them off as saved.
void frmGrade::noteRegrade(const GradeResult& graded) {
    const Scores saved = shownScores();
    const QString note = results::savedResultNote(mSavedFile, results::regradeDiffers(graded, saved), saved, mBankGaps);
    lblGradeNote->setVisible(!note.isEmpty());
    setPlainText(lblGradeNote, note);
    placeNote();
}

// The grid fills the category frame as designed, in the frame's present
// scale; a note shown takes the foot of that room, as tall as its text
// needs at the grid's width, and the grid ends above it. Laid out afresh
// after every resize, whatever the resize records hold.
void frmGrade::placeNote() {
    const int frame = fraScore->height();
    const int bottom = frame - frame * kGridFoot / kCategoryFrameHeight;
    int gridBottom = bottom;
    if (!lblGradeNote->isHidden()) {
        const int height = lblGradeNote->heightForWidth(msgReview->width());
        lblGradeNote->setGeometry(msgReview->x(), bottom - height, msgReview->width(), height);
        gridBottom = bottom - height - twips::toPx(60);
    }
    msgReview->resize(msgReview->width(), gridBottom - msgReview->y());
}

void frmGrade::Form_Resize() {
    Modresizeform::ResizeForm(this);
    for (QLabel* l : {lblResultDsip, lblScoreObt, lblMaxScore, lblPassScore, lblExamName1}) l->adjustSize();
    placeNote();
    gstrWinState = windowStateDigit();
}

bool frmGrade::Form_QueryUnload(UnloadMode) {
    gblnCertMode = false;
    forms::unload(forms::byName(QStringLiteral("frmsimultor")));  // the simulation window, by its class name
    forms::unload<frmExam>();
    if (gblnViewSaved)
        forms::showModeless(forms::get<frmResBrief>());
    else
        forms::showModeless(forms::get<frmLogin>());
    return false;
}

void frmGrade::cmdClose_Click() { forms::unload(this); }

// Prints the report as it stands on screen. Cancel in the printer dialog
// prints nothing.
void frmGrade::cmdPrint_Click() {
    printWindowImage(this, PrintCopies::OneJob, [](const PrintOutcome& printed) {
        if (printed.error.isEmpty()) return;
        // The printer's own failure asks for the printer; a print to a file
        // that could not be written says why, and that is all.
        const bool printerFailed = printed.chosen && !printed.fileFailed;
        MsgBox(printerFailed ? printed.error + QStringLiteral(" Please connect the Printer") : printed.error);
    });
}

// Prints the report once per copy chosen, one print job each; a failure
// ends the command without a word (a printing module that cannot be loaded
// is told).
void frmGrade::mnuScreen_Click() {
    printWindowImage(this, PrintCopies::OneJobPerCopy, [](const PrintOutcome& printed) {
        if (!printed.chosen && !printed.error.isEmpty()) MsgBox(printed.error);
    });
}

// Walks the questions graded wrong in the exam window, read-only; this
// report stays open behind it.
void frmGrade::cmdrevincor_Click() {
    gblnGradeReview = true;
    if (gconDb().Scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE Incorrect = 1")).toInt() == 0) {
        MsgBox(QStringLiteral("Incorrect questions are not available"));
        gblnGradeReview = false;
        return;
    }
    frmExam* exam = forms::get<frmExam>();  // loads read-only, seeing gblnGradeReview
    exam->setWindowStateDigit(windowStateDigit());
    exam->rev_incorrectques();
    forms::showModeless(exam);
}

void frmGrade::cmdSave_Click() {
    if (gblnViewSaved)
        reviewSavedQuestions();
    else
        saveResult();
}

void frmGrade::saveResult() {
    SavedResult r;
    r.candidateName = gstrCandName;
    r.userName = gstrUserName;
    r.examName = gstrExamName;
    r.examDate = gvarExamDate;
    r.examTime = gvarExamTime;
    r.score = mintScoreObt;
    r.passScore = mintPassScore;
    r.maxScore = mintMaxScore;
    r.percentage = mintPerObt;
    r.result = mstrResult;
    const results::SaveOutcome out = results::saveResult(r);
    switch (out.status) {
    case results::SaveOutcome::Status::AlreadySaved:
        MsgBox(QStringLiteral("Result Already Saved"), MsgIcon::Information, QStringLiteral("Results"));
        break;
    case results::SaveOutcome::Status::Saved:
        MsgBox(QStringLiteral("Result Saved"), MsgIcon::Information, QStringLiteral("Results"));
        break;
    case results::SaveOutcome::Status::Failed:
        MsgBox(out.error, MsgIcon::Critical, QStringLiteral("Results"));
        break;
    }
}

// The stored result's questions in the exam window, read-only; this report
// waits until that window closes.
void frmGrade::reviewSavedQuestions() {
    frmExam* exam = forms::get<frmExam>();  // loads read-only, seeing gblnViewSaved
    exam->setWindowStateDigit(windowStateDigit());
    exam->cmdEndExam->setText(QStringLiteral("Close"));
    exam->cmdReview->setEnabled(false);
    forms::showModal(exam);
}
