#include "platform/SimCtl.h"

#include "platform/console/ConsoleSession.h"
#include "platform/console/RouterConsole.h"

namespace {
SimCtlFactory& factory() {
    static SimCtlFactory f;
    return f;
}
}  // namespace

QString SimCtl::startBanner() { return console::ConsoleSession::banner(); }

bool SimCtl::nothingTyped(const QString& sessionText) { return console::ConsoleSession::nothingTyped(sessionText); }

SimCtl* createSimCtl(QWidget* parent, const QString& objectName) {
    SimCtl* ctl = factory() ? factory()(parent) : new RouterConsole(parent);
    ctl->setObjectName(objectName);
    return ctl;
}

SimCtlFactory setSimCtlFactory(SimCtlFactory f) {
    SimCtlFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}
