#pragma once
// What the exam window's small child windows share: a fixed border without
// minimise and maximise buttons and a fixed inner size, centred on the
// screen; their time label and their command buttons.

#include <QString>

class Form;
class QLabel;
class QPushButton;
class QWidget;

void makeFixedChildFrame(Form* form, const QString& caption, int clientWidthTwips, int clientHeightTwips);

// The label `lblTime` the exam clock writes the remaining time into.
QLabel* addTimeLabel(QWidget* parent, int left, int top, int width, int height);

// A command button named `name`, placed in twips.
QPushButton* addCommandButton(QWidget* parent, const QString& caption, const QString& name, int left, int top,
                              int width, int height);
