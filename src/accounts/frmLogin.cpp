#include "accounts/frmLogin.h"

void frmLogin::Form_Load() { setWindowTitle(QStringLiteral("LOGIN")); }
