#include "grading/frmGrade.h"

void frmGrade::Form_Load() { setWindowTitle(QStringLiteral("Grade")); }
