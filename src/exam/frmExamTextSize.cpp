// Text size (11 to 15 points, kept in user_font) and the layout of the
// single-question frame: answers stacked under the question, the read-only
// explanation under them, the frame's scroll bar.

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

QAbstractButton* frmExam::answerBox(int position) const {
    if (chkAnswer.isLoaded(position) && position > 0) return chkAnswer[position];
    return optAnswer[position];
}

void frmExam::changeMCFont(int step) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblQuest[0], optAnswer[0], chkAnswer[0], lblAnswers[0]})
        addPoints(w, step);
    for (int i = 1; i <= intQuestLbls; ++i) {
        addPoints(lblQuest[i], step);
        fitHeight(lblQuest[i]);
    }
    for (int i = 1; i <= intAnsLbls; ++i) {
        addPoints(answerBox(i), step);
        addPoints(lblAnswers[i], step);
        fitHeight(lblAnswers[i]);
    }
    if (inReviewMode()) {
        addPoints(lblexplninrev, step);
        fitHeight(lblexplninrev);
    }
    StackMCOptions();
}

void frmExam::StackMCOptions() {
    QLabel* question = lblQuest[intQuestLbls];
    if (intQuestLbls < 1 || !question) return;
    for (int n = 1; n <= intAnsLbls; ++n) {
        const int top = n == 1 ? bottom(question) + 170 : bottom(lblAnswers[n - 1]) + 100;
        twips::move(answerBox(n), twips::left(answerBox(n)), top);
        twips::move(lblAnswers[n], twips::left(lblAnswers[n]), top);
    }
    if (inReviewMode() && intAnsLbls > 0) {
        twips::resize(lblexplninrev, twips::width(fraQuestion) - 1860, twips::height(lblexplninrev));
        fitHeight(lblexplninrev);
        twips::move(lblexplninrev, twips::left(lblexplninrev), bottom(lblAnswers[intAnsLbls]) + 200);
    }
}

void frmExam::ArrangeMCQues() {
    if (isMinimized()) return;
    vsbQuestion->setValue(0);
    QLabel* question = lblQuest[intQuestLbls];
    if (intQuestLbls < 1 || !question) return;
    const int frameWidth = twips::width(fraQuestion);
    twips::resize(question, frameWidth - 1860, twips::height(question));
    fitHeight(question);

    const bool multiple = chkAnswer.isLoaded(1);
    for (int n = 1; n <= intAnsLbls; ++n) {
        QAbstractButton* b = answerBox(n);
        ClickLabel* text = lblAnswers[n];
        const int left = twips::left(question) + 240;
        const int width = multiple ? 250 : 255;
        const int top = n == 1 ? bottom(question) + 170 : bottom(lblAnswers[n - 1]) + 100;
        twips::place(b, left, top, width, twips::height(b));
        twips::place(text, left + width + 50, top, frameWidth - 2500, twips::height(text));
        fitHeight(text);
    }
    if (inReviewMode() && intAnsLbls > 0) {
        twips::place(lblexplninrev, twips::left(answerBox(intAnsLbls)), bottom(lblAnswers[intAnsLbls]) + 200,
                     frameWidth - 1860, twips::height(lblexplninrev));
        fitHeight(lblexplninrev);
    }

    const int last = inReviewMode() && intAnsLbls > 0 ? bottom(lblexplninrev)
                     : intAnsLbls > 0                 ? bottom(lblAnswers[intAnsLbls])
                                                      : bottom(question);
    if (last > twips::height(fraQuestion)) {
        vsbQuestion->setMaximum(last);
        vsbQuestion->show();
    } else {
        vsbQuestion->setValue(0);
        vsbQuestion->hide();
    }
}

void frmExam::vsbQuestion_Change() {
    QLabel* question = lblQuest[intQuestLbls];
    if (intQuestLbls < 1 || !question) return;
    twips::move(question, twips::left(question), mintTopsQues.value(intQuestLbls) - vsbQuestion->value());
    if (intAnsLbls > 0) StackMCOptions();
}

void frmExam::ShowMcExplanation() {
    const auto header = readQuestionHeader(gintCurQId);
    const QString text = header && !bankValueAbsent(header->explanation)
                             ? QStringLiteral("Explanation\n") + bankLines(header->explanation.toString())
                             : QString();
    setPlainText(lblexplninrev, text);
    lblexplninrev->show();
    twips::resize(lblexplninrev, twips::width(fraQuestion) - 1860, twips::height(lblexplninrev));
    setPoints(lblexplninrev, mintFontSize);
    fitHeight(lblexplninrev);
    const int top = intAnsLbls > 0 ? bottom(lblAnswers[intAnsLbls]) + 100 : bottom(lblQuest[intQuestLbls]) + 100;
    const int left = intAnsLbls > 0 ? twips::left(answerBox(intAnsLbls)) : twips::left(lblQuest[intQuestLbls]);
    twips::move(lblexplninrev, left, top);
    mintTopsExpln.push_back(top);
}

void frmExam::SetQuestionScrollBar() {
    int last = 0;
    if (inReviewMode())
        last = bottom(lblexplninrev);
    else if (intAnsLbls > 0)
        last = bottom(lblAnswers[intAnsLbls]);
    else
        return;
    if (last > twips::height(fraQuestion)) {
        vsbQuestion->setMaximum(last);
        vsbQuestion->show();
    }
}

void frmExam::lblAnswers_Click(int index) {
    if (index < 1 || index > intAnsLbls) return;
    if (chkAnswer.isLoaded(index)) {
        chkAnswer[index]->setChecked(!chkAnswer[index]->isChecked());
    } else if (optAnswer.isLoaded(index)) {
        optAnswer[index]->setChecked(true);
    }
}
