// The start-up benchmark's baseline: a bare Qt Widgets program that shows one
// empty window of the login window's size. With QUOREND_QUIT_WHEN_SHOWN set it
// ends once the window has been painted, as the program does on its login
// window.
#include <QApplication>
#include <QWidget>

#include "startup/QuitWhenShown.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(794, 553);
    window.show();
    quitWhenShownIfAsked(&window);
    return app.exec();
}
