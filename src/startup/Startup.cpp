#include "startup/Startup.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

#include "accounts/frmLogin.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/MsgBox.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLock.h"
#include "platform/ShellWord.h"
#include "platform/TerminalLog.h"
#include "platform/WholeFile.h"
#include "ui/Forms.h"

namespace {

int fail(const QString& text) {
    // Said on the error output too, for a start from a terminal.
    writeForTerminal(stderr, text + u'\n');
    MsgBox(text, MsgIcon::Critical, QStringLiteral("Quorend"));
    return 1;
}

// Where the program folder holds no database: where the program looked, and
// what to do. Nothing is made there.
QString noDatabase() {
    return QStringLiteral(
               "Quorend keeps its data in %1, which holds no database %2. To set the folder up there, run "
               "scripts/run.sh in Quorend's source folder; to start Quorend on a program folder elsewhere, set "
               "QUOREND_PROGRAM_DIR to that folder.")
        .arg(quoted(appPath()), QFileInfo(databasePath()).fileName());
}

// Takes the program folder's lock, unless this process holds it already.
// Returns the reason when the program must not go on.
QString lockProgramFolder() {
    ProgramLock& lock = programLock();
    const QString folder = QDir(appPath()).absolutePath();
    if (lock.held() && lock.folder() == folder) return {};
    QString error;
    switch (lock.take(folder, &error)) {
    case ProgramLock::Result::Taken: return {};
    case ProgramLock::Result::HeldElsewhere:
        return QStringLiteral("Quorend is already running from the folder %1, or a new question bank is being taken "
                              "into it.")
            .arg(quoted(folder));
    case ProgramLock::Result::Failed: break;
    }
    return QStringLiteral("The lock file %1 cannot be opened: %2")
        .arg(quoted(ProgramLock::lockFile(folder)), error);
}

}  // namespace

int Main() {
    if (const QString why = fileInPlaceOfFolder(appPath()); !why.isEmpty()) return fail(why);
    // A folder on the way that this user may not enter hides the database:
    // that is said, not that there is none.
    if (const QString why = plainfile::unenterable(appPath()); !why.isEmpty()) return fail(why);
    if (const QFileInfo folder(appPath()); folder.isSymLink() && !folder.exists())
        return fail(QStringLiteral("Quorend keeps its data in %1, but that is %2. Make the folder it names, or remove "
                                   "the link (scripts/run.sh then sets the folder up there).")
                        .arg(quoted(appPath()), plainfile::whatStands(appPath())));
    if (!wholefile::occupied(databasePath())) return fail(noDatabase());
    // Said before the lock, whose file goes into the folder too.
    if (const QString why = db::unwritableFolder(appPath()); !why.isEmpty()) return fail(why);
    if (const QString why = lockProgramFolder(); !why.isEmpty()) return fail(why);
    try {
        gconDb().open(databasePath());
    } catch (const db::DbError& e) {
        return fail(QString::fromStdString(e.what()));
    }
    try {
        forms::showModeless(forms::get<frmLogin>());
    } catch (const std::exception& e) {
        // A database without what the login window reads: no half-built
        // window is left behind, and the program ends.
        forms::unloadAll();
        gconDb().close();
        return fail(QStringLiteral("The login window cannot be shown: %1").arg(QString::fromStdString(e.what())));
    }
    return 0;
}
