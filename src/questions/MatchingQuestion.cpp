/*
 * Builds the matching-question frame once in install and then drives it per question:
 * ShowDragType2Ques reads the header and DragNDrop rows, measures texts, fills up to ten item and
 * ten target labels, lays them out and restores saved placements. A DragDrop object moves item
 * text onto targets, recording the item's AnsSrNo in targetPlaced, and SaveDragType2 turns those
 * labels back into stored placements. targetSerial, targetPlaced and mstrDt2OrigAnswers are
 * parallel by target label index and only LoadDragType2Targets rebuilds them. Geometry always
 * flows from layOut to matching::layOut to place and applyBar, and an m_qid of 0 means no question
 * is on screen, which stops save, relayout and scrolling.
 */
#include "questions/MatchingQuestion.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "grading/MarkingRules.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "questions/DragDrop.h"
#include "questions/OptionOrder.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

using namespace examlayout;
using namespace matching;

namespace {

// Frame geometry in twips for twips::place; the top is a design value that bandTop converts before
// the frame is placed.
constexpr int kFrameDesignTop = 2160;
constexpr int kFrameWidth = 12135;
constexpr int kFrameHeight = 4785;
constexpr double kTextPoints = 11.25;
constexpr std::uint32_t kEmpty = 0xE0E0E0;   // items and empty targets
constexpr std::uint32_t kFilled = 0xC0C0C0;  // a target that holds an item
// kTable names the table optionorder reads the stored item order from; kType is the type code
// handed to marking for remarking and judging.
const QString kTable = QStringLiteral("DragNDrop");
const QString kType = QStringLiteral("DT2");

QLabel* newLabel(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    return newPlainLabel(namedFont(QStringLiteral("Book Antiqua"), kTextPoints), parent, name, left, top, width,
                         height);
}

// A label with a single border on light grey: items, targets, the pairs.
QLabel* boxLabel(QWidget* parent, const QString& name, int left, int top) {
    // Every box label starts at 1500 by 315 twips; the loaders resize the shown ones to the
    // measured uniform size.
    QLabel* l = newLabel(parent, name, left, top, 1500, 315);
    l->setFrameShape(QFrame::Box);
    setBackColor(l, kEmpty);
    return l;
}

}  // namespace

// Mouse events of the labels: a press on a target shows its own text, and
// where a drag ends is kept for a drop on the frame itself.
class MatchingQuestion::Events : public QObject {
public:
    explicit Events(MatchingQuestion& q) : m_q(q) {}

protected:
    // Returns false in every case, so the labels and the drag object still receive each press and
    // release after this filter has seen it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
        // Targets give their index; items are not in the target list and give -1, so a release on
        // an item only records its global position for onDropOutside.
        const int target = int(m_q.lbldragtype2ansoption.indexOf(static_cast<QLabel*>(watched)));
        if (type == QEvent::MouseButtonPress && target >= 0) m_q.pressTarget(target);
        if (type == QEvent::MouseButtonRelease) {
            if (target >= 0)
                m_q.releaseTarget(target);
            else
                m_q.m_lastRelease = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        }
        return false;
    }

private:
    MatchingQuestion& m_q;
};

MatchingQuestion::MatchingQuestion() = default;
MatchingQuestion::~MatchingQuestion() {
    // The labels outlive the handler while the window is destroyed: nothing
    // of theirs may call back into it.
    delete m_drag.data();
    // Both pointers are QPointer, so if the frame has already destroyed these children the data is
    // null and the delete does nothing.
    delete m_events.data();
}

DragDrop* MatchingQuestion::drag() const { return m_drag; }

// Creates every control the other methods dereference, with placeholder tops of 0 that the first
// layout replaces.
void MatchingQuestion::install(QuestionHost& exam) {
    auto* f = new QFrame(exam.client());
    Fradragtype2ques = f;
    f->setObjectName(QStringLiteral("Fradragtype2ques"));
    twips::place(f, 0, bandTop(kFrameDesignTop), kFrameWidth, kFrameHeight);
    // Stays hidden until ShowDragType2Ques shows it.
    f->hide();

    lbldragtype2ques = newLabel(f, QStringLiteral("lbldragtype2ques(0)"), kItemLeft, 120,
                                kFrameWidth - kQuestionMargin, 315);
    lbldragtype2ques->setWordWrap(true);
    // Builds kLabelCount items and targets with array-style names; items get a grab cursor, and
    // targets a tooltip because pressing one shows its own text.
    for (int i = 0; i < kLabelCount; ++i) {
        QLabel* item =
            boxLabel(f, ControlArray<QLabel>::nameOf(QStringLiteral("lbldragtypequsoption"), i), kItemLeft, 0);
        item->setCursor(Qt::OpenHandCursor);
        lbldragtypequsoption << item;
        QLabel* target = boxLabel(f, ControlArray<QLabel>::nameOf(QStringLiteral("lbldragtype2ansoption"), i), 0, 0);
        target->setToolTip(QStringLiteral("Please click to view the original value"));
        lbldragtype2ansoption << target;
    }

    vscrdragtype2ques =
        newScrollBar(f, QStringLiteral("vscrdragtype2ques"), Qt::Vertical, 11880, 0, 255, kFrameHeight, kLargeChange);
    HScrdragtype2ques = newScrollBar(f, QStringLiteral("HScrdragtype2ques"), Qt::Horizontal, 0, kFrameHeight - 255,
                                     11880, 255, kLargeChange);

    lbldispinrevmode = newLabel(f, QStringLiteral("lbldispinrevmode"), kItemLeft, 0, 6000, 315);
    lbldispinrevmode->setText(QStringLiteral("Correct answer for this particular question is displayed on the left."));
    lbldragtype2qusinrev.reset(QStringLiteral("lbldragtype2qusinrev"),
                               boxLabel(f, QStringLiteral("lbldragtype2qusinrev"), kItemLeft, 0));
    lbldragtype2ansinrev.reset(QStringLiteral("lbldragtype2ansinrev"),
                               boxLabel(f, QStringLiteral("lbldragtype2ansinrev"), 0, 0));
    lbldragtype2explninrev = newLabel(f, QStringLiteral("lbldragtype2explninrev(0)"), kItemLeft, 0,
                                      kFrameWidth - kQuestionMargin, 315);
    lbldragtype2explninrev->setWordWrap(true);

    // Never placed by the layout; MeasureDragType2Labels uses it only to size texts with the same
    // box frame the targets have.
    m_measure = boxLabel(f, QStringLiteral("dt2Measure"), 0, 0);

    m_events = new Events(*this);
    m_events->setParent(f);
    // Connected through the filter object, which goes with the handler.
    QObject::connect(vscrdragtype2ques, &QScrollBar::valueChanged, m_events, [this] { vscrdragtype2ques_Change(); });
    m_drag = new DragDrop(f);
    m_drag->setStartOnPress(true);
    m_drag->setHoverColours(kFilled, kEmpty);
    // Qt calls the most recently installed filter first, so Events records m_lastRelease before
    // the drag's filter handles the release and fires onDropOutside.
    for (QLabel* item : std::as_const(lbldragtypequsoption)) {
        m_drag->addSource(item);
        item->installEventFilter(m_events);  // after the drag's own filter: runs first
    }
    for (QLabel* target : std::as_const(lbldragtype2ansoption)) {
        m_drag->addTarget(target);
        target->installEventFilter(m_events);
    }
    m_drag->onDrop = [this](QLabel* target, QLabel* source) { dropOn(target, source); };
    m_drag->onDropOutside = [this](QLabel*) {
        // Only a drop on the frame itself recolours; on any other control nothing changes.
        const QPoint at = Fradragtype2ques->mapFromGlobal(m_lastRelease);
        // m_lastRelease is global, so it is mapped into frame coordinates first; a null childAt
        // means no child control lies under that point.
        if (Fradragtype2ques->rect().contains(at) && !Fradragtype2ques->childAt(at)) colourFromPlacements();
    };
    // Every state but Leave feeds hover, which may change the vertical bar's value while an item
    // is dragged.
    m_drag->onHover = [this](QLabel* target, DragDrop::Hover state, QPoint at) {
        if (state != DragDrop::Hover::Leave) hover(target, at);
    };
}

// Returns the frame to its state before any question: drag stopped, bars empty and hidden,
// measures and captions cleared, m_qid 0.
void MatchingQuestion::resetScreen(QuestionHost&) {
    if (m_drag) m_drag->cancel();
    Fradragtype2ques->hide();
    for (QScrollBar* bar : {vscrdragtype2ques, HScrdragtype2ques}) {
        // Signals are blocked because setRange(0, 0) can change the value, and valueChanged would
        // otherwise relay the labels out while m_qid still names the old question.
        const QSignalBlocker block(bar);
        bar->setRange(0, 0);
        bar->hide();
    }
    measures = {};
    // One empty entry, the same state LoadDragType2Targets leaves when no target shows.
    mstrDt2OrigAnswers = {QString()};
    mstrDt2HeldCaption.clear();
    m_qid = 0;
    m_overlay = Overlay::None;
}

// ---- Display --------------------------------------------------------------------

void MatchingQuestion::ShowDragType2Ques(QuestionHost& exam) {
    // Order matters: m_qid is set first because the loaders read it, labels are measured before
    // loading since loading sizes them to measures.uniform, targets are loaded before the layout
    // counts shown labels, and saved placements are restored only after targetPlaced has been
    // sized.
    m_qid = gintCurQId;
    const auto header = readQuestionHeader(m_qid);
    Fradragtype2ques->show();

    QLabel* q = lbldragtype2ques;
    setPoints(q, exam.fontSize());
    twips::resize(q, twips::width(Fradragtype2ques) - kQuestionMargin, twips::height(q));
    setPlainText(q, header ? bankLines(header->text) : QString());
    q->setEnabled(exam.mode() != ExamWindowMode::SavedView);
    fitHeight(q);
    q->show();
    // The question label's top is kept so layOut can start from it on every later layout and
    // scroll.
    mintTopsDrag2 = twips::top(q);

    m_rows = readRows(m_qid);
    MeasureDragType2Labels(exam);
    LoadDragType2Items(exam);
    LoadDragType2Targets(exam);
    SetDragType2ScrollBar();
    ShowDragType2Selected(exam);
    if (exam.inReviewMode()) DisableDragType2Labels();
    SetDragType2Font(exam);
}

// Measures only rows flagged to show an item or a target; m_measure takes the exam's font size
// first so the twips sizes match what the labels will show.
void MatchingQuestion::MeasureDragType2Labels(QuestionHost& exam) {
    QStringList items, targets;
    for (const Row& r : itemRows(m_rows)) items << r.item;
    for (const Row& r : targetRows(m_rows)) targets << r.target;
    setPoints(m_measure, exam.fontSize());
    // Each text is set on m_measure and its size hint is converted from pixels to twips;
    // matching::measure derives from these the uniform size every item and target later gets.
    measures = measure(items, targets, [this](const QString& text) {
        m_measure->setText(shownText(text));
        const QSize s = m_measure->sizeHint();
        return LabelSize{twips::fromPx(s.width()), twips::fromPx(s.height())};
    });
}

// itemSerial is rebuilt in step with the labels, so item label k shows the item whose AnsSrNo is
// itemSerial[k].
void MatchingQuestion::LoadDragType2Items(QuestionHost&) {
    itemSerial.clear();
    // Items come in the question's stored order after distinctTexts; for example 12 entries fill
    // labels 0 to 9 and the last two are not shown.
    const QVector<optionorder::Option> shown = optionorder::distinctTexts(optionorder::load(kTable, m_qid));
    for (const optionorder::Option& o : shown) {
        const int k = int(itemSerial.size());
        if (k >= kLabelCount) break;  // ten labels: further items are not shown
        QLabel* item = lbldragtypequsoption[k];
        setPlainText(item, o.text);
        // Re-enabled because DisableDragType2Labels leaves labels disabled after a read-only view.
        item->setEnabled(true);
        twips::resize(item, measures.uniform.width, measures.uniform.height);
        item->show();
        itemSerial << o.serial;
    }
}

// Rebuilds the three parallel target lists from the rows whose target is shown, in the AnsSrNo
// order readRows returns; index i in each list belongs to target label i.
void MatchingQuestion::LoadDragType2Targets(QuestionHost&) {
    targetSerial.clear();
    targetPlaced.clear();
    mstrDt2OrigAnswers.clear();
    for (const Row& r : targetRows(m_rows)) {
        const int i = int(targetSerial.size());
        if (i >= kLabelCount) break;  // ten labels: further targets are not shown
        QLabel* target = lbldragtype2ansoption[i];
        setPlainText(target, r.target);
        setBackColor(target, kEmpty);
        target->setEnabled(true);
        twips::resize(target, measures.uniform.width, measures.uniform.height);
        target->show();
        mstrDt2OrigAnswers << r.target;
        targetSerial << r.serial;
        // No placement yet; ShowDragType2Selected fills in the saved ones.
        targetPlaced << 0;
    }
    if (mstrDt2OrigAnswers.isEmpty()) mstrDt2OrigAnswers = {QString()};
}

// Gathers the frame's current geometry, the counts of shown labels and the scroll value into a
// FrameInput; matching::layOut computes every position from it, and this method changes nothing on
// screen.
FrameLayout MatchingQuestion::layOut(Spacing spacing) const {
    FrameInput in;
    in.frameHeight = twips::height(Fradragtype2ques);
    in.questionTop = mintTopsDrag2;
    in.questionHeight = twips::height(lbldragtype2ques);
    // The item column's left comes from label 0, where install put it at kItemLeft.
    in.itemLeft = twips::left(lbldragtypequsoption[0]);
    in.items = CountDragType2Ques();
    in.targets = CountDragType2Ans();
    in.uniform = measures.uniform;
    if (spacing == Spacing::Scrolled) {
        // Scrolling moves the labels at the size they were laid out with
        // (the measures are zeroed whenever Next or Previous is pressed).
        const QLabel* laidOut = in.items > 0 ? lbldragtypequsoption[0] : lbldragtype2ansoption[0];
        in.uniform = {twips::width(laidOut), twips::height(laidOut)};
    }
    in.overlay = m_overlay;
    in.noteHeight = twips::height(lbldispinrevmode);
    // Pairs are loaded from index 1 upwards, so ubound is also how many there are.
    in.pairs = lbldragtype2qusinrev.ubound();
    in.explanationHeight = twips::height(lbldragtype2explninrev);
    // The current scroll value feeds the layout, so callers that want an unscrolled layout set the
    // bar to 0 first, as ArrangeDragType2 does.
    in.scroll = vscrdragtype2ques->value();
    in.spacing = spacing;
    return matching::layOut(in);
}

// LaidOut sizes each control to measures.uniform and moves it to the computed left and top;
// Scrolled moves only vertically, keeping each control's left and size.
void MatchingQuestion::place(const FrameLayout& l, Spacing spacing) {
    const bool sized = spacing == Spacing::LaidOut;
    const LabelSize size = measures.uniform;
    const auto put = [&](QLabel* w, int left, int top) {
        if (sized)
            twips::place(w, left, top, size.width, size.height);
        else
            twips::move(w, twips::left(w), top);
    };
    twips::move(lbldragtype2ques, twips::left(lbldragtype2ques), l.questionTop);
    const int itemLeft = twips::left(lbldragtypequsoption[0]);
    for (int i = 0; i < l.itemTops.size(); ++i) put(lbldragtypequsoption[i], itemLeft, l.itemTops[i]);
    for (int i = 0; i < l.targetTops.size(); ++i) put(lbldragtype2ansoption[i], l.targetLeft, l.targetTops[i]);
    if (l.noteShown) twips::move(lbldispinrevmode, sized ? itemLeft : twips::left(lbldispinrevmode), l.noteTop);
    // Pair arrays are indexed from 1 while pairTops starts at 0, hence j - 1.
    for (int j = 1; j <= l.pairTops.size(); ++j) {
        put(lbldragtype2qusinrev[j], itemLeft, l.pairTops[j - 1]);
        put(lbldragtype2ansinrev[j], l.targetLeft, l.pairTops[j - 1]);
    }
    if (l.explanationShown)
        twips::move(lbldragtype2explninrev, sized ? itemLeft : twips::left(lbldragtype2explninrev), l.explanationTop);
}

// With no bar shown the value returns to 0, which emits valueChanged when it was not already 0 and
// so relays the labels out as scrolled.
void MatchingQuestion::applyBar(const FrameLayout& l) {
    if (l.barShown) {
        vscrdragtype2ques->setMaximum(l.barMaximum);
        vscrdragtype2ques->show();
    } else {
        vscrdragtype2ques->setValue(0);
        vscrdragtype2ques->hide();
    }
}

void MatchingQuestion::SetDragType2ScrollBar() {
    const FrameLayout l = layOut(Spacing::LaidOut);
    place(l, Spacing::LaidOut);
    applyBar(l);
}

// For each target, its row's AnsSel names the item row placed there; for example a target row 3
// saved with AnsSel 5 shows row 5's item text and gets targetPlaced 5. A 0 or an unknown serial
// leaves the target's own text.
void MatchingQuestion::ShowDragType2Selected(QuestionHost& exam) {
    for (int i = 0; i < targetSerial.size(); ++i) {
        const Row* row = rowOf(m_rows, targetSerial[i]);
        const Row* placed = row && row->placed != 0 ? rowOf(m_rows, row->placed) : nullptr;
        if (!placed) continue;
        setPlainText(lbldragtype2ansoption[i], placed->item);
        targetPlaced[i] = row->placed;
        setBackColor(lbldragtype2ansoption[i], kFilled);
    }
    if (exam.inReviewMode()) ColourDragType2Targets();
}

// A target counts as right only when its row's placed serial equals the row's own serial; a target
// whose row is not found is coloured wrong.
void MatchingQuestion::ColourDragType2Targets() {
    for (int i = 0; i < targetSerial.size(); ++i) {
        const Row* row = rowOf(m_rows, targetSerial[i]);
        const bool right = row && row->placed == row->serial;
        setBackColor(lbldragtype2ansoption[i], right ? kCorrectColour : kWrongColour);
    }
}

void MatchingQuestion::DisableDragType2Labels() {
    for (QLabel* l : std::as_const(lbldragtypequsoption))
        if (!l->isHidden()) l->setEnabled(false);
    for (QLabel* l : std::as_const(lbldragtype2ansoption))
        if (!l->isHidden()) l->setEnabled(false);
}

// layOut relies on this count, so unused labels must stay hidden, as cleardragtypects leaves them.
int MatchingQuestion::CountDragType2Ques() const {
    int n = 0;
    for (QLabel* l : lbldragtypequsoption) n += l->isHidden() ? 0 : 1;
    return n;
}

int MatchingQuestion::CountDragType2Ans() const {
    int n = 0;
    for (QLabel* l : lbldragtype2ansoption) n += l->isHidden() ? 0 : 1;
    return n;
}

void MatchingQuestion::SetDragType2Font(QuestionHost& exam) {
    const int size = exam.fontSize();
    setPoints(lbldragtype2ques, size);
    for (QLabel* l : std::as_const(lbldragtypequsoption))
        if (!l->isHidden()) setPoints(l, size);
    for (QLabel* l : std::as_const(lbldragtype2ansoption))
        if (!l->isHidden()) setPoints(l, size);
    // The note, pair and explanation labels are set only in review mode.
    if (!exam.inReviewMode()) return;
    setPoints(lbldispinrevmode, size);
    for (int j = 1; j <= lbldragtype2qusinrev.ubound(); ++j) {
        setPoints(lbldragtype2qusinrev[j], size);
        setPoints(lbldragtype2ansinrev[j], size);
    }
    setPoints(lbldragtype2explninrev, size);
}

// Hides every item and target so both counts drop to 0, restores the empty colour, zeroes
// placements and unloads the review pairs; m_qid 0 then stops save, relayout and scroll handling
// until the next show.
void MatchingQuestion::cleardragtypects(QuestionHost&) {
    m_drag->cancel();
    for (QLabel* l : std::as_const(lbldragtypequsoption)) l->hide();
    for (QLabel* l : std::as_const(lbldragtype2ansoption)) {
        l->hide();
        setBackColor(l, kEmpty);
    }
    targetPlaced.fill(0);
    lbldispinrevmode->hide();
    lbldragtype2explninrev->hide();
    lbldragtype2qusinrev.unloadAll();
    lbldragtype2ansinrev.unloadAll();
    m_overlay = Overlay::None;
    m_qid = 0;
}

// ---- Answering --------------------------------------------------------------------

void MatchingQuestion::dropOn(QLabel* target, QLabel* source) {
    // Indices are checked against the loaded lists, so a drop on a target or from an item that was
    // not loaded is ignored. A drop replaces whatever the target held, and the same item may be
    // dropped on several targets.
    const int i = int(lbldragtype2ansoption.indexOf(target));
    const int k = int(lbldragtypequsoption.indexOf(source));
    if (i < 0 || i >= targetPlaced.size() || k < 0 || k >= itemSerial.size()) return;
    setPlainText(target, wholeText(source).trimmed());
    // targetPlaced records the item's AnsSrNo, which SaveDragType2 passes on as this target's
    // placement.
    targetPlaced[i] = itemSerial[k];
    colourFromPlacements();
}

// Filled colour for every shown target with a placement, empty for the rest; hidden targets keep
// their colour.
void MatchingQuestion::colourFromPlacements() {
    for (int i = 0; i < targetPlaced.size(); ++i) {
        QLabel* t = lbldragtype2ansoption[i];
        if (!t->isHidden()) setBackColor(t, targetPlaced[i] != 0 ? kFilled : kEmpty);
    }
}

// dragScroll gets the target's top and height, the pointer position in twips, the frame height and
// the bar's value, maximum and visibility, and returns the value to scroll to.
void MatchingQuestion::hover(QLabel* target, QPoint at) {
    QScrollBar* bar = vscrdragtype2ques;
    const int value = dragScroll(twips::top(target), twips::height(target), twips::fromPx(at.x()),
                                 twips::fromPx(at.y()), twips::height(Fradragtype2ques), bar->value(),
                                 bar->maximum(), !bar->isHidden());
    // Set only on change, since each change of value triggers a scrolled relayout.
    if (value != bar->value()) bar->setValue(value);
}

// While pressed, a target shows its own text from mstrDt2OrigAnswers; its current caption,
// possibly a dropped item, is held for releaseTarget.
void MatchingQuestion::pressTarget(int index) {
    QLabel* t = lbldragtype2ansoption[index];
    mstrDt2HeldCaption = wholeText(t);
    setPlainText(t, mstrDt2OrigAnswers.value(index));
}

// An empty held caption leaves the target's own text showing.
void MatchingQuestion::releaseTarget(int index) {
    if (!mstrDt2HeldCaption.isEmpty()) setPlainText(lbldragtype2ansoption[index], mstrDt2HeldCaption);
}

// Only the question recorded by the last show is saved. Each loaded target contributes its serial,
// visibility, caption and placed serial; placements decides each row's stored AnsSel, the question
// is marked attempted only if some value is non-zero, and it is remarked either way.
void MatchingQuestion::SaveDragType2(QuestionHost& exam) {
    const int qid = gintCurQId;
    if (m_qid != qid) return;  // nothing of this question is on screen
    QVector<TargetState> targets;
    for (int i = 0; i < targetSerial.size(); ++i) {
        QLabel* t = lbldragtype2ansoption[i];
        targets.append({targetSerial[i], !t->isHidden(), wholeText(t), targetPlaced[i]});
    }
    if (writePlacements(qid, placements(readRows(qid), targets))) exam.MarkAttempted();
    marking::remark(qid, kType);
}

// Judges the stored answers, so drops not yet saved do not count.
bool MatchingQuestion::IsDragType2Correct() const {
    return marking::judge(kType, answers::ofQuestion(m_qid, kType)).correct;
}

// Also serves hideAnswer: every target gets its own text, the empty colour and no placement, and
// the stored AnsSel of every row of the question is cleared.
void MatchingQuestion::ResetDragType2(QuestionHost&) {
    for (int i = 0; i < targetSerial.size(); ++i) {
        QLabel* t = lbldragtype2ansoption[i];
        setPlainText(t, mstrDt2OrigAnswers.value(i));
        setBackColor(t, kEmpty);
        targetPlaced[i] = 0;
    }
    if (m_qid != 0) clearPlacements(m_qid);
}

// Only marked rows change, each showing its own item in the correct colour; targetPlaced is left
// as it was.
void MatchingQuestion::ShowDragType2CorrectAns(QuestionHost&) {
    for (int i = 0; i < targetSerial.size(); ++i) {
        const Row* row = rowOf(m_rows, targetSerial[i]);
        if (!row || !row->marked) continue;
        setPlainText(lbldragtype2ansoption[i], row->item);
        setBackColor(lbldragtype2ansoption[i], kCorrectColour);
    }
}

// ---- Read-only overlay, relayout, scrolling ------------------------------------------

Overlay MatchingQuestion::overlay(const QuestionHost& exam) const {
    // GradeReview always overlays; SavedView overlays according to whether the stored answer is
    // right; other modes show no overlay.
    if (exam.mode() == ExamWindowMode::GradeReview) return Overlay::GradeReview;
    if (exam.mode() == ExamWindowMode::SavedView)
        return IsDragType2Correct() ? Overlay::SavedCorrect : Overlay::SavedWrong;
    return Overlay::None;
}

void MatchingQuestion::ShowDragType2Review(QuestionHost& exam) {
    m_overlay = overlay(exam);
    if (m_overlay == Overlay::None) return;
    // A correct saved answer skips the note and pairs but still gets the explanation and the
    // relayout.
    if (m_overlay != Overlay::SavedCorrect) {
        setPoints(lbldispinrevmode, exam.fontSize());
        lbldispinrevmode->adjustSize();
        lbldispinrevmode->show();
        // Pair j, counted from 1, holds the item and target texts of the j-th row whose item is
        // shown, both at the uniform measured size in the note's font at the exam size.
        int j = 0;
        for (const Row& r : itemRows(m_rows)) {
            ++j;
            for (auto [list, text] :
                 {std::pair{&lbldragtype2qusinrev, r.item}, std::pair{&lbldragtype2ansinrev, r.target}}) {
                QLabel* l = list->load(j, [](QLabel* made) {
                    made->setTextFormat(Qt::PlainText);
                    made->setFrameShape(QFrame::Box);
                });
                QFont f = lbldispinrevmode->font();
                f.setPointSizeF(exam.fontSize());
                l->setFont(f);
                setPlainText(l, text);
                twips::resize(l, measures.uniform.width, measures.uniform.height);
                l->show();
            }
        }
    }
    ShowDragType2Expln(exam);
    const FrameLayout l = layOut(Spacing::LaidOut);
    place(l, Spacing::LaidOut);
    // Unlike SetDragType2ScrollBar, a layout without a bar leaves the bar as it was.
    if (l.barShown) applyBar(l);
}

void MatchingQuestion::ShowDragType2Expln(QuestionHost& exam) {
    const auto header = readQuestionHeader(m_qid);
    // The label is shown even when the header has no explanation, with empty text; otherwise it
    // reads "Explanation" on its own line above the bank text.
    const QString text = header && !bankValueAbsent(header->explanation)
                             ? QStringLiteral("Explanation\n") + bankLines(header->explanation.toString())
                             : QString();
    QLabel* e = lbldragtype2explninrev;
    setPlainText(e, text);
    setPoints(e, exam.fontSize());
    twips::resize(e, twips::width(Fradragtype2ques) - kQuestionMargin, twips::height(e));
    fitHeight(e);
    e->show();
}

void MatchingQuestion::ArrangeDragType2(QuestionHost& exam) {
    if (m_qid == 0) return;
    // Measures are zeroed and taken again before the minimised check, so they are current whenever
    // the window is restored.
    measures = {};
    MeasureDragType2Labels(exam);
    if (exam.isMinimized()) return;
    // Both scroll values go to 0 first because layOut reads the vertical bar's current value.
    vscrdragtype2ques->setValue(0);
    HScrdragtype2ques->setValue(0);
    const int width = twips::width(Fradragtype2ques) - kQuestionMargin;
    twips::resize(lbldragtype2ques, width, twips::height(lbldragtype2ques));
    fitHeight(lbldragtype2ques);
    // The note and explanation are refitted only while an overlay is on screen.
    if (m_overlay != Overlay::None) {
        lbldispinrevmode->adjustSize();
        twips::resize(lbldragtype2explninrev, width, twips::height(lbldragtype2explninrev));
        fitHeight(lbldragtype2explninrev);
    }
    const FrameLayout l = layOut(Spacing::LaidOut);
    place(l, Spacing::LaidOut);
    applyBar(l);
}

// Relays out for a new scroll value without resizing; ignored while no question is shown.
void MatchingQuestion::vscrdragtype2ques_Change() {
    if (m_qid == 0) return;
    place(layOut(Spacing::Scrolled), Spacing::Scrolled);
}

// Fonts come first, so the re-measuring in ArrangeDragType2 sees the new sizes.
void MatchingQuestion::fontChanged(QuestionHost& exam, int) {
    SetDragType2Font(exam);
    ArrangeDragType2(exam);
}

// Every reset puts both bars at 0. A Step reset also clears target colours and zeroes the
// measures, which is why a Scrolled layout takes sizes from the labels themselves.
void MatchingQuestion::resetView(QuestionHost&, ViewReset why, bool) {
    vscrdragtype2ques->setValue(0);
    HScrdragtype2ques->setValue(0);
    if (why != ViewReset::Step) return;
    for (QLabel* t : std::as_const(lbldragtype2ansoption))
        if (!t->isHidden()) setBackColor(t, kEmpty);
    measures = {};
}

// Stops a drag in progress before the window goes.
void MatchingQuestion::examClosing(QuestionHost&) {
    if (m_drag) m_drag->cancel();
}
