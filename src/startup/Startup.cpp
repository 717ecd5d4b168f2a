#include "startup/Startup.h"

#include <QDir>

#include <exception>

#include "accounts/frmLogin.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/MsgBox.h"
#include "platform/ProgramLock.h"
#include "ui/Forms.h"

namespace {

int fail(const QString& text) {
    MsgBox(text, MsgIcon::Critical, QStringLiteral("Quorend"));
    return 1;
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
        return QStringLiteral("Quorend is already running from the folder %1.").arg(QDir::toNativeSeparators(folder));
    case ProgramLock::Result::Failed: break;
    }
    return QStringLiteral("The lock file %1 cannot be opened: %2")
        .arg(QDir::toNativeSeparators(ProgramLock::lockFile(folder)), error);
}

}  // namespace

int Main() {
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
