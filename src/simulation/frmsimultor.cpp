/*
 * A dialog for router-simulation questions: a question frame, an instruction frame and a frame
 * with the simulator control and its Exhibit button, with Show Answer, Reset, Save and Close and
 * Cancel along the bottom. Form_Load fills it in order: the question id, the bars reset, the
 * question's configuration and recorded session loaded into the simulator, the instructions, then
 * the review modes and the Explanation button. Scrolling moves the labels from the tops saved in
 * mintTopsQus and mintTopsInstr, so those are recorded before any bar can move. Save and Close
 * stores the console's session through simanswers, then closes by the Cancel path.
 */
#include "simulation/frmsimultor.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/SimCtl.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "simulation/SimResultFile.h"
#include "simulation/SimRules.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "ui/ResizeForm.h"

namespace {

constexpr std::uint32_t kWindowBackground = 0x80000005;
// The step given to all three bars; placeInstructionBars also subtracts it from the horizontal
// bar's maximum.
constexpr int kScrollChange = 360;

// The instruction text: what the console is and where the task stands.
const char* const kInstructions[] = {
    "This task involves router simulations. The functionality of this simulation may not match the "
    "functionality of the ",
    " actual routers, but you will be able to complete all the tasks with available commands. All necessary "
    "commands are available from privileged mode.",
    " Click the configuration button to open the configuration of the particular question. At the top of the "
    "window is the problem statement. The problem statement gives you task to perform ",
    "  and information you need to solve the problem. A vertical scrolbar is to the right of the problem "
    "statement window. The problem statement window visble at all times.",
};

// The top bar's sizes and lefts, in twips, as AnswerWindow lays them out.
const AnswerWindow::TopBar kTopBar = {.questIdSize = {1290, 300},
                                      .qidSize = {2235, 300},
                                      .timeLeft = 8880,
                                      .timeSize = {495, 300},
                                      .flashCardName = QStringLiteral("cmdflash"),
                                      .flashCardLeft = 10560,
                                      .flashCardWidth = 1575};

// A control in the window's caption font.
}  // namespace

frmsimultor::frmsimultor() : AnswerWindow(kTopBar) {
    QWidget* c = client();
    cmdflash = flashCardButton();
    // Hidden until ShowFlashIfExpln finds an explanation for the question.
    cmdflash->hide();

    frasimuqus = newFilledFrame(c, QStringLiteral("frasimuqus"), kWindowBackground, 0, 840, 12135, 2295);
    lblsimuqus = captionLabel(frasimuqus, QStringLiteral("lblsimuqus(0)"), QStringLiteral("Simulator question"), 120,
                              240, 1035, 600);
    lblsimuqus->setWordWrap(true);
    lblsimuqus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    vscsimuqus = newScrollBar(frasimuqus, QStringLiteral("vscsimuqus"), Qt::Vertical, 11880, 120, 230, 2175,
                              kScrollChange);

    Frasimuinstr = newFilledFrame(c, QStringLiteral("Frasimuinstr"), kWindowBackground, 0, 3240, 4455, 3255);
    lblsimuinstr1 = captionLabel(Frasimuinstr, QStringLiteral("lblsimuinstr1"), QStringLiteral("Router Simulation"),
                                 120, 240, 2025, 315);
    lblsimuinstr1->setFont(namedFont(QStringLiteral("Book Antiqua"), 12, true));
    lblsimuinstr2 = captionLabel(Frasimuinstr, QStringLiteral("lblsimuinstr2(0)"),
                                 QStringLiteral("Simulator instruction"), 120, 720, 1080, 600);
    lblsimuinstr2->setWordWrap(true);
    lblsimuinstr2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    vscsimuinstr = newScrollBar(Frasimuinstr, QStringLiteral("vscsimuinstr"), Qt::Vertical, 4240, 110, 185, 3135,
                                kScrollChange);
    hscsimuinstr = newScrollBar(Frasimuinstr, QStringLiteral("hscsimuinstr"), Qt::Horizontal, 0, 3050, 4215, 200,
                                kScrollChange);

    frasimuactx = newFilledFrame(c, QStringLiteral("frasimuactx"), kWindowBackground, 4560, 3240, 7575, 3135);
    UserControlSim1 = createSimCtl(frasimuactx);
    twips::place(UserControlSim1, 120, 240, 7335, 2295);
    cmdsimuexhibit =
        captionButton(frasimuactx, QStringLiteral("cmdsimuexhibit"), QStringLiteral("E&xhibit"), 6240, 2640, 1215);

    addShowAnswerButton(c, 5880, 6600, 1695);
    addResetButton(c, 7680, 6600, 1215);
    cmdsaveclose =
        captionButton(c, QStringLiteral("cmdsaveclose"), QStringLiteral("&Save and Close"), 9000, 6600, 1815);
    addCancelButton(c, 10920, 6600, 1095);

    connect(cmdsimuexhibit, &QPushButton::clicked, this, &frmsimultor::cmdsimuexhibit_Click);
    connect(cmdflash, &QPushButton::clicked, this, &frmsimultor::cmdflash_Click);
    connect(cmdsaveclose, &QPushButton::clicked, this, &frmsimultor::cmdsaveclose_Click);
    connect(vscsimuqus, &QScrollBar::valueChanged, this, &frmsimultor::vscsimuqus_Change);
    connect(vscsimuinstr, &QScrollBar::valueChanged, this, &frmsimultor::vscsimuinstr_Change);
    connect(hscsimuinstr, &QScrollBar::valueChanged, this, &frmsimultor::hscsimuinstr_Change);

    // A dialog with a title and close button only, of a fixed client size, centred.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(12135, 7290);
    centreOnScreen();
}

void frmsimultor::Form_Load() {
    // m_loaded lets Form_Resize ignore any resize that comes before the load.
    m_loaded = true;
    // Cleared so that no file name or session of an earlier question is kept when this one has
    // none.
    mstrResFile.clear();
    mstrSavedSession.clear();
    if (gstrWinState.toInt() == 2) Modresizeform::ResizeForm(this);
    showQuestionId();
    ResetScrollBars();
    LoadSimConfig();
    ShowInstructions();
    // The bar reaches down to the bottom of the instructions.
    vscsimuinstr->setMaximum(twips::top(lblsimuinstr2) + twips::height(lblsimuinstr2));
    if (gblnViewSaved) {
        SetReviewMode();
        ShowAnsIfIncorrect();
    }
    // Grade review shows the saved session followed by the expected commands, through ShSimuAns.
    if (gblnGradeReview) {
        SetReviewMode();
        ShSimuAns();
    }
    ShowFlashIfExpln();
    // Comes after ShowFlashIfExpln so that the certification mode hides the Explanation button
    // even when an explanation exists.
    if (gblnCertMode) {
        cmdShowAns->setEnabled(false);
        cmdflash->hide();
    }
}

// The piece after the first dot: "r1.exp" gives "exp", and a name without a dot gives an empty
// string.
QString frmsimultor::GetFileExt(const QString& fileName) {
    const QStringList pieces = fileName.split(QLatin1Char('.'));
    return pieces.size() > 1 ? pieces.at(1) : QString();
}

void frmsimultor::ResetScrollBars() {
    for (QScrollBar* b : {vscsimuqus, hscsimuinstr, vscsimuinstr}) {
        b->setValue(0);
        b->hide();
    }
}

void frmsimultor::wrapLabel(QLabel* l, int widthTwips) {
    const int width = twips::toPx(widthTwips);
    // heightForWidth gives the wrapped height at that width; the floor of 1 keeps a size when it
    // returns -1 or 0.
    l->resize(width, std::max(l->heightForWidth(width), 1));
}

void frmsimultor::LoadSimConfig() {
    // Without a configuration row the question label is left as built and the simulator is only
    // initialised.
    const std::optional<simanswers::ConfRow> row = simanswers::confRow(gintCurQId);
    QString ext;
    if (row) {
        if (!row->expConf.isEmpty()) {
            mstrExpConf = row->expConf;
            ext = GetFileExt(mstrExpConf);
        }
        mstrResFile = row->recordedName;
        setPlainText(lblsimuqus, row->question);
    }
    UserControlSim1->AppPath(appPath());
    UserControlSim1->InitSim();
    // Only the extensions "exp" and "con" load a file; any other leaves the simulator just
    // initialised.
    if (ext == QLatin1String("exp"))
        UserControlSim1->LoadExhibitFile(mstrExpConf);
    else if (ext == QLatin1String("con"))
        UserControlSim1->LoadConfigFile(mstrExpConf);
    // The saved-result view shows no session: the one recorded now may
    // belong to a later exam than the result viewed.
    if (!mstrResFile.isEmpty() && !gblnViewSaved) disptextfilecontent(mstrResFile);
    wrapLabel(lblsimuqus, twips::width(frasimuqus) - 1000);
    // Recorded after wrapping and before any scroll, as the base vscsimuqus_Change subtracts from.
    mintTopsQus = twips::top(lblsimuqus);
    placeQuestionBar();
}

void frmsimultor::placeQuestionBar() {
    const int bottom = twips::top(lblsimuqus) + twips::height(lblsimuqus);
    if (bottom > twips::height(frasimuqus)) {
        // The maximum is the label's bottom: top 240 and height 3000 in a 2295-twip frame give
        // 3240.
        vscsimuqus->setMaximum(bottom);
        vscsimuqus->show();
    } else {
        vscsimuqus->setValue(0);
        vscsimuqus->hide();
    }
}

void frmsimultor::ShowInstructions() {
    QString text;
    for (const char* piece : kInstructions) text += QLatin1String(piece);
    setPlainText(lblsimuinstr2, text);
    wrapLabel(lblsimuinstr2, twips::width(Frasimuinstr) - 600);
    // The heading's top is kept; the instruction text follows the heading on a vertical scroll.
    mintTopsInstr = twips::top(lblsimuinstr1);
    placeInstructionBars(true);
}

// At load the bars are only shown when needed; on a resize they are also reset and hidden when the
// text fits.
void frmsimultor::placeInstructionBars(bool fromLoad) {
    const int frameHeight = twips::height(Frasimuinstr);
    const int bottom = twips::top(lblsimuinstr2) + twips::height(lblsimuinstr2);
    if (bottom > frameHeight) {
        vscsimuinstr->setMaximum(bottom - frameHeight);
        vscsimuinstr->show();
    } else if (!fromLoad) {
        vscsimuinstr->setValue(0);
        vscsimuinstr->hide();
    }
    const int right = twips::left(lblsimuinstr2) + twips::width(lblsimuinstr2);
    if (right > twips::width(Frasimuinstr)) {
        // A right edge of 5000 twips gives a maximum of 5000 - 360 - 1 = 4639.
        hscsimuinstr->setMaximum(right - kScrollChange - 1);
        hscsimuinstr->show();
    } else if (!fromLoad) {
        hscsimuinstr->setValue(0);
        hscsimuinstr->hide();
    }
}

void frmsimultor::SetReviewMode() {
    // Review leaves only the Explanation button and Cancel usable; the timer label is hidden.
    for (QPushButton* b : {cmdsimuexhibit, cmdShowAns, cmdreset, cmdsaveclose}) b->setEnabled(false);
    lbltime->hide();
    cmdflash->setText(QStringLiteral("Explanation"));
}

void frmsimultor::ShowFlashIfExpln() {
    const QVariant expln =
        gconDb().Scalar(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {gintCurQId});
    // The button is shown only for a value that is not null, not empty and not "NA".
    if (!expln.isNull() && !expln.toString().isEmpty() && expln.toString() != QLatin1String("NA")) cmdflash->show();
}

void frmsimultor::disptextfilecontent(const QString& name) {
    const simresults::ReadOutcome read = simresults::readLines(name);
    // On a read failure the console keeps its initial content and the error from readLines is
    // shown in the message.
    if (!read.lines) {
        // The console starts empty; the commands the session typed stay
        // marked as graded, and nothing is written.
        MsgBox(QStringLiteral("The recorded session of this question (%1) cannot be shown: %2. The commands it "
                              "typed stay marked as they were graded.")
                   .arg(QStringLiteral("Simures\\") + name + QStringLiteral(".txt"), read.error),
               MsgIcon::Exclamation);
        return;
    }
    const QString text = simresults::sessionFromLines(*read.lines);
    // Kept only in the read-only modes, where ShSimuAns puts it before the expected commands.
    mstrSavedSession = (gblnViewSaved || gblnGradeReview) ? text : QString();
    UserControlSim1->LoadSessionText(text);
}

void frmsimultor::ShSimuAns() {
    const bool readOnly = gblnViewSaved || gblnGradeReview;
    QString text = simcommands::answerText(simanswers::expectedCommands(gintCurQId), readOnly);
    // The console shows the saved session, a CRLF line break, then the expected commands.
    if (readOnly) text = mstrSavedSession + QStringLiteral("\r\n") + text;
    UserControlSim1->ShowAnswerText(text);
}

void frmsimultor::ShowAnsIfIncorrect() {
    // The result viewed is known by its typed flags alone: every expected
    // command is listed with whether it was typed.
    const QVector<bool> typed = simanswers::typedFlags(gintCurQId);
    UserControlSim1->ShowAnswerText(
        simcommands::answerText(simanswers::expectedCommands(gintCurQId), true, &typed));
}

void frmsimultor::cmdsimuexhibit_Click() { UserControlSim1->ShowExhibit(); }

void frmsimultor::cmdflash_Click() { showExplanation(); }

void frmsimultor::cmdShowAns_Click() {
    // A toggle: turning Show Ans off resets the console, turning it on shows the expected
    // commands.
    if (showAnswerOn()) {
        setShowAnsOn(false);
        UserControlSim1->ResetConsole();
    } else {
        setShowAnsOn(true);
        ShSimuAns();
    }
}

void frmsimultor::cmdreset_Click() {
    // Show Ans goes off before the question, whatever the answer.
    if (showAnswerOn()) setShowAnsOn(false);
    // The message box runs its own event loop; the QPointer and closing() check stop the reset
    // when the window went away or began closing meanwhile.
    const QPointer<frmsimultor> self(this);
    const MsgResult answer =
        MsgBox(QStringLiteral("Do you want to reset the answers"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Reset"));
    if (!self || closing() || answer != MsgResult::Yes) return;
    UserControlSim1->ResetConsole();
    simanswers::resetAnswers(gintCurQId);
}

void frmsimultor::cmdsaveclose_Click() {
    const simanswers::SaveOutcome saved =
        simanswers::saveSession(gintCurQId, UserControlSim1->GetSessionText(), simresults::nameDraw());
    // Only NotWritten keeps the window open with the session in the console; any other result
    // closes it.
    if (saved.result == simanswers::SaveResult::NotWritten) {
        MsgBox(saved.error + QStringLiteral("\n\nNothing was recorded; your session is still in the console."),
               MsgIcon::Exclamation);
        return;
    }
    cmdcancel_Click();
}

void frmsimultor::Form_Resize() {
    if (isMinimized() || !m_loaded) return;
    Modresizeform::ResizeForm(this);
    // Setting the bars to 0 first moves the labels back to their stored tops, so the new wrap and
    // bars are measured unscrolled.
    for (QScrollBar* b : {vscsimuqus, vscsimuinstr, hscsimuinstr}) b->setValue(0);
    fitTopBarLabels();
    wrapLabel(lblsimuinstr2, twips::width(Frasimuinstr) - 600);
    wrapLabel(lblsimuqus, twips::width(frasimuqus) - 1000);
    sizeToText(lblsimuinstr1);
    placeQuestionBar();
    placeInstructionBars(false);
}

void frmsimultor::vscsimuqus_Change() {
    // The question moves up by the value: top 240 and value 720 put it at -480.
    twips::move(lblsimuqus, twips::left(lblsimuqus), mintTopsQus - vscsimuqus->value());
}

void frmsimultor::vscsimuinstr_Change() {
    twips::move(lblsimuinstr1, twips::left(lblsimuinstr1), mintTopsInstr - vscsimuinstr->value());
    // The instruction text stays 50 twips below the heading at any scroll.
    twips::move(lblsimuinstr2, twips::left(lblsimuinstr2),
                twips::top(lblsimuinstr1) + twips::height(lblsimuinstr1) + 50);
}

void frmsimultor::hscsimuinstr_Change() {
    // Only the instruction text scrolls sideways; its left becomes -value.
    twips::move(lblsimuinstr2, -hscsimuinstr->value(), twips::top(lblsimuinstr2));
}
