#include "ui/Controls.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

int captionBottom(const QGroupBox* frame) {
    if (frame->title().trimmed().isEmpty()) return 0;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame).bottom() + 1;
}
