#pragma once
// The program's widget style: the platform's own, except that its standard
// icons (the menu bar's overflow arrow, the message boxes' symbols) are read
// from their image files when first drawn, not when a widget asks for one.
// Every menu bar asks for its overflow arrow as it is made, and reading it
// loads the image readers: work the first window would otherwise pay for
// before it is shown, for an arrow that shows only when a menu bar is too
// narrow for its menus.

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the platform's default style.
    ProgramStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes ProgramStyle the style of every widget; call once the application exists.
void installProgramStyle();
