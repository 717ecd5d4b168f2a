#pragma once
// The layout arithmetic of the sub-question panel of testlets and simlets,
// in twips: the answer rows stack under the sub-question text, and the
// panel's scroll bar appears when the last row reaches below the frame.

#include <QVector>

#include <optional>

namespace subquestionlayout {

constexpr int kRowGap = 200;        // between the bottom of a row and the next row
constexpr int kTemplateGap = 100;   // between the sub-question text and the template row
constexpr int kScrollStep = 360;    // SmallChange and LargeChange of every bar

// The top of the template answer row under the sub-question text.
inline int templateTop(int textTop, int textHeight) { return textTop + textHeight + kTemplateGap; }

// The tops of answer rows of the given heights: the first at `firstTop`,
// each further one `kRowGap` below the bottom of the one before.
inline QVector<int> stackTops(int firstTop, const QVector<int>& heights) {
    QVector<int> tops;
    tops.reserve(heights.size());
    int top = firstTop;
    for (int h : heights) {
        tops.push_back(top);
        top += h + kRowGap;
    }
    return tops;
}

// The bar's maximum when a bottom edge reaches below a frame of `frameHeight`;
// none when it fits. `less` is taken off the bottom edge.
inline std::optional<int> barMaximum(int bottom, int frameHeight, int less = 0) {
    if (bottom <= frameHeight) return std::nullopt;
    return bottom - less;
}

// The bar value that brings the first correct option of a single-answer
// sub-question into view: 150 above the template row; none when that would
// fall below the bar's minimum (the bar stays where it is).
inline std::optional<int> showAnswerValue(int optionBottom, int frameHeight, int templateOptionTop) {
    if (optionBottom <= frameHeight || templateOptionTop - 150 < 0) return std::nullopt;
    return templateOptionTop - 150;
}

}  // namespace subquestionlayout
