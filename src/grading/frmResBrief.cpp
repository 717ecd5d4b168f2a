#include "grading/frmResBrief.h"

void frmResBrief::Form_Load() { setWindowTitle(QStringLiteral("Saved Results")); }
