#include "startup/Startup.h"

#include "accounts/frmLogin.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/MsgBox.h"
#include "ui/Forms.h"

int Main() {
    try {
        gconDb().open(databasePath());
    } catch (const db::DbError& e) {
        MsgBox(QString::fromStdString(e.what()), MsgIcon::Critical, QStringLiteral("Quorend"));
        return 1;
    }
    forms::showModeless(forms::get<frmLogin>());
    return 0;
}
