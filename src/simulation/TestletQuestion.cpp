/*
 * Shows a testlet on the exam window: install builds the scenario frame with its introduction,
 * scenario text, picture and two scroll bars, and a SubQuestionPanel on the client below it. show
 * loads the scenario's main row from Testlet_ScmQus, then the panel, and in the read-only modes
 * disables both. ShowTestletIntro stacks the three scenario controls top to bottom and records the
 * introduction's top in mintTopsScenario, which the vertical bar scrolls from; ArrangeTestlet
 * redoes that stacking after a font or size change. Save, reset and Show Ans calls go straight to
 * the panel, which keeps the stored choices and scores.
 */
#include "simulation/TestletQuestion.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/PictureFile.h"
#include "platform/Text.h"
#include "simulation/SubQuestionLayout.h"
#include "simulation/SubQuestionText.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

using namespace examlayout;

namespace {

}  // namespace

// m_host must be set here before anything else runs, since the intro, font, arrange and disable
// procedures all read it.
void TestletQuestion::install(QuestionHost& exam) {
    m_host = &exam;
    QWidget* c = exam.client();
    frascnario = new QFrame(c);
    frascnario->setObjectName(QStringLiteral("frascnario"));
    twips::place(frascnario, 0, bandTop(2160), 12135, 2780);
    setBackColor(frascnario, kWindowColour);
    frascnario->hide();

    lblscqu = new QLabel(frascnario);
    lblscqu->setObjectName(QStringLiteral("lblscqu(0)"));
    twips::place(lblscqu, 120, 240, 840, 570);
    lblscqu->setWordWrap(true);
    QFont italic = lblscqu->font();
    italic.setItalic(true);
    lblscqu->setFont(italic);
    lblscqu1 = new QLabel(frascnario);
    lblscqu1->setObjectName(QStringLiteral("lblscqu1(0)"));
    twips::place(lblscqu1, 120, 960, 915, 600);
    lblscqu1->setWordWrap(true);
    setBackColor(lblscqu1, 0xFFFFFF);
    picscqus = new QLabel(frascnario);
    picscqus->setObjectName(QStringLiteral("picscqus"));
    twips::place(picscqus, 720, 840, 4695, 1095);
    picscqus->hide();

    // Both bars step by kScrollStep; SetScenarioScrollBars and ArrangeTestlet show each one only
    // when the scenario overflows the frame in its direction.
    VScTestletQus = newScrollBar(frascnario, QStringLiteral("VScTestletQus"), Qt::Vertical, 11880, 0, 255, 2775,
                                 subquestionlayout::kScrollStep);
    HScTestletQus = newScrollBar(frascnario, QStringLiteral("HScTestletQus"), Qt::Horizontal, 0, 2520, 11895, 255,
                                 subquestionlayout::kScrollStep);
    QObject::connect(VScTestletQus, &QScrollBar::valueChanged, frascnario, [this](int v) { VScTestletQus_Change(v); });
    QObject::connect(HScTestletQus, &QScrollBar::valueChanged, frascnario, [this](int v) { HScTestletQus_Change(v); });

    // The panel sits on the client, not inside frascnario, its top mapped through bandTop from the
    // design's y; the explanation callback reads gintCurQId each time it is called.
    panel =
        new SubQuestionPanel(testletPanelDesign(), subQuestionHost(exam, [this] { return GetTestletExplanation(); }), c,
                             bandTop(testletPanelDesign().frameRect.y()));
}

void TestletQuestion::resetScreen(QuestionHost& exam) {
    frascnario->hide();
    VScTestletQus->hide();
    HScTestletQus->hide();
    panel->hide();
}

void TestletQuestion::show(QuestionHost& exam) {
    LoadTestlet();
    disbletestletctl();
}

void TestletQuestion::LoadTestlet() {
    frascnario->show();
    frascnario->raise();
    // Without a main row the panel is not loaded, so the notice in the scenario frame is all that
    // is shown.
    if (!ShowTestletIntro()) return;  // nothing more to show without a main row
    // The sub-question count is passed twice: as the number of usable buttons and as the count the
    // buttons are coloured by.
    panel->load(gintCurQId, mintTlNoOfQus, mintTlNoOfQus);
}

bool TestletQuestion::ShowTestletIntro() {
    // Emptied first, so a scroll before the new top is recorded moves nothing
    // (VScTestletQus_Change returns on an empty list).
    mintTopsScenario = {};
    const int qid = gintCurQId;
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT * FROM Testlet_ScmQus WHERE Qid = ? ORDER BY rowid"), {qid});
    const bool found = !rs.Eof();
    const int frameWidth = twips::width(frascnario);
    const int points = m_host->fontSize();
    QString intro;
    QString picture;
    if (found) {
        // By position: the scenario column has no fixed name.
        mintTlNoOfQus = subquestions::usableCount(rs.Fields(subquestions::kMainCount).toInt());
        picture = rs.Fields(subquestions::kMainPicture).toString();
        setPlainText(lblscqu1, bankLines(rs.Fields(subquestions::kMainText).toString()));
        intro = QStringLiteral("This kind of task involves a scenario based testlet. It consists of the description of "
                               "the scenario and questions based on the scenario. It contains %1 questions that relate "
                               "to the scenario below\n")
                    .arg(mintTlNoOfQus);
        if (m_host->inReviewMode())
            intro += QStringLiteral("Explanation for this question is given below the answer options\n");
    } else {
        // Nothing of an earlier testlet stays on screen.
        mintTlNoOfQus = 0;
        setPlainText(lblscqu1, QString());
        intro = QStringLiteral("Question %1 cannot be shown: its scenario is missing from the question bank.").arg(qid);
    }
    setPlainText(lblscqu, intro);
    setPoints(lblscqu, points);
    // The width is the frame's less 1000 twips (12135 gives 11135); fitHeight then sets the height
    // the wrapped text needs at that width.
    twips::resize(lblscqu, frameWidth - 1000, twips::height(lblscqu));
    fitHeight(lblscqu);
    // Only the introduction's top is kept: the scenario text and picture are always placed from
    // the control above them, so this one value restores all three on a scroll.
    mintTopsScenario.push_back(twips::top(lblscqu));
    setPoints(lblscqu1, points);
    // The scenario text starts at the introduction's bottom, with the same width.
    twips::place(lblscqu1, twips::left(lblscqu1), bottom(lblscqu), frameWidth - 1000, twips::height(lblscqu1));
    fitHeight(lblscqu1);
    lblscqu1->setVisible(found);

    // A testlet without a picture, or whose picture cannot be read, shows an
    // empty picture box that takes no room.
    QPixmap pixmap;
    if (found && !bankValueAbsent(picture)) {
        pixmap = QPixmap::fromImage(readPicture(appFile(picture)));
    }
    picscqus->setPixmap(pixmap);
    // The pixel size is converted to twips; a null pixmap gives a 0 by 0 box.
    twips::resize(picscqus, twips::fromPx(pixmap.width()), twips::fromPx(pixmap.height()));
    picscqus->setVisible(!pixmap.isNull());
    // The picture stands 150 twips below the scenario text.
    twips::move(picscqus, twips::left(picscqus), bottom(lblscqu1) + 150);
    SetScenarioScrollBars();
    return found;
}

void TestletQuestion::SetScenarioScrollBars() {
    const int frameHeight = twips::height(frascnario), frameWidth = twips::width(frascnario);
    // Here the vertical maximum is the overflow: a picture bottom of 3500 in a 2780-twip frame
    // gives 720. This procedure only shows bars; ArrangeTestlet and resetScreen hide them.
    if (bottom(picscqus) > frameHeight) {
        VScTestletQus->setMaximum(bottom(picscqus) - frameHeight);
        VScTestletQus->show();
    }
    if (twips::width(picscqus) > frameWidth) {
        // The horizontal maximum is the picture's right edge, not the amount it overflows.
        HScTestletQus->setMaximum(twips::left(picscqus) + twips::width(picscqus));
        HScTestletQus->show();
    }
}

QString TestletQuestion::GetTestletExplanation() const { return reviewExplanation(gintCurQId); }

void TestletQuestion::SetTestletFont() {
    setPoints(lblscqu, m_host->fontSize());
    setPoints(lblscqu1, m_host->fontSize());
    fitHeight(lblscqu);
    fitHeight(lblscqu1);
    panel->setFont();
}

void TestletQuestion::fontChanged(QuestionHost& exam, int step) {
    SetTestletFont();
    ArrangeTestlet();
}

void TestletQuestion::ArrangeTestlet() {
    if (m_host->isMinimized()) return;
    // Both scrolls go back to 0 first, so the change handlers return the controls to their
    // unscrolled tops before they are measured again.
    panel->resetScroll();
    VScTestletQus->setValue(0);
    const int frameWidth = twips::width(frascnario), frameHeight = twips::height(frascnario);
    // The introduction goes back to its design top of 240 twips; the scenario text and picture
    // follow it as in ShowTestletIntro.
    twips::place(lblscqu, twips::left(lblscqu), 240, frameWidth - 1000, twips::height(lblscqu));
    fitHeight(lblscqu);
    twips::place(lblscqu1, twips::left(lblscqu1), bottom(lblscqu), frameWidth - 1000, twips::height(lblscqu1));
    fitHeight(lblscqu1);
    // The picture box sizes itself to its picture again (none: no room).
    const QPixmap pixmap = picscqus->pixmap();
    twips::place(picscqus, twips::left(picscqus), bottom(lblscqu1) + 150, twips::fromPx(pixmap.width()),
                 twips::fromPx(pixmap.height()));
    if (bottom(picscqus) > frameHeight) {
        // Here the maximum is the picture's bottom itself, e.g. 3500 rather than the 720 of
        // overflow.
        VScTestletQus->setMaximum(bottom(picscqus));
        VScTestletQus->show();
    } else {
        VScTestletQus->setValue(0);
        VScTestletQus->hide();
    }
    if (twips::width(picscqus) > frameWidth) {
        HScTestletQus->setMaximum(twips::left(picscqus) + twips::width(picscqus));
        HScTestletQus->show();
    } else {
        HScTestletQus->setValue(0);
        HScTestletQus->hide();
    }
    // The panel is rearranged last, after the scenario frame is settled.
    panel->arrange();
}

void TestletQuestion::VScTestletQus_Change(int value) {
    // Nothing to scroll before ShowTestletIntro has recorded a top.
    if (mintTopsScenario.isEmpty()) return;
    // The introduction moves up by the value (top 240, value 360 puts it at -120), and the two
    // controls below follow it in order.
    twips::move(lblscqu, twips::left(lblscqu), mintTopsScenario.first() - value);
    twips::move(lblscqu1, twips::left(lblscqu1), bottom(lblscqu));
    twips::move(picscqus, twips::left(picscqus), bottom(lblscqu1) + 150);
}

// Only the picture scrolls sideways: its left becomes -value, so 360 puts it at -360.
void TestletQuestion::HScTestletQus_Change(int value) { twips::move(picscqus, -value, twips::top(picscqus)); }

void TestletQuestion::cleartestletctl() {
    panel->clear();
    picscqus->hide();
}

// Outside the read-only modes nothing is disabled.
void TestletQuestion::disbletestletctl() {
    if (!m_host->inReviewMode()) return;
    lblscqu->setEnabled(false);
    lblscqu1->setEnabled(false);
    panel->disableForReview();
}

void TestletQuestion::resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) {
    // Setting each bar to 0 moves its controls back through the change handlers.
    VScTestletQus->setValue(0);
    HScTestletQus->setValue(0);
    panel->resetScroll();
}
