/*
 * Shows a fill-in text question by splitting its QName text into label lines, with a text box at
 * each blank. It fills the boxes from the stored rows and writes them back when the question is
 * left. install builds the frame, the first line label, the first box, the scroll bar and the note
 * guard once. show runs ShowFillType1QuestText, which lays out lines and boxes and records
 * mintLineBreakCount, mintBlankCount and mintBoxesShown; ShowFillType1Saved then reads those
 * counts. setBoxes, SaveFillType1 and the answer buttons touch only the first mintBoxesShown
 * boxes, so a blank without a row keeps a hidden box that is never read or written.
 */
#include "questions/FillTextQuestion.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "exam/ExamLayout.h"
#include "exam/QuestionHost.h"
#include "platform/Db.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "questions/BlankText.h"
#include "questions/FillTextRules.h"
#include "startup/ModuleState.h"

namespace {

constexpr unsigned kTypingColour = 0xFFFFC0;
constexpr int kFrameHeight = 4875;
constexpr int kBoxWidth = 1695;

}  // namespace

void FillTextQuestion::install(QuestionHost& exam) {
    m_host = &exam;
    FrafillType1 = new QFrame(exam.client());
    FrafillType1->setObjectName(QStringLiteral("FrafillType1"));
    twips::place(FrafillType1, 120, examlayout::bandTop(2160), 11175, kFrameHeight);
    setBackColor(FrafillType1, 0xFFFFFF);
    FrafillType1->hide();

    auto* line = new QLabel(FrafillType1);
    line->setTextFormat(Qt::PlainText);
    setBackColor(line, 0x80000005);
    twips::move(line, 1560, 480);
    line->hide();
    // Element 0 of each array is made here and is used on every show after unloadAll, so
    // clearfilltype1 empties and hides it by hand rather than unloading it.
    lblqusfill.reset(QStringLiteral("lblqusfill"), line);

    auto* box = new QLineEdit(FrafillType1);
    twips::place(box, 1560, 480, kBoxWidth, 285);
    setBackColor(box, kTypingColour);
    box->hide();
    txtfillans.reset(QStringLiteral("txtfillans"), box);

    VScFillType1 =
        m_text.install(FrafillType1, QStringLiteral("VScFillType1"), 10920, 4815, [this] { VScFillType1_Change(); });

    lblfilltype1leftout = new QLabel(FrafillType1);
    lblfilltype1leftout->setObjectName(QStringLiteral("lblfilltype1leftout"));
    // The guard watches box 0 here; ShowFillType1QuestText has it watch each box as that box is
    // loaded, and it writes its note into lblfilltype1leftout.
    m_guard = std::make_unique<codepage::BoxGuard>(lblfilltype1leftout);
    m_guard->watch(box);
}

void FillTextQuestion::resetScreen(QuestionHost&) {
    // Whatever a caller left of the last question goes now.
    if (lblqusfill.count() > 1 || txtfillans.count() > 1 || lblqusfill[0]->isVisibleTo(FrafillType1)) clearfilltype1();
    FrafillType1->hide();
    m_text.reset();
}

void FillTextQuestion::show(QuestionHost& exam) {
    ShowFillType1QuestText();
    ShowFillType1Saved(exam);
}

void FillTextQuestion::ShowFillType1QuestText() {
    m_guard->hideNote();
    FrafillType1->show();
    FrafillType1->raise();
    m_text.begin();
    const QString text = gconDb()
                             .Scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ? AND QType = 'F1'"),
                                     {gintCurQId})
                             .toString();
    const blanktext::Layout layout = blanktext::build(shownText(text), {1560, 480, 0, 0, kBoxWidth + 60},
                                                      blanktext::metricsOf(lblqusfill[0]->font()));
    // This is the last line index, not the line count: three lines give 2, and ShowFillType1Saved
    // loops while k <= it.
    mintLineBreakCount = int(layout.lines.size()) - 1;
    mintBlankCount = int(layout.blanks.size());
    // The shown count is the smaller of blanks and visible rows. Four blanks with three rows give
    // 3, so box 3 is laid out but hidden. Two blanks with three rows give 2, and the third row
    // keeps what it holds.
    mintBoxesShown = qMin(mintBlankCount, int(filltext::rows(gintCurQId).size()));

    for (int k = 0; k < layout.lines.size(); ++k) {
        const blanktext::Line& line = layout.lines[k];
        // Element 0 is reused, and every further line is loaded with plain-text format so its text
        // is not read as markup.
        QLabel* l = k == 0 ? lblqusfill[0] : lblqusfill.load(k, [](QLabel* n) { n->setTextFormat(Qt::PlainText); });
        l->setText(line.text);
        m_text.placeLine(l, {layout.left, line.top, line.width, line.height});
        l->show();
    }
    for (int b = 0; b < mintBlankCount; ++b) {
        // Every blank gets a box, even past the row count, so txtfillans[b] exists for each b
        // below mintBlankCount in the later loops.
        QLineEdit* box = b == 0 ? txtfillans[0] : txtfillans.load(b);
        m_guard->watch(box);
        const blanktext::Slot& place = layout.blanks[b];
        m_text.placeSlot(box, QRect(place.left, place.top, kBoxWidth, layout.lines[place.line].height));
        box->setAccessibleName(QStringLiteral("Blank %1").arg(b + 1));
        box->setVisible(b < mintBoxesShown);  // a box without a row is not shown
        box->raise();
    }
    setBoxes({}, kTypingColour);
}

void FillTextQuestion::ShowFillType1Saved(QuestionHost& exam) {
    QStringList typed;
    // Texts go to the boxes by position, and a Null AnsSel becomes empty text.
    for (const filltext::Row& r : filltext::rows(gintCurQId)) typed << r.typed.toString();
    setBoxes(typed, kTypingColour);
    // In the saved view every box, hidden ones included, is read-only and disabled, and so is
    // every line label.
    const bool locked = exam.mode() == ExamWindowMode::SavedView;
    for (int b = 0; b < mintBlankCount; ++b) {
        txtfillans[b]->setReadOnly(locked);
        txtfillans[b]->setEnabled(!locked);
    }
    for (int k = 0; k <= mintLineBreakCount; ++k) lblqusfill[k]->setEnabled(!locked);
    SetFillType1ScrollBar();
}

void FillTextQuestion::setBoxes(const QStringList& texts, unsigned colour) {
    m_guard->hideNote();  // it spoke of the text the boxes had
    for (int b = 0; b < mintBoxesShown; ++b) {
        // value(b) gives empty text past the end of the list, so an empty list empties every shown
        // box.
        txtfillans[b]->setText(texts.value(b));
        setBackColor(txtfillans[b], colour);
    }
}

void FillTextQuestion::SetFillType1ScrollBar() { m_text.showWhenTaller(); }

void FillTextQuestion::VScFillType1_Change() {
    // The scroll bar's slot acts only after install has set the host, and only while an F1
    // question is current.
    if (!m_host || m_host->questionType() != u"F1") return;
    m_text.scroll();
    m_guard->relayout();
}

void FillTextQuestion::SaveFillType1() {
    QStringList boxes;
    // Only boxes that have a row are read, so filltext::save never receives the text of a hidden
    // box.
    for (int b = 0; b < mintBoxesShown; ++b) boxes << txtfillans[b]->text();
    filltext::save(gintCurQId, boxes);
}

void FillTextQuestion::ResetFillType1Ans() { setBoxes({}, kTypingColour); }

void FillTextQuestion::ShowFillType1CorrectAns() {
    QStringList answers;
    for (const filltext::Row& r : filltext::rows(gintCurQId)) answers << r.answer;
    // The rows are read afresh, and their expected texts fill the shown boxes in the same position
    // pairing that save uses.
    setBoxes(answers, examlayout::kCorrectColour);
}

// Hiding the answer empties the boxes; it does not bring back the typed text.
void FillTextQuestion::HideFillType1Ans() { setBoxes({}, kTypingColour); }

void FillTextQuestion::clearfilltype1() {
    m_guard->hideNote();
    lblqusfill[0]->setText({});
    lblqusfill[0]->hide();
    // The counts drop to zero so that no later loop indexes an unloaded control.
    lblqusfill.unloadAll();
    txtfillans[0]->setText({});
    txtfillans[0]->hide();
    txtfillans.unloadAll();
    mintLineBreakCount = 0;
    mintBlankCount = 0;
    mintBoxesShown = 0;
    m_text.forget();
}

void FillTextQuestion::relayout(QuestionHost&) {
    m_text.relayout();
    m_guard->relayout();
}

// Any view reset, whatever its reason, scrolls the text back to the top.
void FillTextQuestion::resetView(QuestionHost&, ViewReset, bool) { m_text.toTop(); }
