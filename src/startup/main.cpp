#include "platform/Db.h"
#include "startup/Application.h"
#include "platform/Fonts.h"
#include "startup/Startup.h"
#include "startup/Version.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QApplication::setApplicationName(programTitle());
    QApplication::setApplicationVersion(programVersion());
    installFontSubstitutes();
    if (const int status = Main()) return status;
    const int status = app.exec();
    gconDb().close();
    return status;
}
