/*
 * Lays out a column of answer rows, each a choice control (an option button or a check box) with a
 * text label to its right. The rows live in three control arrays that share row numbers from 1.
 * Rows are added one at a time and then stacked, resized or re-placed as a group. Every loop walks
 * rows 1..count(), so all three arrays must hold the same rows. The two explicit instantiations at
 * the end are the only text types compiled here.
 */
#include "exam/OptionColumn.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "platform/Text.h"
#include "ui/Controls.h"

using namespace examlayout;

template <class Text>
QAbstractButton* OptionColumn<Text>::choice(int row) const {
    // A row uses its check box whenever that array has one loaded; row 0 always gives the option
    // button.
    if (m_boxes.isLoaded(row) && row > 0) return m_boxes[row];
    return m_buttons[row];
}

template <class Text>
int OptionColumn<Text>::addRow(ChoiceKind kind, const QString& answer, int left, int textGap, int textWidth,
                               double points) {
    // A new row takes the next number after the rows already there, starting at 1.
    const int row = count() + 1;
    QAbstractButton* b = kind == ChoiceKind::Single ? static_cast<QAbstractButton*>(m_buttons.load(row))
                                                    : static_cast<QAbstractButton*>(m_boxes.load(row));
    // The setup makes the text plain and word-wrapped, so that fitHeight can give it its wrapped
    // height.
    Text* text = m_texts.load(row, [](Text* l) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
    });
    twips::move(b, left, twips::top(b));
    b->setAccessibleName(answer);
    setPoints(b, points);
    setPlainText(text, bankLines(answer));
    // The text starts textGap twips right of the control's right edge and keeps its own top until
    // the column is stacked.
    twips::place(text, twips::left(b) + twips::width(b) + textGap, twips::top(text), textWidth, twips::height(text));
    setPoints(text, points);
    fitHeight(text);
    b->show();
    text->show();
    return row;
}

template <class Text>
void OptionColumn<Text>::placeAcross(int left, int width, int textGap, int textWidth) {
    for (int row = 1; row <= count(); ++row) {
        QAbstractButton* b = choice(row);
        twips::place(b, left, twips::top(b), width, twips::height(b));
        twips::place(text(row), left + width + textGap, twips::top(text(row)), textWidth, twips::height(text(row)));
        fitHeight(text(row));
    }
}

template <class Text>
void OptionColumn<Text>::moveRow(int row, int top) {
    twips::move(choice(row), twips::left(choice(row)), top);
    twips::move(text(row), twips::left(text(row)), top);
}

template <class Text>
QVector<int> OptionColumn<Text>::stack(int firstTop, int gap) {
    QVector<int> tops;
    for (int row = 1; row <= count(); ++row) {
        // Each later row starts gap twips under the previous text's bottom, because the wrapped
        // text sets a row's height. With firstTop 1000, a first text of 400 twips and gap 100, row
        // 2 starts at 1500.
        tops.push_back(row == 1 ? firstTop : bottom(text(row - 1)) + gap);
        moveRow(row, tops.back());
    }
    return tops;
}

template <class Text>
QList<int> OptionColumn<Text>::chosenRows() const {
    QList<int> rows;
    for (int row = 1; row <= count(); ++row)
        if (choice(row)->isChecked()) rows << row;
    return rows;
}

template <class Text>
void OptionColumn<Text>::markCorrect(int row) {
    setChosen(choice(row), true);
    setBackColor(text(row), kCorrectColour);
}

template <class Text>
void OptionColumn<Text>::clearChosen() {
    // Whether row 1 has a check box decides the kind: with option buttons the loop stops after the
    // first checked row, with check boxes it clears every checked one.
    const bool single = !m_boxes.isLoaded(1);
    for (int row = 1; row <= count(); ++row) {
        QAbstractButton* b = choice(row);
        if (!b || !b->isChecked()) continue;
        setChosen(b, false);
        // The text goes back to the window colour, which undoes the green set by markCorrect.
        if (Text* t = text(row)) setBackColor(t, kWindowColour);
        if (single) break;
    }
}

template <class Text>
void OptionColumn<Text>::setEnabled(bool enabled) {
    for (int row = 1; row <= count(); ++row) {
        choice(row)->setEnabled(enabled);
        text(row)->setEnabled(enabled);
    }
}

template <class Text>
void OptionColumn<Text>::setTextSize(double points) {
    for (int row = 1; row <= count(); ++row) {
        setPoints(choice(row), points);
        setPoints(text(row), points);
        // Rows are not moved here; their tops stay as they were until stack runs again.
        fitHeight(text(row));
    }
}

template <class Text>
void OptionColumn<Text>::stepTextSize(int step) {
    for (int row = 1; row <= count(); ++row) {
        addPoints(choice(row), step);
        addPoints(text(row), step);
        // As with setTextSize, each text is refitted for its new wrap while its top stays put.
        fitHeight(text(row));
    }
}

template <class Text>
void OptionColumn<Text>::unload() {
    m_buttons.unloadAll();
    m_boxes.unloadAll();
    m_texts.unloadAll();
}

// The exam window's answer texts take a click; the sub-question panel's are plain labels.
template class OptionColumn<ClickLabel>;
template class OptionColumn<QLabel>;
