/*
 * Builds the application object, which wires the windows once when it is made, and turns a
 * standard exception thrown inside any event handler into a message box.
 */
#include "startup/Application.h"

#include <exception>

#include "platform/MsgBox.h"
#include "startup/WindowWiring.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { wireWindows(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), MsgIcon::Critical, QStringLiteral("Quorend"));
    }
    // Returning false reports the event as unhandled.
    return false;
}
