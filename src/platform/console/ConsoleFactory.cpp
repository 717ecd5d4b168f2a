// The console the windows get as their SimCtl: our router console, unless a
// factory has been put in its place.

#include "platform/SimCtl.h"
#include "platform/console/RouterConsole.h"

SimCtl* createSimCtl(QWidget* parent, const QString& objectName) {
    const SimCtlFactory& replacement = simCtlFactory();
    SimCtl* ctl = replacement ? replacement(parent) : new RouterConsole(parent);
    ctl->setObjectName(objectName);
    return ctl;
}
