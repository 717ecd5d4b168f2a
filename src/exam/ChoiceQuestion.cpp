#include "exam/ChoiceQuestion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/frmExam.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

using namespace examlayout;

QAbstractButton* ChoiceQuestion::box(frmExam& exam, int position) const {
    if (m_kind == ChoiceKind::Single) return exam.optAnswer[position];
    return exam.chkAnswer[position];
}

QAbstractButton* ChoiceQuestion::loadBox(frmExam& exam, int position) const {
    if (m_kind == ChoiceKind::Single) return exam.optAnswer.load(position);
    return exam.chkAnswer.load(position);
}

void ChoiceQuestion::show(frmExam& exam) {
    const int qid = gintCurQId;
    const bool readOnly = exam.inReviewMode();
    const QSet<int> chosen = storedChoices(qid);
    const QList<int> firstCorrect = correctChoices(qid, ChoiceKind::Single);
    QLabel* question = exam.lblQuest[exam.intQuestLbls];
    const int frameWidth = twips::width(exam.fraQuestion);

    int position = 0;
    for (const ChoiceOption& option : choiceOptions(qid)) {
        ++position;
        QAbstractButton* b = loadBox(exam, position);
        b->setEnabled(!readOnly);
        const int top = position == 1 ? bottom(question) + 170 : bottom(exam.lblAnswers[exam.intAnsLbls]) + 100;
        twips::move(b, twips::left(b), top);
        setPoints(b, exam.mintFontSize);
        b->setAccessibleName(option.text);
        b->show();

        ++exam.intAnsLbls;
        const int index = exam.intAnsLbls;
        ClickLabel* text = exam.lblAnswers.load(index, [&exam, index](ClickLabel* l) {
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            QObject::connect(l, &ClickLabel::clicked, &exam, [&exam, index] { lblAnswers_Click(exam, index); });
        });
        text->setEnabled(!readOnly);
        setPlainText(text, bankLines(option.text));
        twips::place(text, twips::left(b) + twips::width(b) + 50, top, frameWidth - 2500, twips::height(text));
        setPoints(text, exam.mintFontSize);
        fitHeight(text);
        text->show();

        exam.mintTopsQues.push_back(top);
        exam.mintAnsIndex.push_back(option.answerIndex);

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

QList<int> ChoiceQuestion::markCorrect(frmExam& exam) const {
    QList<int> marked;
    for (int answer : correctChoices(gintCurQId, m_kind)) {
        const int position = int(exam.mintAnsIndex.indexOf(answer));
        if (position < 1 || position > exam.intAnsLbls) continue;
        setBackColor(exam.lblAnswers[position], kCorrectColour);
        setChosen(box(exam, position), true);
        marked << position;
    }
    return marked;
}

void ChoiceQuestion::reviewOverlay(frmExam& exam) { markCorrect(exam); }

void ChoiceQuestion::showAnswer(frmExam& exam) {
    const int frameHeight = twips::height(exam.fraQuestion);
    for (int position : markCorrect(exam)) {
        QAbstractButton* b = box(exam, position);
        if (bottom(b) > frameHeight) exam.vsbQuestion->setValue(twips::top(b));
    }
}

void ChoiceQuestion::clearChoice(frmExam& exam) const {
    for (int position = 0; position <= exam.intAnsLbls; ++position) {
        QAbstractButton* b = box(exam, position);
        if (!b || !b->isChecked()) continue;
        setChosen(b, false);
        if (ClickLabel* text = exam.lblAnswers[position]) setBackColor(text, kWindowColour);
        if (m_kind == ChoiceKind::Single) break;
    }
}

void ChoiceQuestion::save(frmExam& exam) {
    QList<int> chosen;
    for (int position = 1; position <= exam.intAnsLbls; ++position)
        if (box(exam, position)->isChecked()) chosen << exam.mintAnsIndex.value(position);
    saveChoice(gintCurQId, m_kind, chosen);
}

void ChoiceQuestion::clear(frmExam& exam) {
    exam.unloadAnswerControls();
    exam.intQuestLbls = 0;
    exam.intAnsLbls = 0;
}
