#include "exam/frmFlashCard.h"

void frmFlashCard::Form_Load() { setWindowTitle(QStringLiteral("Flash Card")); }
