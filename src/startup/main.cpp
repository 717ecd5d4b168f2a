#include "accounts/frmLogin.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/TerminalLog.h"
#include "startup/Application.h"
#include "startup/QuitWhenShown.h"
#include "startup/Startup.h"
#include "startup/Version.h"
#include "ui/Forms.h"
#include "ui/ProgramStyle.h"

int main(int argc, char* argv[]) {
    keepLogOffTheTerminal();
    Application app(argc, argv);
    QApplication::setApplicationName(programTitle());
    QApplication::setApplicationVersion(programVersion());
    installProgramStyle();
    installFontSubstitutes();
    if (const int status = Main()) return status;
    quitWhenShownIfAsked(forms::ifLoaded<frmLogin>());
    const int status = app.exec();
    gconDb().close();
    return status;
}
