#pragma once
// Layout arithmetic of the matching question ("DT2"), in twips: the one size
// that items and targets share, the two columns stacked under the question,
// the read-only overlay (note, correct pairs, explanation) under the longer
// column, the scroll bar, and the scrolling while an item is dragged near
// the bottom of the frame. No widgets: the handler measures its texts and
// moves its labels to what these functions compute.

#include <QStringList>
#include <QVector>

#include <functional>

namespace matching {

constexpr int kLabelCount = 10;      // item labels, and as many target labels
constexpr int kItemLeft = 360;       // left of the question and of the items
constexpr int kQuestionMargin = 1860;  // question width = frame width - this
constexpr int kColumnGap = 2000;     // from the items' right edge to the targets
constexpr int kLargeChange = 360;    // the scroll bar's small and large change
constexpr int kDragScrollStep = 40;  // scroll while an item hovers near the bottom

struct LabelSize {
    int width = 0;
    int height = 0;
    bool operator==(const LabelSize&) const = default;
};

// The measures of one question: the longest item and target texts in
// characters, the size of each, and the size every item and target takes.
struct Measures {
    int maxItemLen = 0;
    int maxTargetLen = 0;
    LabelSize item;
    LabelSize target;
    LabelSize uniform;
    bool operator==(const Measures&) const = default;
};

// The size a text takes on one line (a label sized to it).
using TextMeasure = std::function<LabelSize(const QString&)>;

// Sizes follow the text with the most characters (not the widest one); of
// two texts of equal length the first counts. The uniform size is the larger
// width and the larger height of the two.
Measures measure(const QStringList& items, const QStringList& targets, const TextMeasure& size);

// What the read-only modes add under the columns.
enum class Overlay {
    None,             // answering: nothing
    GradeReview,      // the note, the correct pairs and the explanation
    SavedWrong,       // a stored wrong answer: the same
    SavedCorrect,     // a stored right answer: the explanation alone
};

// Laid out afresh (display, resize, text size) or moved by the scroll bar
// (tighter gaps, see below).
enum class Spacing { LaidOut, Scrolled };

struct FrameInput {
    int frameHeight = 0;
    int questionTop = 0;     // the top stored when the question was shown
    int questionHeight = 0;
    int itemLeft = kItemLeft;  // the items' left (scaled with the window)
    int items = 0;           // item labels shown
    int targets = 0;         // target labels shown
    LabelSize uniform;
    Overlay overlay = Overlay::None;
    int noteHeight = 0;
    int pairs = 0;           // correct pairs listed (one per item row)
    int explanationHeight = 0;
    int scroll = 0;          // the scroll bar's value (Scrolled only)
    Spacing spacing = Spacing::LaidOut;
};

struct FrameLayout {
    int questionTop = 0;
    QVector<int> itemTops;
    QVector<int> targetTops;
    int targetLeft = 0;
    int longerBottom = 0;    // bottom of the longer column (the question's without labels)
    bool noteShown = false;
    int noteTop = 0;
    QVector<int> pairTops;
    bool explanationShown = false;
    int explanationTop = 0;
    // The scroll bar (LaidOut only): shown with this maximum, else hidden at 0.
    bool barShown = false;
    int barMaximum = 0;
};

// Laid out: items and targets 250 under the question and under each other,
// the note 100 under the longer column, the first pair 300 under the note,
// the next ones 250 apart, the explanation 100 under the last pair (or 100
// under the longer column when it stands alone). Scrolled: the question at
// its stored top less the scroll value, items and targets 180 under the
// question and 225 apart; in the grade review the note 100 under the longer
// column and the first pair 100 under the note, in a stored result 50 and
// 50 (the explanation alone 50 under the longer column); the next pairs 225
// apart and the explanation 100 under the last pair.
// The bar follows the explanation in the read-only modes (maximum its bottom
// less 361), else the longer column (maximum its bottom plus 359); it is
// hidden when that bottom is within the frame.
FrameLayout layOut(const FrameInput& in);

// The scroll value while an item hovers at (x, y) over a target whose top
// and height are given: it grows by 40, up to the maximum, when the target's
// bottom plus x plus y reaches the frame's bottom; otherwise it stays. Only
// while the bar is shown.
int dragScroll(int targetTop, int targetHeight, int x, int y, int frameHeight, int value, int maximum,
               bool barShown);

}  // namespace matching
