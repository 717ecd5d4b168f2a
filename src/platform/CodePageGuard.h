#pragma once
// What the candidate types goes into files in code page 1252 (the saved
// result, the simulator's session file): a letter the code page lacks would
// come back from such a file as "?", so the inputs do not take it. Text is
// first joined to its composed form (an "e" and a combining acute accent are
// the "é" the code page has); whatever still has no place is left out, the
// rest of the edit stays, and a note names what was left out.
//
// The note names every letter left out since it appeared and stays until the
// candidate leaves the input it is about: the focus goes to another control
// (another window, or the input's own menu, taking it for a while is no
// leaving), the input is hidden, or the program takes the note away (the
// input emptied or refilled, another question). It reads left to right
// whatever letters it names.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace codepage {

// The note for letters left out (as cp1252::lacked gives them), e.g.
// "Ł cannot be kept in a saved result and was left out", each letter named
// between Unicode's isolate marks (U+2068 ... U+2069), so that a letter
// written right to left turns neither the note nor its list around. A
// character that shows nothing on its own (a combining mark, a control or
// format character, a space of another kind) is named by its number,
// "U+0301"; one that `inFont` says the note's font lacks, by itself and its
// number, "漢 (U+6F22)", so that the note reads right where no font of the
// machine shows it.
QString leftOutNote(const QString& lacked, const std::function<bool(char32_t)>& inFont = {});
// Whether the font of `note` has a character.
std::function<bool(char32_t)> inFontOf(const QWidget* note);

// The note by an input: a label, hidden until an edit leaves a letter out.
// It is a member of the input's owner, which owns the label.
class LeftOutLabel : public QObject {
public:
    explicit LeftOutLabel(QLabel* label);

    // Letters an edit of `input` left out (cp1252::lacked): the note shows
    // them after those it names already, or alone where it was hidden or
    // about another input.
    void add(QWidget* input, QStringView lacked);
    // The note goes.
    void hide();

    QLabel* label() const { return m_label; }
    // The input the shown note is about; null while it is hidden.
    QWidget* input() const { return m_input; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QPointer<QWidget> m_input;
    QString m_lacked;  // each once, in the order they first came
};

// Guards one-line boxes of a question. The note is a child of the frame that
// holds the boxes and stands just under the box it is about, or just over it
// where the frame has no room under it or the note would cover another box
// there and not over it. It stands over what lies there (lines of the
// question, a box where the frame leaves no other place) and lets clicks
// through to it.
class BoxGuard : public QObject {
public:
    BoxGuard(QLabel* note, QObject* parent = nullptr);

    // Guards the box; a box guarded already is left as it is.
    void watch(QLineEdit* box);
    // The note goes (another question is shown, the boxes are emptied or
    // refilled).
    void hideNote();
    // Places the shown note again by its box, after a resize or a scroll.
    void relayout();

private:
    void edited(QLineEdit* box, const QString& typed);

    LeftOutLabel m_note;
    QList<QPointer<QLineEdit>> m_boxes;  // the boxes watched
};

}  // namespace codepage
