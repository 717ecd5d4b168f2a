#include "platform/TerminalLog.h"

#include <QtGlobal>

namespace {

QtMessageHandler& passedOn() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void criticalOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && passedOn()) passedOn()(type, context, text);
}

}  // namespace

void keepLogOffTheTerminal() {
    // Installed twice, it keeps the handler it replaced the first time.
    if (const QtMessageHandler replaced = qInstallMessageHandler(criticalOnly); replaced != criticalOnly)
        passedOn() = replaced;
}
