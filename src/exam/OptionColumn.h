#pragma once
// The column of options of a single-answer ("S") or multiple-answer ("M")
// choice: a row per option, an option button ("S") or a check box ("M")
// with the option's text right of it, word-wrapped, and the rows one under
// the other by the heights of their texts. The single-question frame of the
// exam window shows a question's options in one, the sub-question panel of
// testlets and simlets a sub-question's.
//
// The column works on the control arrays of its owner, which keeps their
// names, templates and places: row i is element i of each array, row 0 the
// invisible templates. The rows loaded are all of one kind.

#include <QList>
#include <QString>
#include <QVector>

#include "exam/ChoiceRules.h"
#include "ui/ControlArray.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

template <class Text>
class OptionColumn {
public:
    OptionColumn(ControlArray<QRadioButton>& buttons, ControlArray<QCheckBox>& boxes, ControlArray<Text>& texts)
        : m_buttons(buttons), m_boxes(boxes), m_texts(texts) {}

    // The rows loaded (1 to count()).
    int count() const { return m_texts.ubound(); }
    // The check box of row `row` when it has one, else its option button.
    QAbstractButton* choice(int row) const;
    Text* text(int row) const { return m_texts[row]; }

    // Adds a row of `kind` for the option text `answer` and returns its
    // number: the button or box at `left` (at its template's top), named for
    // accessibility by the option, and the text `textGap` right of it,
    // `textWidth` wide and as high as it needs; both in `points` and shown.
    int addRow(ChoiceKind kind, const QString& answer, int left, int textGap, int textWidth, double points);
    // Places every row across again: the button or box at `left`, `width`
    // wide, the text `textGap` right of it, `textWidth` wide and as high as
    // it needs. The tops stay.
    void placeAcross(int left, int width, int textGap, int textWidth);
    // Puts row `row` (its button or box and its text) at `top`.
    void moveRow(int row, int top);
    // Stacks the rows: the first at `firstTop`, each further one `gap` under
    // the bottom of the text above it. Returns the tops.
    QVector<int> stack(int firstTop, int gap);

    // The rows whose button or box is chosen, in order.
    QList<int> chosenRows() const;
    // Chooses row `row` and colours its text as correct.
    void markCorrect(int row);
    // Clears the choice on screen: the first chosen option button, or every
    // ticked box; their texts go back to the window colour.
    void clearChosen();
    // Every row usable, or read-only.
    void setEnabled(bool enabled);
    // Every row in `points`, or `step` points larger; the texts take the
    // height they then need.
    void setTextSize(double points);
    void stepTextSize(int step);
    // Removes every row.
    void unload();

private:
    ControlArray<QRadioButton>& m_buttons;
    ControlArray<QCheckBox>& m_boxes;
    ControlArray<Text>& m_texts;
};
