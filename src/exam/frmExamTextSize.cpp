// Text size (11 to 15 points, kept in user_font): the two commands and the
// stored size; the question on screen is laid out again by its type.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/frmExam.h"
#include "platform/Db.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"

using namespace examlayout;

// Holds the question text size between 11 and 15 points. LoadUserFont takes the first user_font
// row when it holds a number and disables Increase at 15 or Decrease at 11; other sizes leave both
// items as they were. Each menu command moves the size by one and writes it to every user_font
// row. It then lets the current type's handler lay its controls out again.
void frmExam::LoadUserFont() {
    const QVariant stored =
        gconDb().Scalar(QStringLiteral("SELECT font_size FROM user_font ORDER BY rowid LIMIT 1"));
    bool ok = false;
    const int size = stored.toInt(&ok);
    if (!stored.isNull() && ok) mintFontSize = size;  // no row: the size in use stays
    if (mintFontSize == 15) {
        menus.mnuIncFont->setEnabled(false);
        menus.mnuDecFont->setEnabled(true);
    } else if (mintFontSize == 11) {
        menus.mnuIncFont->setEnabled(true);
        menus.mnuDecFont->setEnabled(false);
    }
}

void frmExam::SaveFontSize() { gconDb().Execute(QStringLiteral("UPDATE user_font SET font_size = ?"), {mintFontSize}); }

void frmExam::mnuDecFont_Click() {
    menus.mnuIncFont->setEnabled(true);
    // From 12, the new size 11 reaches the floor, so Decrease turns off; Increase does the same
    // going from 14 to 15.
    if (mintFontSize - 1 <= 11) menus.mnuDecFont->setEnabled(false);
    mintFontSize -= 1;
    SaveFontSize();
    applyFontChange(-1);
}

void frmExam::mnuIncFont_Click() {
    if (mintFontSize + 1 > 14) menus.mnuIncFont->setEnabled(false);
    mintFontSize += 1;
    SaveFontSize();
    menus.mnuDecFont->setEnabled(true);
    applyFontChange(+1);
}

void frmExam::applyFontChange(int step) {
    if (QuestionType* type = typeHandler(strQuestType)) type->fontChanged(*this, step);
}

void frmExam::vsbQuestion_Change() {
    QLabel* question = lblQuest[intQuestLbls];
    if (intQuestLbls < 1 || !question) return;
    // The label moves up by the scroll value from the top that ShowQuesHeader recorded for it.
    twips::move(question, twips::left(question), mintTopsQues.value(intQuestLbls) - vsbQuestion->value());
    if (QuestionType* type = typeHandler(strQuestType)) type->questionScrolled(*this);
}
