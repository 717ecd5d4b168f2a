// The program folder the candidate uses, made ready before the program
// starts (see src/programfolder/ProgramFolder.h and src/platform/AppPaths.h).
//
//   programfolder where
//       prints the program folder: QUOREND_PROGRAM_DIR, else the user's data
//       folder ($XDG_DATA_HOME/quorend or ~/.local/share/quorend).
//   programfolder prepare DELIVERED_DIR LEGACY_DIR
//       moves the candidate's data out of LEGACY_DIR (the build folder an
//       older layout ran the program from) when it holds some, brings the
//       program folder up to date from DELIVERED_DIR, and prints the folder;
//       what it did or found goes to the error output. Ends with 1, saying
//       why, when the folder is not ready for the program.
//
// Run as root on a program folder of another user's, it works there as that
// user (src/programfolder/FolderOwner.h); LEGACY_DIR must be root's or that
// user's.

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/AppPaths.h"
#include "platform/TerminalLog.h"
#include "programfolder/FolderOwner.h"
#include "programfolder/ProgramFolder.h"

int main(int argc, char* argv[]) {
    keepLogOffTheTerminal();
    // What it says reaches a terminal as text: it names folders and files
    // others may have named.
    const auto out = [](const QString& text) { writeForTerminal(stdout, text); };
    const auto err = [](const QString& text) { writeForTerminal(stderr, text); };
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QFile::decodeName(argv[i]);
    // A folder whose name is no UTF-8 text is said to be one, never taken
    // for the folder its decoded name would be.
    QString notText = programFolderNotText();
    if (notText.isEmpty() && args.size() == 4) notText = ::notText(argv[2], QStringLiteral("the delivered folder"));
    if (notText.isEmpty() && args.size() == 4) notText = ::notText(argv[3], QStringLiteral("the older build folder"));
    if (!notText.isEmpty()) {
        err(wrappedForTerminal(notText) + u'\n');
        return 1;
    }
    const QString folder = appPath();
    if (args.size() == 2 && args[1] == QLatin1String("where")) {
        out(folder + u'\n');
        return 0;
    }
    if (args.size() != 4 || args[1] != QLatin1String("prepare")) {
        err(QStringLiteral("usage: programfolder where\n"
                           "       programfolder prepare DELIVERED_DIR LEGACY_DIR\n"));
        return 2;
    }
    // Run as root on another user's folder: from here on as that user. The
    // older layout's folder, which a move changes too, passes the same rule;
    // so does the delivered folder, which is read. Decided before the first
    // Qt object, which nothing of the caller's that loads code reaches.
    if (const QString refused = folderowner::startAsOwnerOf(appPath(), {args[2]}, {args[3]}); !refused.isEmpty()) {
        err(wrappedForTerminal(refused) + u'\n');
        return 1;
    }
    if (const QString notice = folderowner::workingAsNotice(); !notice.isEmpty())
        err(wrappedForTerminal(notice) + QStringLiteral("\n\n"));
    QCoreApplication app(argc, argv);
    const programfolder::Outcome prepared = programfolder::prepare(args[2], args[3], appPath());
    for (const QString& notice : prepared.notices) err(wrappedForTerminal(notice) + QStringLiteral("\n\n"));
    if (!prepared.ok) {
        err(wrappedForTerminal(prepared.error) + u'\n');
        return 1;
    }
    out(folder + u'\n');
    return 0;
}
