#pragma once
// The application object. A statement that fails inside an event handler (a
// database damaged after start, a file gone) ends that handler with a message
// naming the cause instead of ending the program. It wires the windows to one
// another when it is made (see WindowWiring.h).

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
