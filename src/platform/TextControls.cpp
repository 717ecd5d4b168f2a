#include "platform/Text.h"

#include <QAbstractButton>
#include <QLabel>

// The two functions of Text.h that touch a widget, built with the windows;
// the rest of Text.h is plain text handling that the rules use as well.

void setPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void setButtonText(QAbstractButton* button, const QString& text) { button->setText(captionText(text)); }
