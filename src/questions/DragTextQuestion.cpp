/*
 * Builds and runs the drag-and-drop text question on the exam window. install creates the hidden
 * frames, the first text line and slot, and twelve option labels, once. show then fills them for
 * the current question in three steps. The text is laid out by blanktext::build into line labels
 * and slot labels, and the options are read from dragdroptype and placed by
 * dragtext::optionPlaces. A drop copies the option's trimmed text and its Tag (its AnsSrNo) into
 * the slot, and save hands every slot's state to dragtext::save. Later calls loop over
 * mintLineBreakCount, mintBlankCount, mintSlotsShown and m_optionBoxes, so cleardrdropcontrol sets
 * them back to zero.
 */
#include "questions/DragTextQuestion.h"

#include <QFrame>
#include <QLabel>

#include "exam/ExamLayout.h"
#include "exam/QuestionHost.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "questions/DragTextRules.h"
#include "questions/OptionOrder.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

namespace {

constexpr unsigned kSlotColour = 0xFFC0C0;
constexpr unsigned kOptionColour = 0xFFC0FF;
constexpr int kFrameHeight = 2175;
constexpr int kMinSlotWidth = 900;
constexpr int kOptionCount = 12;
// The caption of an empty slot; choiceOf ignores it because such a slot has filled set to false.
const QString kPlaceHolder = QStringLiteral("PlaceHolder");
// Dynamic property names: Tag holds an option's AnsSrNo on option and slot labels and 0 on a fresh
// slot; filled tells a chosen slot from one showing the placeholder.
const char* const kTag = "Tag";
const char* const kFilled = "filled";

// A white frame at the given twips, with its top mapped through examlayout::bandTop, hidden until
// a question of this type is shown.
QFrame* newFrame(QWidget* parent, const QString& name, int left, int designTop, int width, int height) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    twips::place(f, left, examlayout::bandTop(designTop), width, height);
    setBackColor(f, 0xFFFFFF);
    f->hide();
    return f;
}

// A label sized to its caption, at least `minimum` twips wide.
void sizeToText(QLabel* l, int minimum) {
    l->adjustSize();
    if (twips::width(l) < minimum) twips::resize(l, minimum, twips::height(l));
}

}  // namespace

DragTextQuestion::DragTextQuestion() = default;
DragTextQuestion::~DragTextQuestion() = default;

void DragTextQuestion::install(QuestionHost& exam) {
    m_host = &exam;
    QWidget* c = exam.client();
    const QFont text = namedFont(QStringLiteral("Arial"), 9.75);
    FramDragTyp = newFrame(c, QStringLiteral("FramDragTyp"), 120, 2160, 11325, kFrameHeight);
    lblqusDrag.reset(QStringLiteral("lblqusDrag"), newPlainLabel(text, FramDragTyp, {}, 840, 360, 0, 255));
    setBackColor(lblqusDrag[0], 0x80000005);
    QLabel* slot = newPlainLabel(text, FramDragTyp, {}, 4440, 480, kMinSlotWidth, 255);
    slot->setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackColor(slot, kSlotColour);
    lblsetanswer.reset(QStringLiteral("lblsetanswer"), slot);
    VScdragdrop = m_text.install(FramDragTyp, QStringLiteral("VScdragdrop"), 11040, kFrameHeight,
                                 [this] { VScdragdrop_Change(); });

    Fraselectans = newFrame(c, QStringLiteral("Fraselectans"), 120, 4440, 11295, 2415);
    const QFont optionFont = namedFont(QStringLiteral("Arial"), 9);
    // All twelve option labels exist from the start at a 570-twip width; ResetSelectLabels then
    // puts them on the design grid.
    for (int i = 0; i < kOptionCount; ++i) {
        QLabel* o = newPlainLabel(optionFont, Fraselectans,
                                  ControlArray<QLabel>::nameOf(QStringLiteral("lblselectans"), i), 0, 0, 570, 255);
        o->setFrameStyle(QFrame::Box | QFrame::Plain);
        setBackColor(o, kOptionColour);
        o->setCursor(Qt::OpenHandCursor);
        lblselectans.append(o);
    }
    ResetSelectLabels();

    m_drag.setHoverColours(std::nullopt, kSlotColour);
    // A drop onto a slot goes to dropOn, which fills the slot from the option.
    m_drag.onDrop = [this](QLabel* target, QLabel* source) { dropOn(target, source); };
}

void DragTextQuestion::resetScreen(QuestionHost& exam) {
    // Whatever a caller left of the last question goes now.
    if (lblqusDrag.count() > 1 || lblsetanswer.count() > 1 || lblqusDrag[0]->isVisibleTo(FramDragTyp)) clear(exam);
    // Any drag in progress is ended before the frames are hidden and m_text's scroll state is
    // reset.
    m_drag.cancel();
    FramDragTyp->hide();
    Fraselectans->hide();
    m_text.reset();
}

// The order is needed. The text step creates the slots and sets mintSlotsShown, the options step
// fills m_optionBoxes and the drag sources, and the restore step indexes slots within
// mintSlotsShown and registers them as targets.
void DragTextQuestion::show(QuestionHost& exam) {
    ShowDragDropQuestText(exam);
    LoadDragDropType(exam);
    ShowDragDropSelected(exam);
}

void DragTextQuestion::ShowDragDropQuestText(QuestionHost& exam) {
    FramDragTyp->show();
    FramDragTyp->raise();
    Fraselectans->show();
    Fraselectans->raise();
    placeNotes(exam);
    setBackColor(exam.dragNote2(), 0xFFFFFF);
    exam.dragNote1()->setFont(lblqusDrag[0]->font());
    exam.dragNote2()->setFont(lblqusDrag[0]->font());
    exam.dragNote1()->setText(QStringLiteral("Note1: Please Drag and Drop the above items to appropriate places "));
    exam.dragNote2()->setText(QStringLiteral("Note2 : Use Vertical Scrollbar to scroll up and down  as required "));
    for (QLabel* note : {exam.dragNote1(), exam.dragNote2()}) {
        note->setEnabled(exam.mode() != ExamWindowMode::SavedView);
        note->show();
        note->raise();
    }
    m_text.begin();
    m_optionBoxes.clear();

    const QString text = gconDb()
                             .Scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ? AND QType = 'DT'"),
                                     {gintCurQId})
                             .toString();
    // A slot is as high as its text and its border: the lines are at least
    // that high, so that the slots of successive lines do not run into each
    // other.
    const int slotHeight = twips::fromPx(lblsetanswer[0]->fontMetrics().height() + 2 * lblsetanswer[0]->frameWidth());
    const blanktext::Layout layout =
        blanktext::build(shownText(text), {840, 360, 9000, twips::width(FramDragTyp) - 1860, 0, slotHeight},
                         blanktext::metricsOf(lblqusDrag[0]->font()));
    // Example: text laid out into 4 lines with 5 blanks gives mintLineBreakCount 3 and
    // mintBlankCount 5. With only 3 visible rows, mintSlotsShown is 3 and slots 3 and 4 stay
    // hidden.
    mintLineBreakCount = int(layout.lines.size()) - 1;
    mintBlankCount = int(layout.blanks.size());
    mintSlotsShown = qMin(mintBlankCount, int(dragtext::rows(gintCurQId).size()));

    for (int k = 0; k < layout.lines.size(); ++k) {
        const blanktext::Line& line = layout.lines[k];
        QLabel* l = k == 0 ? lblqusDrag[0] : lblqusDrag.load(k);
        l->setWordWrap(line.wrapped);
        l->setText(line.text);
        m_text.placeLine(l, {layout.left, line.top, line.width, line.height});
        l->show();
    }
    for (int b = 0; b < mintBlankCount; ++b) {
        QLabel* s = b == 0 ? lblsetanswer[0] : lblsetanswer.load(b, [](QLabel* l) {
            l->setTextFormat(Qt::PlainText);
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
        });
        const blanktext::Slot& place = layout.blanks[b];
        m_text.placeSlot(s, QPoint(place.left, place.top));
        // Every slot starts empty with Tag 0, so one never dropped on stores 0 through choiceOf.
        setSlot(s, false, {}, kSlotColour);
        s->setProperty(kTag, 0);
        s->setVisible(b < mintSlotsShown);  // a slot without a row is not shown
        s->raise();
    }
}

void DragTextQuestion::LoadDragDropType(QuestionHost& exam) {
    QVector<optionorder::Option> options =
        optionorder::distinctTexts(optionorder::load(QStringLiteral("dragdroptype"), gintCurQId));
    if (options.size() > kOptionCount) options.resize(kOptionCount);
    QVector<int> widths;
    for (int i = 0; i < options.size(); ++i) {
        QLabel* o = lblselectans[i];
        // Two spaces on each side widen the box beyond the word; dropOn trims them off again.
        setPlainText(o, QStringLiteral("  ") + options[i].text + QStringLiteral("  "));
        sizeToText(o, kMinSlotWidth);
        o->setProperty(kTag, options[i].serial);
        o->setAccessibleName(options[i].text);
        widths.append(twips::width(o));
    }
    // Widths are taken after sizing, so optionPlaces can push a wide label to a later column or
    // row.
    const QVector<QPoint> places = dragtext::optionPlaces(widths);
    const bool enabled = exam.mode() != ExamWindowMode::SavedView;
    for (int i = 0; i < options.size(); ++i) {
        QLabel* o = lblselectans[i];
        twips::move(o, places[i].x(), places[i].y());
        // The placed rectangle is kept so relayout can put the option back here after a resize.
        m_optionBoxes.append({places[i].x(), places[i].y(), twips::width(o), twips::height(o)});
        o->setEnabled(enabled);
        o->show();
        m_drag.addSource(o);
    }
}

void DragTextQuestion::ShowDragDropSelected(QuestionHost& exam) {
    // restore returns only slots below mintSlotsShown, so r.slot is always an existing slot.
    for (const dragtext::Restored& r : dragtext::restore(gintCurQId, mintSlotsShown)) {
        QLabel* s = lblsetanswer[r.slot];
        setSlot(s, true, r.text, kSlotColour);
        s->setProperty(kTag, r.tag);
    }
    const bool enabled = exam.mode() != ExamWindowMode::SavedView;
    // Every slot, hidden ones included, becomes a drop target, and all are disabled in saved view.
    for (int b = 0; b < mintBlankCount; ++b) {
        lblsetanswer[b]->setEnabled(enabled);
        m_drag.addTarget(lblsetanswer[b]);
    }
    for (int k = 0; k <= mintLineBreakCount; ++k) lblqusDrag[k]->setEnabled(enabled);
    SetDragDropScrollBar();
}

void DragTextQuestion::SetDragDropScrollBar() { m_text.showWhenTaller(); }

void DragTextQuestion::VScdragdrop_Change() {
    // Does nothing before install or while another question type is current.
    if (!m_host || m_host->questionType() != u"DT") return;
    m_text.scroll();
}

// Sets the filled flag, the caption and accessible name (the placeholder when empty) and the
// colour, then regrows the slot to its text, never below kMinSlotWidth.
void DragTextQuestion::setSlot(QLabel* slot, bool filled, const QString& text, unsigned colour) {
    slot->setProperty(kFilled, filled);
    setPlainText(slot, filled ? text : kPlaceHolder);
    slot->setAccessibleName(filled ? text : kPlaceHolder);
    setBackColor(slot, colour);
    sizeToText(slot, kMinSlotWidth);
}

// The slot takes the option's Tag as well as its text, so choiceOf can store the dropped option's
// AnsSrNo when the text is not the row's own answer.
void DragTextQuestion::dropOn(QLabel* slot, QLabel* option) {
    setSlot(slot, true, wholeText(option).trimmed(), kSlotColour);
    slot->setProperty(kTag, option->property(kTag));
}

void DragTextQuestion::SaveDragDropType(QuestionHost& exam) {
    // Ends any drag in progress before the slot states are read.
    m_drag.cancel();
    QVector<dragtext::Slot> slotStates;
    for (int b = 0; b < mintBlankCount; ++b) {
        QLabel* s = lblsetanswer[b];
        // A slot at or past mintSlotsShown is passed as not shown, and dragtext::save skips it.
        slotStates.append({b < mintSlotsShown, s->property(kFilled).toBool(), wholeText(s), s->property(kTag).toInt()});
    }
    // Marked attempted only when at least one shown slot that has a row is filled.
    if (dragtext::save(gintCurQId, slotStates)) exam.MarkAttempted();
}

void DragTextQuestion::ResetDragDropSlots() {
    // Tags are left as they are; an unfilled slot stores 0 whatever its Tag.
    for (int b = 0; b < mintBlankCount; ++b) setSlot(lblsetanswer[b], false, {}, kSlotColour);
}

void DragTextQuestion::ShowDragDropCorrectAns() {
    const QStringList answers = dragtext::correctAnswers(gintCurQId);
    // Answers go to slots 0, 1, 2 in turn, stop at mintSlotsShown and leave the slots' Tags
    // unchanged.
    for (int k = 0; k < answers.size() && k < mintSlotsShown; ++k)
        setSlot(lblsetanswer[k], true, answers[k], examlayout::kCorrectColour);
}

void DragTextQuestion::HideDragDropAns() { ResetDragDropSlots(); }

void DragTextQuestion::clear(QuestionHost& exam) {
    cleardrdropcontrol();
    exam.dragNote1()->hide();
    exam.dragNote2()->hide();
}

// Element 0 of each array is blanked and hidden, and the other elements are unloaded. The options
// go back to their design width and grid, and the counters return to zero, so later save, reset
// and relayout loops touch nothing.
void DragTextQuestion::cleardrdropcontrol() {
    m_drag.clear();
    QLabel* line = lblqusDrag[0];
    line->setText({});
    line->hide();
    line->setWordWrap(false);
    lblqusDrag.unloadAll();
    QLabel* slot = lblsetanswer[0];
    slot->setText({});
    twips::resize(slot, kMinSlotWidth, twips::height(slot));
    slot->hide();
    lblsetanswer.unloadAll();
    for (QLabel* o : std::as_const(lblselectans)) {
        o->hide();
        o->setText({});
        twips::resize(o, 570, twips::height(o));
    }
    ResetSelectLabels();
    m_text.forget();
    m_optionBoxes.clear();
    mintLineBreakCount = 0;
    mintBlankCount = 0;
    mintSlotsShown = 0;
}

void DragTextQuestion::ResetSelectLabels() {
    // Three columns, rows 360 twips apart from 240: option 7 lands in column 1, row 2, at left
    // 5160 and top 960.
    static constexpr int kLefts[] = {1440, 5160, 8280};
    for (int i = 0; i < kOptionCount; ++i) twips::move(lblselectans[i], kLefts[i % 3], 240 + 360 * (i / 3));
}

void DragTextQuestion::placeNotes(QuestionHost& exam) {
    // The notes stand under the options, in the options' frame.
    const QPoint frame(twips::left(Fraselectans), twips::top(Fraselectans));
    // Note2 stands above Note1, at tops 1800 and 2040 inside a frame 2415 twips high.
    twips::place(exam.dragNote2(), frame.x() + 1080, frame.y() + 1800, 8205, 255);
    twips::place(exam.dragNote1(), frame.x() + 1095, frame.y() + 2040, 8205, 255);
}

void DragTextQuestion::relayout(QuestionHost& exam) {
    placeNotes(exam);
    m_text.relayout();
    // Each slot is regrown to its text, and the options go back to the rectangles recorded by
    // LoadDragDropType.
    for (int b = 0; b < mintBlankCount; ++b) sizeToText(lblsetanswer[b], kMinSlotWidth);
    for (int i = 0; i < m_optionBoxes.size(); ++i) {
        const QRect& r = m_optionBoxes[i];
        twips::place(lblselectans[i], r.x(), r.y(), r.width(), r.height());
    }
}

void DragTextQuestion::resetView(QuestionHost&, ViewReset, bool) {
    // A view reset ends any drag and scrolls the text back to its top.
    m_drag.cancel();
    m_text.toTop();
}
