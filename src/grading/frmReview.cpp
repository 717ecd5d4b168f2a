#include "grading/frmReview.h"

void frmReview::Form_Load() { setWindowTitle(QStringLiteral("Review")); }
