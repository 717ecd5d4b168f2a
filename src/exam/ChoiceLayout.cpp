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
#include "exam/OptionColumn.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"

using namespace examlayout;

// The question's radio button or check box at `position`, taken from the option column.
QAbstractButton* ChoiceQuestion::answerBox(QuestionHost& exam, int position) { return column(exam).choice(position); }

void ChoiceQuestion::changeMCFont(QuestionHost& exam, int step) {
    // Element 0 of each control array gets the step as well as the loaded controls.
    for (QWidget* w : std::initializer_list<QWidget*>{exam.questionLabels()[0], exam.optionButtons()[0],
                                                      exam.optionBoxes()[0], exam.answerLabels()[0]})
        addPoints(w, step);
    // Labels 1 to questionLabelCount, each refitted, because the new size changes its height.
    for (int i = 1; i <= exam.questionLabelCount(); ++i) {
        addPoints(exam.questionLabels()[i], step);
        fitHeight(exam.questionLabels()[i]);
    }
    column(exam).stepTextSize(step);
    // The explanation is resized only in review mode.
    if (exam.inReviewMode()) {
        addPoints(exam.explanationLabel(), step);
        fitHeight(exam.explanationLabel());
    }
    // The heights changed, so the answers and the explanation are placed again.
    StackMCOptions(exam);
}

void ChoiceQuestion::StackMCOptions(QuestionHost& exam) {
    QLabel* question = exam.questionLabels()[exam.questionLabelCount()];
    if (exam.questionLabelCount() < 1 || !question) return;
    // The answers start 170 twips under the question label's bottom.
    column(exam).stack(bottom(question) + 170, 100);
    if (exam.inReviewMode() && exam.answerCount() > 0) {
        QLabel* explanation = exam.explanationLabel();
        // 1860 twips narrower than the frame, e.g. a 9000-twip frame gives 7140.
        twips::resize(explanation, twips::width(exam.questionFrame()) - 1860, twips::height(explanation));
        fitHeight(explanation);
        twips::move(explanation, twips::left(explanation), bottom(exam.answerLabels()[exam.answerCount()]) + 200);
    }
}

void ChoiceQuestion::ArrangeMCQues(QuestionHost& exam) {
    // Nothing is laid out while the window is minimised.
    if (exam.isMinimized()) return;
    // Reset first, so the positions measured below are unscrolled.
    exam.questionScrollBar()->setValue(0);
    QLabel* question = exam.questionLabels()[exam.questionLabelCount()];
    if (exam.questionLabelCount() < 1 || !question) return;
    const int frameWidth = twips::width(exam.questionFrame());
    twips::resize(question, frameWidth - 1860, twips::height(question));
    fitHeight(question);

    // Check box 1 is loaded only for a multiple-answer question; the answers' offset is then 250
    // instead of 255.
    const bool multiple = exam.optionBoxes().isLoaded(1);
    OptionColumn<ClickLabel> options = column(exam);
    options.placeAcross(twips::left(question) + 240, multiple ? 250 : 255, 50, frameWidth - 2500);
    options.stack(bottom(question) + 170, 100);
    QLabel* explanation = exam.explanationLabel();
    if (exam.inReviewMode() && exam.answerCount() > 0) {
        twips::place(explanation, twips::left(answerBox(exam, exam.answerCount())),
                     bottom(exam.answerLabels()[exam.answerCount()]) + 200, frameWidth - 1860,
                     twips::height(explanation));
        fitHeight(explanation);
    }

    // The lowest control: the explanation in review mode with answers, else the last answer, else
    // the question.
    const int last = exam.inReviewMode() && exam.answerCount() > 0 ? bottom(explanation)
                     : exam.answerCount() > 0                      ? bottom(exam.answerLabels()[exam.answerCount()])
                                                                : bottom(question);
    // E.g. a 6000-twip frame and a lowest bottom of 7400 shows the bar with maximum 7400; content
    // that fits hides it at 0.
    if (last > twips::height(exam.questionFrame())) {
        exam.questionScrollBar()->setMaximum(last);
        exam.questionScrollBar()->show();
    } else {
        exam.questionScrollBar()->setValue(0);
        exam.questionScrollBar()->hide();
    }
}

void ChoiceQuestion::questionScrolled(QuestionHost& exam) {
    // The answers are stacked again after scrolling; a question without answers is left as it is.
    if (exam.answerCount() > 0) StackMCOptions(exam);
}

void ChoiceQuestion::ShowMcExplanation(QuestionHost& exam) {
    const auto header = readQuestionHeader(gintCurQId);
    // A missing header or an absent explanation gives empty text, so the label shows nothing.
    const QString text = header && !bankValueAbsent(header->explanation)
                             ? QStringLiteral("Explanation\n") + bankLines(header->explanation.toString())
                             : QString();
    QLabel* explanation = exam.explanationLabel();
    setPlainText(explanation, text);
    explanation->show();
    twips::resize(explanation, twips::width(exam.questionFrame()) - 1860, twips::height(explanation));
    setPoints(explanation, exam.fontSize());
    fitHeight(explanation);
    // Under the last answer, or under the question when it has none.
    QWidget* above = exam.answerCount() > 0 ? static_cast<QWidget*>(exam.answerLabels()[exam.answerCount()])
                                         : exam.questionLabels()[exam.questionLabelCount()];
    QWidget* alignedWith = exam.answerCount() > 0 ? static_cast<QWidget*>(answerBox(exam, exam.answerCount())) : above;
    const int top = bottom(above) + 100;
    const int left = twips::left(alignedWith);
    twips::move(explanation, left, top);
    // Each call appends one top; calling it again for the same question adds another entry.
    exam.explanationTops().push_back(top);
}

void ChoiceQuestion::SetQuestionScrollBar(QuestionHost& exam) {
    int last = 0;
    // In review mode the explanation counts even without answers; outside it, no answers leaves
    // the bar untouched.
    if (exam.inReviewMode())
        last = bottom(exam.explanationLabel());
    else if (exam.answerCount() > 0)
        last = bottom(exam.answerLabels()[exam.answerCount()]);
    else
        return;
    // Only shows the bar; this method never hides it.
    if (last > twips::height(exam.questionFrame())) {
        exam.questionScrollBar()->setMaximum(last);
        exam.questionScrollBar()->show();
    }
}

void ChoiceQuestion::lblAnswers_Click(QuestionHost& exam, int index) {
    // An index outside 1 to answerCount is ignored.
    if (index < 1 || index > exam.answerCount()) return;
    // A check box toggles; a radio button is only set, so clicking its label never clears it.
    if (exam.optionBoxes().isLoaded(index)) {
        exam.optionBoxes()[index]->setChecked(!exam.optionBoxes()[index]->isChecked());
    } else if (exam.optionButtons().isLoaded(index)) {
        exam.optionButtons()[index]->setChecked(true);
    }
}
