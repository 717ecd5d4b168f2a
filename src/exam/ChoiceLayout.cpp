// The layout of a single- or multiple-answer question in the single-question
// frame: the answers stacked under the question label, the read-only
// explanation under them, the text size, the relayout after a resize and the
// frame's scroll bar.

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ChoiceQuestion.h"
#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/frmExam.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"

using namespace examlayout;

QAbstractButton* ChoiceQuestion::answerBox(const frmExam& exam, int position) {
    if (exam.chkAnswer.isLoaded(position) && position > 0) return exam.chkAnswer[position];
    return exam.optAnswer[position];
}

void ChoiceQuestion::changeMCFont(frmExam& exam, int step) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{exam.lblQuest[0], exam.optAnswer[0], exam.chkAnswer[0], exam.lblAnswers[0]})
        addPoints(w, step);
    for (int i = 1; i <= exam.intQuestLbls; ++i) {
        addPoints(exam.lblQuest[i], step);
        fitHeight(exam.lblQuest[i]);
    }
    for (int i = 1; i <= exam.intAnsLbls; ++i) {
        addPoints(answerBox(exam, i), step);
        addPoints(exam.lblAnswers[i], step);
        fitHeight(exam.lblAnswers[i]);
    }
    if (exam.inReviewMode()) {
        addPoints(exam.lblexplninrev, step);
        fitHeight(exam.lblexplninrev);
    }
    StackMCOptions(exam);
}

void ChoiceQuestion::StackMCOptions(frmExam& exam) {
    QLabel* question = exam.lblQuest[exam.intQuestLbls];
    if (exam.intQuestLbls < 1 || !question) return;
    for (int n = 1; n <= exam.intAnsLbls; ++n) {
        const int top = n == 1 ? bottom(question) + 170 : bottom(exam.lblAnswers[n - 1]) + 100;
        twips::move(answerBox(exam, n), twips::left(answerBox(exam, n)), top);
        twips::move(exam.lblAnswers[n], twips::left(exam.lblAnswers[n]), top);
    }
    if (exam.inReviewMode() && exam.intAnsLbls > 0) {
        QLabel* explanation = exam.lblexplninrev;
        twips::resize(explanation, twips::width(exam.fraQuestion) - 1860, twips::height(explanation));
        fitHeight(explanation);
        twips::move(explanation, twips::left(explanation), bottom(exam.lblAnswers[exam.intAnsLbls]) + 200);
    }
}

void ChoiceQuestion::ArrangeMCQues(frmExam& exam) {
    if (exam.isMinimized()) return;
    exam.vsbQuestion->setValue(0);
    QLabel* question = exam.lblQuest[exam.intQuestLbls];
    if (exam.intQuestLbls < 1 || !question) return;
    const int frameWidth = twips::width(exam.fraQuestion);
    twips::resize(question, frameWidth - 1860, twips::height(question));
    fitHeight(question);

    const bool multiple = exam.chkAnswer.isLoaded(1);
    for (int n = 1; n <= exam.intAnsLbls; ++n) {
        QAbstractButton* b = answerBox(exam, n);
        ClickLabel* text = exam.lblAnswers[n];
        const int left = twips::left(question) + 240;
        const int width = multiple ? 250 : 255;
        const int top = n == 1 ? bottom(question) + 170 : bottom(exam.lblAnswers[n - 1]) + 100;
        twips::place(b, left, top, width, twips::height(b));
        twips::place(text, left + width + 50, top, frameWidth - 2500, twips::height(text));
        fitHeight(text);
    }
    QLabel* explanation = exam.lblexplninrev;
    if (exam.inReviewMode() && exam.intAnsLbls > 0) {
        twips::place(explanation, twips::left(answerBox(exam, exam.intAnsLbls)),
                     bottom(exam.lblAnswers[exam.intAnsLbls]) + 200, frameWidth - 1860, twips::height(explanation));
        fitHeight(explanation);
    }

    const int last = exam.inReviewMode() && exam.intAnsLbls > 0 ? bottom(explanation)
                     : exam.intAnsLbls > 0                      ? bottom(exam.lblAnswers[exam.intAnsLbls])
                                                                : bottom(question);
    if (last > twips::height(exam.fraQuestion)) {
        exam.vsbQuestion->setMaximum(last);
        exam.vsbQuestion->show();
    } else {
        exam.vsbQuestion->setValue(0);
        exam.vsbQuestion->hide();
    }
}

void ChoiceQuestion::questionScrolled(frmExam& exam) {
    if (exam.intAnsLbls > 0) StackMCOptions(exam);
}

void ChoiceQuestion::ShowMcExplanation(frmExam& exam) {
    const auto header = readQuestionHeader(gintCurQId);
    const QString text = header && !bankValueAbsent(header->explanation)
                             ? QStringLiteral("Explanation\n") + bankLines(header->explanation.toString())
                             : QString();
    QLabel* explanation = exam.lblexplninrev;
    setPlainText(explanation, text);
    explanation->show();
    twips::resize(explanation, twips::width(exam.fraQuestion) - 1860, twips::height(explanation));
    setPoints(explanation, exam.mintFontSize);
    fitHeight(explanation);
    // Under the last answer, or under the question when it has none.
    QWidget* above = exam.intAnsLbls > 0 ? static_cast<QWidget*>(exam.lblAnswers[exam.intAnsLbls])
                                         : exam.lblQuest[exam.intQuestLbls];
    QWidget* alignedWith = exam.intAnsLbls > 0 ? static_cast<QWidget*>(answerBox(exam, exam.intAnsLbls)) : above;
    const int top = bottom(above) + 100;
    const int left = twips::left(alignedWith);
    twips::move(explanation, left, top);
    exam.mintTopsExpln.push_back(top);
}

void ChoiceQuestion::SetQuestionScrollBar(frmExam& exam) {
    int last = 0;
    if (exam.inReviewMode())
        last = bottom(exam.lblexplninrev);
    else if (exam.intAnsLbls > 0)
        last = bottom(exam.lblAnswers[exam.intAnsLbls]);
    else
        return;
    if (last > twips::height(exam.fraQuestion)) {
        exam.vsbQuestion->setMaximum(last);
        exam.vsbQuestion->show();
    }
}

void ChoiceQuestion::lblAnswers_Click(frmExam& exam, int index) {
    if (index < 1 || index > exam.intAnsLbls) return;
    if (exam.chkAnswer.isLoaded(index)) {
        exam.chkAnswer[index]->setChecked(!exam.chkAnswer[index]->isChecked());
    } else if (exam.optAnswer.isLoaded(index)) {
        exam.optAnswer[index]->setChecked(true);
    }
}
