#pragma once
// The application object. A statement that fails inside an event handler (a
// database damaged after start, a file gone) ends that handler with a message
// naming the cause instead of ending the program.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
