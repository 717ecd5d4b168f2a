#include <QApplication>

#include "platform/Db.h"
#include "platform/Fonts.h"
#include "startup/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorend"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.0"));
    installFontSubstitutes();
    if (const int status = Main()) return status;
    const int status = app.exec();
    gconDb().close();
    return status;
}
