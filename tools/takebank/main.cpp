// Takes the question bank of a build into the candidate's database, keeping
// their data (see src/programfolder/BankUpdate.h).
//
//   takebank check PROGRAM_DIR DELIVERED_DB
//       prints the delivered bank's release when the program folder's
//       database holds another bank, and nothing when it holds this one, when
//       the folder holds no database yet or when the program (or a take) holds
//       it; changes nothing. Ends with 1, saying why, when a database cannot be
//       read or the folder cannot be written.
//   takebank take PROGRAM_DIR DELIVERED_DB
//       takes the delivered bank into the program folder's database and says
//       what it carried over and what it could not; ends with 1 when it
//       changed nothing because it could not.
//
// Run as root on a program folder of another user's, it works there as that
// user (src/programfolder/FolderOwner.h).

#include <QCoreApplication>
#include <QFile>

#include "platform/AppPaths.h"
#include "platform/TerminalLog.h"
#include "programfolder/BankUpdate.h"
#include "programfolder/FolderOwner.h"

int main(int argc, char* argv[]) {
    keepLogOffTheTerminal();
    // What it says reaches a terminal as text: it names folders, and its
    // report quotes what the database holds.
    const auto out = [](const QString& text) { writeForTerminal(stdout, text); };
    const auto err = [](const QString& text) { writeForTerminal(stderr, text); };
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QFile::decodeName(argv[i]);
    if (args.size() != 4 || (args[1] != QLatin1String("check") && args[1] != QLatin1String("take"))) {
        err(QStringLiteral("usage: takebank check|take PROGRAM_DIR DELIVERED_DB\n"));
        return 2;
    }
    // A name that is no UTF-8 text is said to be one, never taken for the
    // file its decoded name would be.
    QString notText = ::notText(argv[2], QStringLiteral("the program folder"));
    if (notText.isEmpty()) notText = ::notText(argv[3], QStringLiteral("the delivered database"));
    if (!notText.isEmpty()) {
        err(wrappedForTerminal(notText) + u'\n');
        return 1;
    }
    setAppPath(args[2]);
    const QString delivered = args[3];
    // Run as root on another user's folder: from here on as that user.
    // Decided before the first Qt object, which nothing of the caller's that
    // loads code reaches.
    if (const QString refused = folderowner::startAsOwnerOf(appPath(), {delivered}); !refused.isEmpty()) {
        err(wrappedForTerminal(refused) + u'\n');
        return 1;
    }
    QCoreApplication app(argc, argv);

    if (args[1] == QLatin1String("check")) {
        const bankupdate::Comparison c = bankupdate::compareWithDelivered(delivered);
        using Status = bankupdate::Comparison::Status;
        if (c.status == Status::Failed) {
            err(QStringLiteral("The question banks cannot be compared: ") + c.error + u'\n');
            return 1;
        }
        if (c.status == Status::Differs) out(c.delivered + u'\n');
        return 0;
    }

    const bankupdate::TakeOutcome taken = bankupdate::takeNewBank(delivered);
    using Status = bankupdate::TakeOutcome::Status;
    const bool done = taken.status == Status::Taken || taken.status == Status::AlreadyCurrent;
    for (const QString& line : bankupdate::report(taken)) writeForTerminal(done ? stdout : stderr, line + u'\n');
    return done ? 0 : 1;
}
