#include "exam/frmfeedback.h"

void frmfeedback::Form_Load() { setWindowTitle(QStringLiteral("Feedback")); }
