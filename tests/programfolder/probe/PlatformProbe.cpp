// A platform plugin by its metadata (the platform "quorendprobe"), which
// says it was loaded.
#include <QObject>

#include "Probe.h"

class PlatformProbe : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "platform.json")
};

#include "PlatformProbe.moc"
