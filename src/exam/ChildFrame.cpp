#include "exam/ChildFrame.h"

#include "ui/Form.h"

void makeFixedChildFrame(Form* form, const QString& caption, int clientWidthTwips, int clientHeightTwips) {
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form->setWindowTitle(caption);
    form->setClientSize(clientWidthTwips, clientHeightTwips);
    form->setFixedSize(form->size());
    form->centreOnScreen();
}
