#pragma once
// One-line boxes whose text goes into a file in code page 1252 (the saved
// result): a letter the code page lacks would come back from that file as
// "?", so the box does not take it. Whichever way the candidate puts text in
// (keys, paste, a drop, an input method), the letters the code page lacks
// are left out, the rest of the edit stays, and a note by the box names what
// was left out until the next edit that keeps every letter. A line break
// (pasted) becomes the blank the box shows for it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace codepage {

// The note for letters left out (as cp1252::lacked gives them), e.g.
// "Ł cannot be kept in a saved result and was left out". A character that
// shows nothing on its own (a combining mark, a control or format character,
// a space of another kind) is named by its number, "U+0301"; one that
// `inFont` says the note's font lacks, by itself and its number, "漢 (U+6F22)",
// so that the note reads right where no font of the machine shows it.
QString leftOutNote(const QString& lacked, const std::function<bool(char32_t)>& inFont = {});
// Whether the font of `note` has a character.
std::function<bool(char32_t)> inFontOf(const QWidget* note);

class BoxGuard : public QObject {
public:
    // Puts the shown note by the box it is about.
    using Place = std::function<void(QLabel* note, const QLineEdit* box)>;
    // `note` is hidden until a box leaves a letter out.
    BoxGuard(QLabel* note, Place place, QObject* parent = nullptr);

    // Guards the box; a box guarded already is left as it is.
    void watch(QLineEdit* box);
    // The note goes (another question is shown, the boxes are refilled).
    void hideNote();
    // Places the shown note again by its box, after a resize.
    void relayout();

    // Places the note just under `frame`, in its parent, at the left of the
    // box as far as the note fits in the parent's width.
    static Place underFrame(const QWidget* frame);

private:
    void edited(QLineEdit* box, const QString& typed);

    QLabel* m_note;
    Place m_place;
    QPointer<QLineEdit> m_box;  // the box the shown note is about
};

}  // namespace codepage
