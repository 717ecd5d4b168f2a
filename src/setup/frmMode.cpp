#include "setup/frmMode.h"

void frmMode::Form_Load() { setWindowTitle(QStringLiteral("Mode")); }
