#include "accounts/frmLogin.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/TerminalLog.h"
#include "programfolder/FolderOwner.h"
#include "programfolder/KeptEnvironment.h"
#include "startup/Application.h"
#include "startup/QuitWhenShown.h"
#include "startup/Startup.h"
#include "startup/Version.h"
#include "ui/Forms.h"
#include "ui/ProgramStyle.h"

int main(int argc, char* argv[]) {
    keepLogOffTheTerminal();
    // Run as root on another user's program folder, the program works there
    // as that user, from before it reaches the display (whose authority file
    // in the user's home is theirs to read) or the folder; nothing of the
    // caller's that loads code reaches the first Qt object. A refusal leaves
    // the process root's: said on the terminal only, for the display would
    // be reached as root.
    // Run as root, no option of the caller's reaches Qt either: the program
    // takes no argument of its own.
    QString refused = keptenvironment::refusedArguments(argc, argv);
    if (refused.isEmpty()) refused = programFolderNotText();
    if (refused.isEmpty()) refused = folderowner::startAsOwnerOf(appPath());
    if (!refused.isEmpty()) {
        writeForTerminal(stderr, wrappedForTerminal(refused) + u'\n');
        return 1;
    }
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
