/*
 * Builds the About window in code: its icon, labels, rule line and OK button are placed in twips
 * by the constructor, while the labels' texts are filled only when the window loads. The icon is
 * the application's window icon, or the style's computer icon when none is set. Pressing OK by
 * mouse, Enter or Esc unloads the window. showAbout shows the window from forms::get modeless, or
 * modally on top when another modal window is up.
 */
#include "ui/frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QStyle>

#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/Version.h"
#include "ui/Commands.h"
#include "ui/Forms.h"
#include "ui/WindowStyle.h"

namespace {
QLabel* label(QWidget* parent, const QString& name, int left, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(namedFont(QStringLiteral("Book Antiqua"), 11.25));
    twips::move(l, left, top);
    return l;
}
// label() only moves a label and never sizes it, so the label is sized here to the text it has
// just been given.
void setSizedText(QLabel* l, const QString& text) {
    setPlainText(l, text);
    l->adjustSize();
}
}  // namespace

frmAbout::frmAbout() {
    QWidget* c = client();

    picIcon = new QLabel(c);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    twips::place(picIcon, 240, 240, 540, 540);
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(picIcon->size()));

    lblTitle = label(c, QStringLiteral("lblTitle"), 1050, 240);
    setForeColor(lblTitle, 0x000000);
    lblVersion = label(c, QStringLiteral("lblVersion"), 1050, 780);
    lblDescription = label(c, QStringLiteral("lblDescription"), 1050, 1125);
    setForeColor(lblDescription, 0x000000);

    auto* line = new QFrame(c);
    line->setObjectName(QStringLiteral("Line1"));
    twips::place(line, 120, 1560, 6480, 15);
    setBackColor(line, 0x808080);

    cmdOK = new QPushButton(QStringLiteral("OK"), c);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(namedFont(QStringLiteral("Book Antiqua"), 11.25));
    twips::place(cmdOK, 5040, 1800, 1260, 345);
    // Both the default and the cancel button: Enter and Esc press it.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // The client size must be set first, because setFixedSingleBorder fixes the window at whatever
    // size it has when it is called.
    setClientSize(6720, 2430);
    setFixedSingleBorder(this);
    centreOnScreen();
}

// The texts are set at load rather than in the constructor, and each label is sized afresh to its
// text.
void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + programTitle());
    setSizedText(lblVersion, QStringLiteral("Version ") + programVersion());
    setSizedText(lblTitle, QStringLiteral("Quorend for Torvel-371-905"));
    setSizedText(lblDescription, QStringLiteral("Practice tests for the Torvel exam."));
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: cmdOK->click(); break;
    // Any other key goes on to Form, so its own key handling is kept.
    default: Form::keyPressEvent(e);
    }
}

void frmAbout::cmdOK_Click() { forms::unload(this); }

void showAbout() { showModelessOrOnTop(forms::get<frmAbout>()); }
