#pragma once
// The frame the exam window's small child windows share: a fixed border
// without minimise and maximise buttons, a fixed inner size, centred on the
// screen.

#include <QString>

class Form;

void makeFixedChildFrame(Form* form, const QString& caption, int clientWidthTwips, int clientHeightTwips);
