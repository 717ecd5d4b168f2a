// A database driver plugin by its metadata (the driver "QSQLITE"), which
// says it was loaded.
#include <QObject>

#include "Probe.h"

class SqlDriverProbe : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QSqlDriverFactoryInterface" FILE "sqldriver.json")
};

#include "SqlDriverProbe.moc"
