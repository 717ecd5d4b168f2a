#pragma once
// Creating the controls of a window: each is named (its objectName is the
// name the program knows it by) and placed in twips on its container.

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QFrame;
class QScrollBar;

#include <cstdint>
#include <utility>

#include "platform/Text.h"
#include "platform/Twips.h"

// A control of type W on `parent`, e.g.
//     auto* ok = newControl<QPushButton>(frame, "cmdOk", 4200, 240, 1455, 375, "&Ok");
// The trailing arguments go to W's constructor before the parent.
template <class W, class... Args>
W* newControl(QWidget* parent, const QString& name, int left, int top, int width, int height, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    twips::place(w, left, top, width, height);
    return w;
}

// A label resized to its text on one line (its size hint).
inline void sizeToText(QLabel* l) { l->resize(l->sizeHint()); }

// The same in `font`, for the controls of a window that share one.
template <class W, class... Args>
W* newControl(const QFont& font, QWidget* parent, const QString& name, int left, int top, int width, int height,
              Args&&... args) {
    W* w = newControl<W>(parent, name, left, top, width, height, std::forward<Args>(args)...);
    w->setFont(font);
    return w;
}

// A label for plain text in `font`, hidden until its window shows it.
QLabel* newPlainLabel(const QFont& font, QWidget* parent, const QString& name, int left, int top, int width,
                      int height);

// A label showing `text` as plain text in its window's font.
QLabel* newTextLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                     int height);

// The bottom of a frame's caption, in pixels inside the frame (0 for a frame
// without one): controls placed in the frame start below it.
int captionBottom(const QGroupBox* frame);

// A label showing `text` as plain text in `font`, placed at a point and sized
// to its text.
inline QLabel* newSizedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                             const QFont& font) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    setPlainText(l, text);
    twips::move(l, left, top);
    l->adjustSize();
    return l;
}

// A borderless frame filled with `colour` (a colour value, blue in the high
// byte, or a system colour).
QFrame* newFilledFrame(QWidget* parent, const QString& name, std::uint32_t colour, int left, int top, int width,
                       int height);

// A scroll bar with nothing to scroll yet (range 0 to 0), moving `step` twips
// at a small or a large change; hidden until its window shows it.
QScrollBar* newScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation, int left, int top,
                         int width, int height, int step);

// Checks or clears an option button or a check box; an option button leaves
// its group for a moment to be cleared.
void setChosen(QAbstractButton* b, bool chosen);
