#include "exam/frmExhibit.h"

void frmExhibit::Form_Load() { setWindowTitle(QStringLiteral("Exhibit")); }
