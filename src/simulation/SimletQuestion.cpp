/*
 * Builds and drives the simlet screen: install creates the instruction frame, the simulator frame
 * that takes over the host's router console, and a SubQuestionPanel under both. show reads the
 * question's Simlet_Mqus row, fills and stacks the instruction labels, loads the console with the
 * expected configuration and hands the sub-question rows to the panel, then locks the controls in
 * review mode. The tops recorded by ShowSimletIntro let the vertical bar move the stacked labels,
 * and the horizontal bar moves only the fixed instructions. Font changes and relayouts refit label
 * heights, rejoin the three panels and rearrange the panel. Saving, resetting and showing answers
 * all go to the panel.
 */
#include "simulation/SimletQuestion.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "exam/QuestionHost.h"
#include "platform/Db.h"
#include "platform/SimCtl.h"
#include "platform/Text.h"
#include "simulation/SubQuestionLayout.h"
#include "simulation/SubQuestionText.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

using namespace examlayout;

namespace {

const QString kInstructions = QStringLiteral(
    "This task involves router simulations. The functionality of this simulation may not match the functionality of "
    "the  actual routers, but you will be able to complete all the tasks with available commands. All necessary "
    "commands are available from privileged mode. Issue necessory show commands to see the configuration of the "
    "particular question.\n");

// Creates a named label that wraps plain text and places it in twips, so text from the question
// bank is never read as markup.
QLabel* wrapping(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    twips::place(l, left, top, width, height);
    return l;
}

}  // namespace

void SimletQuestion::install(QuestionHost& exam) {
    m_host = &exam;
    QWidget* c = exam.client();
    framsiminst = new QFrame(c);
    framsiminst->setObjectName(QStringLiteral("framsiminst"));
    twips::place(framsiminst, 0, bandTop(2160), 5055, 2895);
    setBackColor(framsiminst, kWindowColour);
    framsiminst->hide();

    lblsiminstr1 = wrapping(framsiminst, QStringLiteral("lblsiminstr1"), 120, 240, 1815, 375);
    // The title keeps to one line, so that the adjustSize calls later size it to its text instead
    // of wrapping it.
    lblsiminstr1->setWordWrap(false);
    setPlainText(lblsiminstr1, QStringLiteral("Simlet"));
    QFont bold = lblsiminstr1->font();
    bold.setBold(true);
    lblsiminstr1->setFont(bold);
    setBackColor(lblsiminstr1, 0xFFFFFF);
    lblsiminstr = wrapping(framsiminst, QStringLiteral("lblsiminstr(0)"), 120, 840, 1665, 300);
    lblsimletquestion = wrapping(framsiminst, QStringLiteral("lblsimletquestion"), 120, 1320, 1560, 360);
    lblsimexpln = wrapping(framsiminst, QStringLiteral("lblsimexpln"), 120, 1800, 1860, 300);
    // The explanation label appears only in review mode. ShowSimletIntro fills and shows it there.
    lblsimexpln->hide();
    // The instruction bar keeps its design range: it always scrolls.
    VScsiminst = newScrollBar(framsiminst, QStringLiteral("VScsiminst"), Qt::Vertical, 4800, 120, 195, 2775,
                              subquestionlayout::kScrollStep);
    VScsiminst->setRange(0, 32767);
    HScrsimletinst = newScrollBar(framsiminst, QStringLiteral("HScrsimletinst"), Qt::Horizontal, 0, 2640, 4815, 195,
                                  subquestionlayout::kScrollStep);
    // The frame is the context object, so the connection ends when the frame is destroyed and the
    // lambda's `this` is never called after that.
    QObject::connect(VScsiminst, &QScrollBar::valueChanged, framsiminst, [this](int v) { VScsiminst_Change(v); });
    QObject::connect(HScrsimletinst, &QScrollBar::valueChanged, framsiminst,
                     [this](int v) { HScrsimletinst_Change(v); });

    Framsimactx = new QFrame(c);
    Framsimactx->setObjectName(QStringLiteral("Framsimactx"));
    twips::place(Framsimactx, 5040, bandTop(2160), 7095, 2895);
    setBackColor(Framsimactx, kWindowColour);
    Framsimactx->hide();
    // The console belongs to the host and may be absent. Reparenting it into Framsimactx makes it
    // show and hide with the simulator frame.
    if (SimCtl* ctl = console()) {
        ctl->setParent(Framsimactx);
        twips::place(ctl, 120, 240, 6855, 2175);
        ctl->show();
    }
    cmdsimuexhibit = new QPushButton(QStringLiteral("Ex&hibit"), Framsimactx);
    cmdsimuexhibit->setObjectName(QStringLiteral("cmdsimuexhibit"));
    twips::place(cmdsimuexhibit, 5760, 2440, 1215, 375);
    QObject::connect(cmdsimuexhibit, &QPushButton::clicked, Framsimactx, [this] { cmdsimuexhibit_Click(); });

    // The callback passed here always returns an empty string. The panel's frame top is the
    // design's y mapped through bandTop, like the two frames above.
    panel = new SubQuestionPanel(simletPanelDesign(), subQuestionHost(exam, [] { return QString(); }), c,
                                 bandTop(simletPanelDesign().frameRect.y()));
}

// Null until install has stored the host, or whenever the host has no console. Every caller checks
// for null.
SimCtl* SimletQuestion::console() const { return m_host ? m_host->routerConsole() : nullptr; }

// panel->hide also forgets the loaded question, so a save that arrives before the next show writes
// nothing.
void SimletQuestion::resetScreen(QuestionHost& exam) {
    framsiminst->hide();
    Framsimactx->hide();
    HScrsimletinst->hide();
    lblsimexpln->hide();
    panel->hide();
}

// The order matters: disblesimletctl disables the sub-question rows, so LoadSimlet must create
// them first.
void SimletQuestion::show(QuestionHost& exam) {
    LoadSimlet();
    disblesimletctl();
}

// Reads the question by gintCurQId. When several Simlet_Mqus rows share the Qid, the first in
// rowid order is used.
void SimletQuestion::LoadSimlet() {
    const int qid = gintCurQId;
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT QName, Exp_Conf, Noofqus FROM Simlet_Mqus WHERE Qid = ? ORDER BY rowid"), {qid});
    const bool found = !rs.Eof();
    // Without a main row nothing of an earlier simlet stays: a notice in
    // the instruction panel, no console and no sub-questions.
    mstrSimQText = found
        ? rs.Fields(0).toString()
        : QStringLiteral("Question %1 cannot be shown: its task is missing from the question bank.").arg(qid);
    mstrSimExpConf = found ? rs.Fields(1).toString() : QString();
    mintSimNoOfQus = found ? rs.Fields(2).toInt() : 0;
    ShowSimletIntro();
    framsiminst->show();
    framsiminst->raise();
    VScsiminst->show();
    // With no main row, the function returns before the console is loaded and before the simulator
    // frame and the panel are shown.
    if (!found) return;

    if (SimCtl* ctl = console()) ctl->LoadConfigFile(mstrSimExpConf);
    // The usable buttons follow the sub-question rows, their colours the count of the main row.
    const int rows = gconDb().Scalar(QStringLiteral("SELECT count(*) FROM Simlet_SubQus WHERE Qid = ?"), {qid}).toInt();
    panel->load(qid, rows, subquestions::usableCount(mintSimNoOfQus));
    Framsimactx->show();
    Framsimactx->raise();
    // The panels overlap by 15 twips (see joinPanels), so the sub-question frame is raised last
    // and lies on top.
    panel->frame->raise();
}

// Lays out the instruction panel from scratch. Text labels take the frame width less 1000 twips
// and then grow to fit. The labels are stacked, and their tops are recorded in mintTopsSimInst for
// the vertical bar.
void SimletQuestion::ShowSimletIntro() {
    mintTopsSimInst = {};
    const int points = m_host->fontSize();
    const int width = twips::width(framsiminst) - 1000;
    setPlainText(lblsiminstr, kInstructions);
    setPlainText(lblsimletquestion, bankLines(mstrSimQText));
    setPoints(lblsiminstr1, points);
    lblsiminstr1->adjustSize();
    for (QLabel* l : {lblsiminstr, lblsimletquestion}) {
        setPoints(l, points);
        twips::resize(l, width, twips::height(l));
        fitHeight(l);
    }
    const bool review = m_host->inReviewMode();
    if (review) {
        setPlainText(lblsimexpln, bankLines(GetSimletExplanation()));
        setPoints(lblsimexpln, points);
        twips::resize(lblsimexpln, width, twips::height(lblsimexpln));
        fitHeight(lblsimexpln);
        lblsimexpln->show();
    }
    stackInstructions();
    mintTopsSimInst.push_back(twips::top(lblsiminstr1));
    mintTopsSimInst.push_back(twips::top(lblsimletquestion));
    if (review) mintTopsSimInst.push_back(twips::top(lblsimexpln));
    // The horizontal bar appears only when the instructions reach past the frame's right edge. For
    // example, a right edge of 6000 gives a maximum of 6000 − 360 − 1 = 5639. This method only
    // shows the bar; ArrangeSimlet and resetScreen hide it.
    const int right = twips::left(lblsiminstr) + twips::width(lblsiminstr);
    if (right > twips::width(framsiminst)) {
        HScrsimletinst->setMaximum(right - subquestionlayout::kScrollStep - 1);
        HScrsimletinst->show();
    }
}

// Stacks the labels 100 twips apart, starting from the title's current top. For example, a title
// bottom of 615 puts the instructions at 715. The explanation joins the stack only in review mode.
void SimletQuestion::stackInstructions() {
    twips::move(lblsiminstr, twips::left(lblsiminstr), bottom(lblsiminstr1) + 100);
    twips::move(lblsimletquestion, twips::left(lblsimletquestion), bottom(lblsiminstr) + 100);
    if (m_host->inReviewMode()) twips::move(lblsimexpln, twips::left(lblsimexpln), bottom(lblsimletquestion) + 100);
}

QString SimletQuestion::GetSimletExplanation() const { return reviewExplanation(gintCurQId); }

// Only sizes change here. The labels keep their positions until fontChanged calls ArrangeSimlet,
// which restacks them.
void SimletQuestion::SetSimletFont() {
    const int points = m_host->fontSize();
    for (QLabel* l : {lblsiminstr1, lblsiminstr, lblsimletquestion, lblsimexpln}) setPoints(l, points);
    lblsiminstr1->adjustSize();
    for (QLabel* l : {lblsiminstr, lblsimletquestion, lblsimexpln}) fitHeight(l);
    panel->setFont();
}

void SimletQuestion::fontChanged(QuestionHost& exam, int step) {
    SetSimletFont();
    ArrangeSimlet();
}

void SimletQuestion::joinPanels() {
    // The panels meet at their common edges, the later one lying one pixel
    // (15 twips) over the earlier. The window's proportional resize scales
    // each edge on its own, which can widen that overlap: the simulator panel
    // starts again where the instruction panel ends, the sub-question panel
    // where the two above it end, each keeping its far edge.
    constexpr int kOverlap = 15;
    const int actxLeft = twips::left(framsiminst) + twips::width(framsiminst) - kOverlap;
    const int actxRight = twips::left(Framsimactx) + twips::width(Framsimactx);
    twips::place(Framsimactx, actxLeft, twips::top(Framsimactx), actxRight - actxLeft, twips::height(Framsimactx));
    QFrame* lower = panel->frame;
    // The lower panel starts 15 twips above whichever upper panel ends lower. Its bottom stays
    // where it was, because the height takes up the difference.
    const int lowerTop = qMax(bottom(framsiminst), bottom(Framsimactx)) - kOverlap;
    const int lowerBottom = bottom(lower);
    twips::place(lower, twips::left(lower), lowerTop, twips::width(lower), lowerBottom - lowerTop);
}

// Nothing is laid out while the window is minimized. Both bars go back to 0 first, so the labels
// are placed from their unscrolled positions.
void SimletQuestion::ArrangeSimlet() {
    if (m_host->isMinimized()) return;
    joinPanels();
    VScsiminst->setValue(0);
    panel->resetScroll();
    HScrsimletinst->setValue(0);
    const int width = twips::width(framsiminst) - 1000;
    lblsiminstr1->adjustSize();
    // The title returns to its design left of 120 twips. Only its width was refitted.
    twips::move(lblsiminstr1, 120, twips::top(lblsiminstr1));
    for (QLabel* l : {lblsiminstr, lblsimletquestion}) {
        twips::place(l, 120, twips::top(l), width, twips::height(l));
        fitHeight(l);
    }
    if (m_host->inReviewMode()) {
        twips::place(lblsimexpln, 120, twips::top(lblsimexpln), width, twips::height(lblsimexpln));
        fitHeight(lblsimexpln);
    }
    stackInstructions();
    const int right = twips::left(lblsiminstr) + twips::width(lblsiminstr);
    if (right > twips::width(framsiminst)) {
        HScrsimletinst->setMaximum(right - subquestionlayout::kScrollStep - 1);
        HScrsimletinst->show();
    } else {
        HScrsimletinst->setValue(0);
        HScrsimletinst->hide();
    }
    panel->arrange();
}

// Moves the title up by the bar value from its recorded top, and the other labels follow through
// stackInstructions. For example, a top of 240 and a value of 360 give −120. Before the first
// ShowSimletIntro the list is empty and nothing moves.
void SimletQuestion::VScsiminst_Change(int value) {
    if (mintTopsSimInst.isEmpty()) return;
    twips::move(lblsiminstr1, twips::left(lblsiminstr1), mintTopsSimInst.first() - value);
    stackInstructions();
}

// Shifts only the fixed instructions sideways. A value of 500 puts their left edge at −500; the
// title and the question stay where they are.
void SimletQuestion::HScrsimletinst_Change(int value) { twips::move(lblsiminstr, -value, twips::top(lblsiminstr)); }

// Closes only the console's direct children that are top-level windows. The console itself stays
// in place.
void SimletQuestion::closeConsoleWindows() {
    SimCtl* ctl = console();
    if (!ctl) return;
    for (QWidget* w : ctl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow()) w->close();
}

// The panel's clear disables and greys the number buttons and forgets the question. The console
// then goes back to its empty state.
void SimletQuestion::clearsimletctl() {
    panel->clear();
    if (SimCtl* ctl = console()) ctl->ResetConsole();
    closeConsoleWindows();
}

// Acts only in review mode. Outside it, this function enables nothing.
void SimletQuestion::disblesimletctl() {
    if (!m_host->inReviewMode()) return;
    Framsimactx->setEnabled(false);
    cmdsimuexhibit->setEnabled(false);
    panel->disableForReview();
}

void SimletQuestion::cmdsimuexhibit_Click() {
    if (SimCtl* ctl = console()) ctl->ShowExhibit();
}

// The vertical bars always return to the top. The horizontal bar returns only for a Step reset.
void SimletQuestion::resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) {
    VScsiminst->setValue(0);
    panel->resetScroll();
    // Opening the question list leaves the instruction text scrolled sideways.
    if (why == ViewReset::Step) HScrsimletinst->setValue(0);
}
