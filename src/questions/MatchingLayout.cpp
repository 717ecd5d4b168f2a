/*
 * Turns text lengths and label counts into twips positions for the matching frame, without
 * touching any widgets. measure picks the label sizes; layOut stacks the question, both columns
 * and any read-only overlay, and decides the scroll bar; dragScroll steps the bar while an item is
 * dragged.
 */
#include "questions/MatchingLayout.h"

namespace matching {

Measures measure(const QStringList& items, const QStringList& targets, const TextMeasure& size) {
    Measures m;
    for (const QString& text : items) {
        // Only a strictly longer text replaces the size, so the first of equal length wins, and an
        // empty list leaves 0 by 0.
        if (text.size() <= m.maxItemLen) continue;
        m.maxItemLen = int(text.size());
        m.item = size(text);
    }
    for (const QString& text : targets) {
        if (text.size() <= m.maxTargetLen) continue;
        m.maxTargetLen = int(text.size());
        m.target = size(text);
    }
    // Items of 1200×250 and targets of 900×300 give a uniform size of 1200×300.
    m.uniform = {qMax(m.item.width, m.target.width), qMax(m.item.height, m.target.height)};
    return m;
}

namespace {

// `count` labels of `height` stacked: the first `first` under `anchorBottom`,
// each next one `gap` under the one before.
QVector<int> stack(int anchorBottom, int count, int height, int first, int gap) {
    QVector<int> tops;
    tops.reserve(count);
    // With anchor 1000, height 300, first 250 and gap 250, three labels get tops of 1250, 1800 and
    // 2350.
    for (int i = 0; i < count; ++i) tops << (i == 0 ? anchorBottom + first : tops.last() + height + gap);
    return tops;
}

int bottomOf(const QVector<int>& tops, int height, int otherwise) {
    // With no labels, the bottom is the anchor itself.
    return tops.isEmpty() ? otherwise : tops.last() + height;
}

}  // namespace

FrameLayout layOut(const FrameInput& in) {
    FrameLayout out;
    const bool laidOut = in.spacing == Spacing::LaidOut;
    // Only the scrolled spacing subtracts the scroll value; a fresh layout takes the stored top as
    // it is.
    out.questionTop = laidOut ? in.questionTop : in.questionTop - in.scroll;
    const int questionBottom = out.questionTop + in.questionHeight;
    const int h = in.uniform.height;
    const int first = laidOut ? 250 : 180;
    const int gap = laidOut ? 250 : 225;
    out.itemTops = stack(questionBottom, in.items, h, first, gap);
    out.targetTops = stack(questionBottom, in.targets, h, first, gap);
    out.targetLeft = in.itemLeft + in.uniform.width + kColumnGap;
    // When the counts are equal, the item column counts as the longer one.
    const QVector<int>& longer = in.items < in.targets ? out.targetTops : out.itemTops;
    out.longerBottom = bottomOf(longer, h, questionBottom);

    const bool saved = in.overlay == Overlay::SavedWrong || in.overlay == Overlay::SavedCorrect;
    if (in.overlay == Overlay::GradeReview || in.overlay == Overlay::SavedWrong) {
        out.noteShown = true;
        // The note gap is 50 only for a stored wrong result while scrolled; it is 100 otherwise.
        const int noteGap = laidOut || !saved ? 100 : 50;
        out.noteTop = out.longerBottom + noteGap;
        const int noteBottom = out.noteTop + in.noteHeight;
        const int firstPair = laidOut ? 300 : (saved ? 50 : 100);
        out.pairTops = stack(noteBottom, in.pairs, h, firstPair, gap);
        out.explanationShown = true;
        // With no pairs, the explanation sits 100 under the note.
        out.explanationTop = bottomOf(out.pairTops, h, noteBottom) + 100;
    } else if (in.overlay == Overlay::SavedCorrect) {
        out.explanationShown = true;
        out.explanationTop = out.longerBottom + (laidOut ? 100 : 50);
    }

    const int reach = out.explanationShown ? out.explanationTop + in.explanationHeight : out.longerBottom;
    if (reach > in.frameHeight) {
        out.barShown = true;
        // A read-only reach of 5000 gives a maximum of 4639; an answering reach of 5000 gives
        // 5359.
        out.barMaximum = out.explanationShown ? reach - kLargeChange - 1 : reach + kLargeChange - 1;
    }
    return out;
}

int dragScroll(int targetTop, int targetHeight, int x, int y, int frameHeight, int value, int maximum,
               bool barShown) {
    if (!barShown) return value;
    // The 40 step is taken only if it stays within the maximum: at value 990 with maximum 1000 the
    // value stays at 990.
    if (targetTop + targetHeight + x + y >= frameHeight && value + kDragScrollStep <= maximum)
        return value + kDragScrollStep;
    return value;
}

}  // namespace matching
