#include <cstdio>

#include "accounts/frmLogin.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/TerminalLog.h"
#include "programfolder/FolderOwner.h"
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
    // Run as root on another user's program folder, the program works there
    // as that user: the display is reached already, the folder not yet.
    if (const QString refused = folderowner::actAsOwnerOf(appPath()); !refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        MsgBox(refused, MsgIcon::Critical, QStringLiteral("Quorend"));
        return 1;
    }
    if (const int status = Main()) return status;
    quitWhenShownIfAsked(forms::ifLoaded<frmLogin>());
    const int status = app.exec();
    gconDb().close();
    return status;
}
