/*
 * Helpers for the exam's child windows. makeFixedChildFrame gives a window a title bar with only a
 * close button, sets its inner size in twips, fixes the outer size at what that produces and
 * centres it. The other two make a named widget and place it in twips.
 */
#include "exam/ChildFrame.h"

#include <QLabel>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "ui/Form.h"

void makeFixedChildFrame(Form* form, const QString& caption, int clientWidthTwips, int clientHeightTwips) {
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form->setWindowTitle(caption);
    form->setClientSize(clientWidthTwips, clientHeightTwips);
    // Fixed at the size that setClientSize produced, so the user cannot resize it.
    form->setFixedSize(form->size());
    form->centreOnScreen();
}

QLabel* addTimeLabel(QWidget* parent, int left, int top, int width, int height) {
    auto* label = new QLabel(parent);
    // Named so the label can be found among the window's children by that name.
    label->setObjectName(QStringLiteral("lblTime"));
    label->setFont(namedFont(QStringLiteral("MS Sans Serif"), 14.25, true));
    twips::place(label, left, top, width, height);
    return label;
}

QPushButton* addCommandButton(QWidget* parent, const QString& caption, const QString& name, int left, int top,
                              int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    twips::place(button, left, top, width, height);
    return button;
}
