#include "exam/ChoiceQuestion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

using namespace examlayout;

QAbstractButton* ChoiceQuestion::box(QuestionHost& exam, int position) const {
    if (m_kind == ChoiceKind::Single) return exam.optionButtons()[position];
    return exam.optionBoxes()[position];
}

QAbstractButton* ChoiceQuestion::loadBox(QuestionHost& exam, int position) const {
    if (m_kind == ChoiceKind::Single) return exam.optionButtons().load(position);
    return exam.optionBoxes().load(position);
}

void ChoiceQuestion::show(QuestionHost& exam) {
    const int qid = gintCurQId;
    const bool readOnly = exam.inReviewMode();
    const QSet<int> chosen = storedChoices(qid);
    const QList<int> firstCorrect = correctChoices(qid, ChoiceKind::Single);
    QLabel* question = exam.questionLabels()[exam.questionLabelCount()];
    const int frameWidth = twips::width(exam.questionFrame());

    int position = 0;
    for (const ChoiceOption& option : choiceOptions(qid)) {
        ++position;
        QAbstractButton* b = loadBox(exam, position);
        b->setEnabled(!readOnly);
        const int top = position == 1 ? bottom(question) + 170 : bottom(exam.answerLabels()[exam.answerCount()]) + 100;
        twips::move(b, twips::left(b), top);
        setPoints(b, exam.fontSize());
        b->setAccessibleName(option.text);
        b->show();

        ++exam.answerCount();
        const int index = exam.answerCount();
        ClickLabel* text = exam.answerLabels().load(index, [&exam, index](ClickLabel* l) {
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            QObject::connect(l, &ClickLabel::clicked, l, [&exam, index] { lblAnswers_Click(exam, index); });
        });
        text->setEnabled(!readOnly);
        setPlainText(text, bankLines(option.text));
        twips::place(text, twips::left(b) + twips::width(b) + 50, top, frameWidth - 2500, twips::height(text));
        setPoints(text, exam.fontSize());
        fitHeight(text);
        text->show();

        exam.questionTops().push_back(top);
        exam.answerIndex().push_back(option.answerIndex);

        if (chosen.contains(option.answerIndex)) {
            setChosen(b, true);
            if (exam.mode() == ExamWindowMode::SavedView)
                setBackColor(text, firstCorrect.contains(option.answerIndex) ? kCorrectColour : kWrongColour);
            else if (exam.mode() == ExamWindowMode::GradeReview)
                setBackColor(text, kWrongColour);
        }
    }
    if (readOnly) ShowMcExplanation(exam);
    SetQuestionScrollBar(exam);
}

QList<int> ChoiceQuestion::markCorrect(QuestionHost& exam) const {
    QList<int> marked;
    for (int answer : correctChoices(gintCurQId, m_kind)) {
        const int position = int(exam.answerIndex().indexOf(answer));
        if (position < 1 || position > exam.answerCount()) continue;
        setBackColor(exam.answerLabels()[position], kCorrectColour);
        setChosen(box(exam, position), true);
        marked << position;
    }
    return marked;
}

void ChoiceQuestion::reviewOverlay(QuestionHost& exam) { markCorrect(exam); }

void ChoiceQuestion::showAnswer(QuestionHost& exam) {
    const int frameHeight = twips::height(exam.questionFrame());
    for (int position : markCorrect(exam)) {
        QAbstractButton* b = box(exam, position);
        if (bottom(b) > frameHeight) exam.questionScrollBar()->setValue(twips::top(b));
    }
}

void ChoiceQuestion::clearChoice(QuestionHost& exam) const {
    for (int position = 0; position <= exam.answerCount(); ++position) {
        QAbstractButton* b = box(exam, position);
        if (!b || !b->isChecked()) continue;
        setChosen(b, false);
        if (ClickLabel* text = exam.answerLabels()[position]) setBackColor(text, kWindowColour);
        if (m_kind == ChoiceKind::Single) break;
    }
}

void ChoiceQuestion::save(QuestionHost& exam) {
    QList<int> chosen;
    for (int position = 1; position <= exam.answerCount(); ++position)
        if (box(exam, position)->isChecked()) chosen << exam.answerIndex().value(position);
    saveChoice(gintCurQId, m_kind, chosen);
}

void ChoiceQuestion::clear(QuestionHost& exam) {
    exam.unloadAnswerControls();
    exam.questionLabelCount() = 0;
    exam.answerCount() = 0;
}
