#include "setup/FrmSettings.h"

void FrmSettings::Form_Load() { setWindowTitle(QStringLiteral("Settings")); }
