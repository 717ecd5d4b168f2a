/*
 * Gives a window a fixed single border at its present size, and shows a form modeless, or modally
 * over any other modal window so it stays usable.
 */
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QWidget>

#include "ui/Forms.h"

void setFixedSingleBorder(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(window->size());
}

void showModelessOrOnTop(Form* form) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != form) {
        form->hide();
        forms::showModal(form);
    } else {
        forms::showModeless(form);
    }
}
