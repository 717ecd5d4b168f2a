// The exam window's controls as designed (places and sizes in twips).

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/frmExam.h"
#include "platform/AppPaths.h"
#include "platform/PictureFile.h"
#include "platform/SimCtl.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "ui/Controls.h"
#include "ui/PictureLabel.h"

namespace {

// Width in twips shared by the upper bar, the question frame, the lower bar and the client area.
// The scroll bar and template widths are derived from it: the scroll bar's left is 12135 - 375 =
// 11760.
constexpr int kFormWidth = 12135;
// Also sets the smallest client height: kLowerBarTop + 840 + 120.
constexpr int kLowerBarHeight = 840;
constexpr int kBottomMargin = 120;
// The question scroll bar starts 120 below the frame's top and is 240 shorter, so it ends 120
// above the frame's foot (4905 - 240 = 4665 long).
constexpr int kQuestionFrameHeight = 4905;
// Point size for the client font and both bookmark boxes; lblTime alone uses a larger size.
constexpr double kTextPoints = 11.25;

// A control that shows the question or an answer (a label, a text box, an
// option button or check box, a tree, a list or a text area) keeps its text
// colours when disabled. Command buttons and containers are left alone (a
// container's colours pass to the buttons in it): buttons still grey out.
void keepAnswerTextWhenDisabled(QWidget* w) {
    // This test must come first. A QPushButton is also a QAbstractButton and would otherwise match
    // the next test and keep its colour when disabled.
    if (qobject_cast<QPushButton*>(w)) return;
    // Option buttons and check boxes pass as QAbstractButton, and trees, lists and text areas as
    // QAbstractScrollArea. A plain QFrame container matches none of these tests.
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
        qobject_cast<QAbstractScrollArea*>(w))
        examlayout::keepTextColourWhenDisabled(w);
}

// Places a captioned command button at twip coordinates; the callers connect its click.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height) {
    return newControl<QPushButton>(parent, name, left, top, width, height, caption);
}

// A bordered panel, used for the two bars and the question frame.
QFrame* frame(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* f = newControl<QFrame>(parent, name, left, top, width, height);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

// The construction order matters. The controls exist before the timer connects to them and before
// the question types install. The colour loop runs last, so it also reaches any widget an install
// added under the client.
frmExam::frmExam() {
    setWindowTitle(QStringLiteral("EXAM"));
    // Set on the client before any control is built, so controls that set no font of their own
    // inherit Book Antiqua.
    client()->setFont(namedFont(QStringLiteral("Book Antiqua"), kTextPoints));
    menus = buildMenuBar(this, MenuWindow::Exam);
    connect(menus.mnuIncFont, &QAction::triggered, this, &frmExam::mnuIncFont_Click);
    connect(menus.mnuDecFont, &QAction::triggered, this, &frmExam::mnuDecFont_Click);

    buildControls();

    // A new QTimer is inactive, so clockRunning() is false until something starts it. The 1000 ms
    // interval gives the one tick a second that tmrExamTime_Timer counts.
    tmrExamTime = new QTimer(this);
    tmrExamTime->setObjectName(QStringLiteral("tmrExamTime"));
    tmrExamTime->setInterval(1000);
    connect(tmrExamTime, &QTimer::timeout, this, &frmExam::tmrExamTime_Timer);

    // A code for which create returns null is skipped, so m_types holds an entry only for each
    // handler actually made, keyed by its code.
    for (const QString& code : questiontypes::codes()) {
        std::unique_ptr<QuestionType> handler = questiontypes::create(code);
        if (!handler) continue;
        handler->install(*this);
        m_types.emplace(code, std::move(handler));
    }
    // What the types show reads in the read-only modes as in an exam; the
    // button bars grey out as usual.
    for (QWidget* w : client()->findChildren<QWidget*>())
        if (!Frame1->isAncestorOf(w) && !Frame2->isAncestorOf(w)) keepAnswerTextWhenDisabled(w);

    // The window never gets smaller than its design: the button bar at its
    // foot with a small margin below it, no empty band.
    setClientSize(kFormWidth, examlayout::kLowerBarTop + kLowerBarHeight + kBottomMargin);
    // Taken after setClientSize, so the designed size becomes the floor the window cannot be
    // shrunk below.
    setMinimumSize(size());
    centreOnScreen();
}

frmExam::~frmExam() = default;

// buildReviewTooltip must run after buildUpperBar, buildQuestionFrame and buildLowerBar. It
// installs event filters on cmdReview, the other bar buttons and all three frames, so these must
// already exist.
void frmExam::buildControls() {
    buildUpperBar();
    buildQuestionFrame();

    QWidget* c = client();
    // A colour legend of green and red swatches with captions; all four start hidden.
    lblgreen = newTextLabel(c, QStringLiteral("lblgreen"), {}, 240, 5880, 255, 255);
    setBackColor(lblgreen, 0xC0FFC0);
    lblcorans = newTextLabel(c, QStringLiteral("lblcorans"), QStringLiteral("Correct Answer"), 600, 5850, 1935, 315);
    lblred = newTextLabel(c, QStringLiteral("lblred"), {}, 2760, 5880, 255, 255);
    setBackColor(lblred, 0xC0C0FF);
    lblincorans =
        newTextLabel(c, QStringLiteral("lblincorans"), QStringLiteral("Incorrect Answer"), 3120, 5850, 1935, 315);
    for (QLabel* l : {lblgreen, lblcorans, lblred, lblincorans}) l->hide();

    // Two note labels side by side on the legend's row, hidden at build time.
    lblnote1 = newTextLabel(c, QStringLiteral("lblnote1"), {}, 5280, 5850, 3255, 315);
    lblnote2 = newTextLabel(c, QStringLiteral("lblnote2"), {}, 8640, 5850, 3255, 315);
    lblnote1->hide();
    lblnote2->hide();

    // The hotspot marker; without its picture the marker's place stays empty.
    Pichsicon = newControl<PictureLabel>(c, QStringLiteral("Pichsicon"), 0, 0, 240, 240);
    // If the file cannot be read, the pixmap is null and the label is left without a picture.
    const QPixmap marker = QPixmap::fromImage(readPicture(appFile(QStringLiteral("Imageicon.jpg"))));
    if (!marker.isNull()) Pichsicon->setPixmap(marker);
    Pichsicon->hide();

    buildLowerBar();
    buildReviewTooltip();

    // The router console of the simlets; their handler places it in its frame.
    UserControlSim1 = createSimCtl(c);
    UserControlSim1->hide();
}

void frmExam::buildUpperBar() {
    Frame2 = frame(client(), QStringLiteral("Frame2"), 0, 0, kFormWidth, 840);
    lblexamname = newTextLabel(Frame2, QStringLiteral("lblexamname"), {}, 240, 45, 6000, 315);
    QFont bold = lblexamname->font();
    bold.setBold(true);
    lblexamname->setFont(bold);
    lblQuestID =
        newTextLabel(Frame2, QStringLiteral("lblQuestID"), QStringLiteral("Question ID :"), 240, 420, 1335, 315);
    lblQId = newTextLabel(Frame2, QStringLiteral("lblQId"), {}, 1620, 420, 975, 315);

    const QString caption = QStringLiteral("Bookmark this Question");
    // Both boxes share one place and size, so whichever one is visible sits in the same spot.
    chkBookMark = newControl<QCheckBox>(Frame2, QStringLiteral("chkBookMark"), 2640, 360, 2820, 330);
    BookMark = newControl<QCheckBox>(Frame2, QStringLiteral("BookMark"), 2640, 360, 2820, 330);
    for (QCheckBox* box : {chkBookMark, BookMark}) {
        box->setText(caption);
        box->setAccessibleName(caption);
        box->setFont(namedFont(QStringLiteral("Book Antiqua"), kTextPoints));
    }
    // toggled fires when code calls setChecked as well as on a click, but only on a real change.
    // This is why setting a box from ShowBookmarkState or SaveBookmarkState writes or removes its
    // row, while setting the state it already has does nothing.
    connect(chkBookMark, &QCheckBox::toggled, this, &frmExam::chkBookMark_Click);
    connect(BookMark, &QCheckBox::toggled, this, &frmExam::BookMark_Click);

    lblslno = newTextLabel(Frame2, QStringLiteral("lblslno"), {}, 5760, 420, 1215, 315);
    // A label that emits clicked, styled below as an underlined link with a hand cursor.
    lblsendfeedback = newControl<ClickLabel>(Frame2, QStringLiteral("lblsendfeedback"), 6900, 420, 1500, 315);
    lblsendfeedback->setText(QStringLiteral("Send feedback"));
    QFont link = lblsendfeedback->font();
    link.setUnderline(true);
    lblsendfeedback->setFont(link);
    setForeColor(lblsendfeedback, 0xFF0000);
    lblsendfeedback->setCursor(Qt::PointingHandCursor);
    lblsendfeedback->setToolTip(QStringLiteral("Click here to send the question feedback"));
    connect(lblsendfeedback, &ClickLabel::clicked, this, &frmExam::lblsendfeedback_Click);

    cmdPauseTim = button(Frame2, QStringLiteral("cmdPauseTim"), QStringLiteral(" P&ause Timer"), 8520, 240, 1575, 420);
    connect(cmdPauseTim, &QPushButton::clicked, this, &frmExam::cmdPauseTim_Click);
    lblTime = newTextLabel(Frame2, QStringLiteral("lblTime"), {}, 10320, 270, 1575, 420);
    // The time label alone gets 14.25 points, larger than the window's 11.25.
    lblTime->setFont(namedFont(QStringLiteral("Book Antiqua"), 14.25));
}

void frmExam::buildQuestionFrame() {
    // Starts hidden at kQuestionBandTop, between the upper and lower bars.
    fraQuestion = frame(client(), QStringLiteral("fraQuestion"), 0, examlayout::kQuestionBandTop, kFormWidth,
                        kQuestionFrameHeight);
    fraQuestion->hide();

    // Width 255 at 375 from the right edge leaves a 120 gap, matching the 120 margin at the top.
    vsbQuestion = newControl<QScrollBar>(fraQuestion, QStringLiteral("vsbQuestion"), kFormWidth - 375, 120, 255,
                                         kQuestionFrameHeight - 240);
    vsbQuestion->setOrientation(Qt::Vertical);
    vsbQuestion->setSingleStep(360);
    vsbQuestion->setPageStep(360);
    // With a range of 0 to 0 the bar has nothing to scroll; line and page steps are both 360.
    vsbQuestion->setRange(0, 0);
    vsbQuestion->hide();
    connect(vsbQuestion, &QScrollBar::valueChanged, this, &frmExam::vsbQuestion_Change);

    // Templates (element 0) of the lists built for each question; never shown.
    auto* quest = newTextLabel(fraQuestion, QStringLiteral("lblQuest"), {}, 240, 240, kFormWidth - 1860, 315);
    quest->setWordWrap(true);
    lblQuest.reset(QStringLiteral("lblQuest"), quest);
    auto* opt = newControl<QRadioButton>(fraQuestion, QStringLiteral("optAnswer"), 480, 840, 255, 300);
    optAnswer.reset(QStringLiteral("optAnswer"), opt);
    auto* chk = newControl<QCheckBox>(fraQuestion, QStringLiteral("chkAnswer"), 480, 840, 255, 300);
    chkAnswer.reset(QStringLiteral("chkAnswer"), chk);
    auto* ans = newControl<ClickLabel>(fraQuestion, QStringLiteral("lblAnswers"), 785, 840, kFormWidth - 2500, 315);
    ans->setTextFormat(Qt::PlainText);
    ans->setWordWrap(true);
    setBackColor(ans, 0x80000005);  // window background
    lblAnswers.reset(QStringLiteral("lblAnswers"), ans);
    for (QWidget* w : std::initializer_list<QWidget*>{quest, opt, chk, ans}) {
        examlayout::keepTextColourWhenDisabled(w);  // the elements copy it
        w->hide();
    }

    // A single wrapped label, hidden at build time, placed below the answer templates.
    lblexplninrev =
        newTextLabel(fraQuestion, QStringLiteral("lblexplninrev(0)"), {}, 480, 2400, kFormWidth - 1860, 315);
    lblexplninrev->setWordWrap(true);
    lblexplninrev->hide();
}

void frmExam::buildLowerBar() {
    // The lower bar sits at kLowerBarTop, 840 high; the window's minimum height ends 120 below it.
    Frame1 = frame(client(), QStringLiteral("Frame1"), 0, examlayout::kLowerBarTop, kFormWidth, kLowerBarHeight);
    // Nine buttons across the bar, each wide enough for its caption with room
    // to either side.
    constexpr int width = 1260, height = 495, top = 180, pitch = 1295;
    int left = 240;
    const auto next = [&](const QString& name, const QString& caption) {
        QPushButton* b = button(Frame1, name, caption, left, top, width, height);
        left += pitch;
        return b;
    };
    cmdPrev = next(QStringLiteral("cmdPrev"), QStringLiteral(" &Previous"));
    cmdnext = next(QStringLiteral("cmdnext"), QStringLiteral("&Next"));
    cmdReview = next(QStringLiteral("cmdReview"), QStringLiteral("Re&view"));
    cmdExhibit = next(QStringLiteral("cmdExhibit"), QStringLiteral(" &Exhibit"));
    cmdExhibit->setToolTip(QStringLiteral("Displays image for a question"));
    cmdFlash = next(QStringLiteral("cmdFlash"), QStringLiteral("&Flash Card"));
    cmdShowAns = next(QStringLiteral("cmdShowAns"), QStringLiteral("S&how Ans"));
    cmdreset = next(QStringLiteral("cmdreset"), QStringLiteral("Rese&t"));
    cmdSimulator = next(QStringLiteral("cmdSimulator"), QStringLiteral(" &Simulator"));
    // Built outside next, so it takes Simulator's slot without advancing left, and End Exam
    // follows straight after Simulator. It gets no click connection here.
    cmdDND = button(Frame1, QStringLiteral("cmdDND"), QStringLiteral("DND"), twips::left(cmdSimulator), top, width,
                    height);
    cmdEndExam = next(QStringLiteral("cmdEndExam"), QStringLiteral("End E&xam"));
    // Their slots were still counted, so while these are hidden their places stay empty rather
    // than closing up.
    cmdExhibit->hide();
    cmdSimulator->hide();
    cmdDND->hide();
    cmdDND->setEnabled(false);
    setShowAnsOn(false);

    connect(cmdPrev, &QPushButton::clicked, this, &frmExam::cmdPrev_Click);
    connect(cmdnext, &QPushButton::clicked, this, &frmExam::cmdnext_Click);
    connect(cmdReview, &QPushButton::clicked, this, &frmExam::cmdReview_Click);
    connect(cmdExhibit, &QPushButton::clicked, this, &frmExam::cmdexhibit_Click);
    connect(cmdFlash, &QPushButton::clicked, this, &frmExam::cmdFlash_Click);
    connect(cmdShowAns, &QPushButton::clicked, this, &frmExam::cmdShowAns_Click);
    connect(cmdreset, &QPushButton::clicked, this, &frmExam::cmdreset_Click);
    connect(cmdSimulator, &QPushButton::clicked, this, &frmExam::cmdSimulator_Click);
    connect(cmdEndExam, &QPushButton::clicked, this, &frmExam::cmdEndExam_Click);
}

void frmExam::buildReviewTooltip() {
    // Its place and size here are only its design. showReviewTooltip resizes it to its text's
    // height and moves it just above Frame1 each time it is shown.
    frarevtooltip = newControl<QFrame>(client(), QStringLiteral("frarevtooltip"), 8760, 5040, 3035, 1935);
    lblrevtooltip = newTextLabel(frarevtooltip, QStringLiteral("lblrevtooltip"),
                                 QStringLiteral("Lists all the questions for this exam and allows to select a specific "
                                                "question. Also allows retaking unanswered, bookmarked, & incorrect "
                                                "questions."),
                                 0, 0, 3035, 1935);
    lblrevtooltip->setWordWrap(true);
    lblrevtooltip->setFrameShape(QFrame::Box);
    lblrevtooltip->setAutoFillBackground(true);
    // Uses the palette's tooltip colours, so the tip looks like a system tooltip.
    lblrevtooltip->setBackgroundRole(QPalette::ToolTipBase);
    lblrevtooltip->setForegroundRole(QPalette::ToolTipText);
    lblrevtooltip->setMargin(4);
    frarevtooltip->hide();

    // An Enter on cmdReview shows the tip. An Enter on any other widget filtered here hides it, so
    // moving the pointer off Review onto these buttons or frames removes the tip.
    cmdReview->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEndExam, cmdExhibit, cmdnext, cmdPrev, cmdShowAns,
                                                      cmdSimulator, Frame1, Frame2, fraQuestion})
        w->installEventFilter(this);
}
