/*
 * Builds labels, filled frames and scroll bars on top of newControl, which names and places each
 * in twips; the plain label and the scroll bar start hidden. captionBottom asks the frame's own
 * style where its caption ends, and setChosen clears a button without its exclusive group getting
 * in the way.
 */
#include "ui/Controls.h"

#include <QAbstractButton>
#include <QFrame>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

int captionBottom(const QGroupBox* frame) {
    // A blank caption takes no room, so controls may start at the frame's top.
    if (frame->title().trimmed().isEmpty()) return 0;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    // QRect::bottom() is the last row inside the caption, so one is added: a caption at y 0, 16
    // high, gives 16.
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame).bottom() + 1;
}

QLabel* newPlainLabel(const QFont& font, QWidget* parent, const QString& name, int left, int top, int width,
                      int height) {
    auto* l = newControl<QLabel>(font, parent, name, left, top, width, height);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}

QLabel* newTextLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                     int height) {
    auto* l = newControl<QLabel>(parent, name, left, top, width, height);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QFrame* newFilledFrame(QWidget* parent, const QString& name, std::uint32_t colour, int left, int top, int width,
                       int height) {
    auto* f = newControl<QFrame>(parent, name, left, top, width, height);
    f->setAutoFillBackground(true);
    setBackColor(f, colour);
    return f;
}

QScrollBar* newScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation, int left, int top,
                         int width, int height, int step) {
    auto* bar = newControl<QScrollBar>(parent, name, left, top, width, height, orientation);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    bar->setRange(0, 0);
    bar->hide();
    return bar;
}

void setChosen(QAbstractButton* b, bool chosen) {
    if (chosen || !b->autoExclusive()) {
        b->setChecked(chosen);
        return;
    }
    // An auto-exclusive button that is checked cannot be unchecked directly, so it leaves its
    // group while it is cleared.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}
