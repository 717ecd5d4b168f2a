#include "exam/frmExam.h"

void frmExam::Form_Load() { setWindowTitle(QStringLiteral("Exam")); }
