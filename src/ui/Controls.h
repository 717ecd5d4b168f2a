#pragma once
// Creating the controls of a window: each is named (its objectName is the
// name the program knows it by) and placed in twips on its container.

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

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
