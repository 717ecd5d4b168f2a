#pragma once
// The fill-in picture question ("F2") without its widgets: up to twelve
// text boxes placed on a picture, each paired with one answer row of the
// question. Box i (from 0) takes its place from the question's i-th used
// "TextBox" row of Coordinates1 (stored order) and belongs to its i-th
// visible FillNBlankType2 row (AnsSrNo order). Measures are twips from the
// picture's top-left corner.
//
// Only boxes with both a place and an answer row are shown, and never more
// than twelve: a box that could be typed into always has a row to keep its
// text, and no row is ever addressed through a box that does not exist.

#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

struct TypeRules;

namespace fillpicture {

constexpr int kMaxBoxes = 12;

// One answer row: its row id (to write it back), the expected text and the
// stored one (Null until the question is first left).
struct AnswerRow {
    qint64 rowId = 0;
    QString answer;
    QVariant typed;
};

struct Layout {
    QString picturePath;                 // as the bank names it; empty without a row
    std::optional<QSize> pictureArea;    // the "PictureBox" row's size; none without one
    QVector<QRect> places;               // the used "TextBox" rows, in stored order
    QVector<AnswerRow> rows;             // the visible answer rows, in AnsSrNo order
    // The boxes shown: as many as have both a place and a row, at most twelve.
    int boxCount() const;
    // Rows that have a box of their own, at most twelve: restore, save and
    // Show Ans work over these.
    int rowCount() const;
    // Why some rows or places are left without a box; empty when none are.
    QString problem(int qid) const;
};

Layout readLayout(int qid);

// Writes the typed texts back, text i into row i: exactly as typed, empty
// text for an empty box. Only the rows that have a box (texts beyond them
// are ignored).
void saveTexts(const Layout& layout, const QVector<QString>& texts);

// The stored text of row i as a box shows it (Null as empty text).
QString shownText(const AnswerRow& row);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace fillpicture
