/*
 * Builds and runs the frame shared by question types. create makes a hidden white frame holding
 * the question label, a note label and a vertical scroll bar. showQuestion fills the label and
 * records its top in questionTop; the type then stacks its controls at questionBottom and passes
 * their end to fitScrollBar. Moving the bar runs scrolled, which sets the label to questionTop
 * minus the bar value, puts the note 100 twips under it and calls the type's follow callback.
 * questionTop must therefore be set before the bar moves.
 */
#include "questions/TypeFrame.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "questions/PictureArea.h"

using namespace examlayout;

void TypeFrame::create(QWidget* parent, const FrameDesign& d) {
    frame = new QFrame(parent);
    frame->setObjectName(d.frame);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    setBackColor(frame, 0xFFFFFF);
    // Only the top is derived, through bandTop; the left, width and height are used as designed.
    twips::place(frame, d.left, bandTop(d.designTop), d.width, d.height);
    frame->hide();

    question = new QLabel(frame);
    question->setObjectName(d.label);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    // The label is 1860 twips narrower than the frame and starts 315 high; fitHeight later gives
    // it the height its text needs.
    twips::place(question, d.labelLeft, d.labelTop, d.width - 1860, 315);
    question->hide();

    note = new QLabel(frame);
    note->setObjectName(d.note);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    setForeColor(note, 0x0000C0);  // dark red
    twips::place(note, d.labelLeft, d.labelTop, d.width - 1860, 315);
    note->hide();

    bar = new QScrollBar(Qt::Vertical, frame);
    bar->setObjectName(d.bar);
    twips::place(bar, d.barLeft, 0, 255, d.barHeight);
    // Step and page are both 360 twips. The range stays 0..0 until fitScrollBar finds content that
    // reaches past the frame.
    bar->setSingleStep(360);
    bar->setPageStep(360);
    bar->setRange(0, 0);
    bar->hide();
    QObject::connect(bar, &QScrollBar::valueChanged, frame, [this] { scrolled(); });
}

void TypeFrame::scrolled() {
    twips::move(question, twips::left(question), questionTop - bar->value());
    twips::move(note, twips::left(note), bottom(question) + 100);
    if (m_follow) m_follow();
}

void TypeFrame::relayout() {
    questionTop = twips::top(question);
    fitHeight(question);
    // isVisibleTo is used because the frame itself may be hidden; the note is refitted only when
    // it would show with the frame.
    if (note->isVisibleTo(frame)) {
        twips::resize(note, twips::width(question), twips::height(note));
        fitHeight(note);
    }
    scrolled();
}

void TypeFrame::showQuestion(const QString& text, bool greyed) {
    // The width is taken from the frame each time, because a resize may have changed the frame's
    // width since the last question.
    twips::resize(question, twips::width(frame) - 1860, twips::height(question));
    setPlainText(question, bankLines(text));
    fitHeight(question);
    question->setEnabled(!greyed);
    question->show();
    questionTop = twips::top(question);
    // Every new question starts without a note; a type shows one afterwards if it needs it.
    showNote({});
}

void TypeFrame::showNote(const QString& text) {
    note->setText(text);
    note->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    twips::place(note, twips::left(question), bottom(question) + 100, twips::width(question), twips::height(note));
    fitHeight(note);
}

int TypeFrame::questionBottom() const { return note->isVisibleTo(frame) ? bottom(note) : bottom(question); }

void TypeFrame::show() {
    frame->show();
    frame->raise();
}

void TypeFrame::hide() {
    bar->setValue(0);
    // setValue(0) runs before the range shrinks, so the label moves back through scrolled when the
    // value changes. The 0..0 range then leaves nothing to scroll.
    bar->setRange(0, 0);
    bar->hide();
    frame->hide();
}

void TypeFrame::fitScrollBar(int end) {
    const int max = picturelayout::scrollMax(end, twips::height(frame));
    // A zero maximum leaves the bar unchanged, so a bar shown for an earlier question stays until
    // hide() runs.
    if (max == 0) return;
    bar->setRange(0, max);
    bar->show();
}
