/*
 * Puts a single- or multiple-answer question on the exam window and carries its choice between the
 * screen and the database. show builds one row per option through the window's OptionColumn and
 * appends each row's Answers.Index to the host's answerIndex list. markCorrect and save both
 * translate between rows and answers through that list, so they rely on show having filled it for
 * the current question. clear unloads the controls and zeroes the counters that show increments.
 */
#include "exam/ChoiceQuestion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/OptionColumn.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"

using namespace examlayout;

QAbstractButton* ChoiceQuestion::box(QuestionHost& exam, int position) const {
    // Positions count from 1, as the column's rows do; m_kind alone picks the array.
    if (m_kind == ChoiceKind::Single) return exam.optionButtons()[position];
    return exam.optionBoxes()[position];
}

OptionColumn<ClickLabel> ChoiceQuestion::column(QuestionHost& exam) {
    return {exam.optionButtons(), exam.optionBoxes(), exam.answerLabels()};
}

void ChoiceQuestion::show(QuestionHost& exam) {
    const int qid = gintCurQId;
    const bool readOnly = exam.inReviewMode();
    const QSet<int> chosen = storedChoices(qid);
    const QList<int> firstCorrect = correctChoices(qid, ChoiceKind::Single);
    QLabel* question = exam.questionLabels()[exam.questionLabelCount()];
    const int frameWidth = twips::width(exam.questionFrame());
    OptionColumn<ClickLabel> options = column(exam);
    const int left = twips::left(box(exam, 0));

    for (const ChoiceOption& option : choiceOptions(qid)) {
        // Each text sits 50 twips right of its control and is 2500 twips narrower than the frame;
        // the returned row number is also what the click handler receives.
        const int position = options.addRow(m_kind, option.text, left, 50, frameWidth - 2500, exam.fontSize());
        ClickLabel* text = options.text(position);
        QObject::connect(text, &ClickLabel::clicked, text, [&exam, position] { lblAnswers_Click(exam, position); });
        // answerCount and answerIndex grow together with the rows, and markCorrect and save look
        // answers up in answerIndex by row position.
        ++exam.answerCount();
        exam.answerIndex().push_back(option.answerIndex);

        // Only stored choices are restored and coloured. In SavedView a chosen answer is green
        // when it is the first correct answer and takes the wrong colour otherwise. In GradeReview
        // every chosen answer takes the wrong colour.
        if (chosen.contains(option.answerIndex)) {
            setChosen(options.choice(position), true);
            if (exam.mode() == ExamWindowMode::SavedView)
                setBackColor(text, firstCorrect.contains(option.answerIndex) ? kCorrectColour : kWrongColour);
            else if (exam.mode() == ExamWindowMode::GradeReview)
                setBackColor(text, kWrongColour);
        }
    }
    options.setEnabled(!readOnly);
    // Rows are stacked 170 twips under the question label with 100 twips between them, and their
    // tops are appended to the window's list.
    exam.questionTops() += options.stack(bottom(question) + 170, 100);
    if (readOnly) ShowMcExplanation(exam);
    SetQuestionScrollBar(exam);
}

QList<int> ChoiceQuestion::markCorrect(QuestionHost& exam) const {
    QList<int> marked;
    for (int answer : correctChoices(gintCurQId, m_kind)) {
        const int position = int(exam.answerIndex().indexOf(answer));
        // indexOf gives -1 for an answer that is not on screen; that and any position outside
        // 1..answerCount are skipped, so only shown rows are marked.
        if (position < 1 || position > exam.answerCount()) continue;
        column(exam).markCorrect(position);
        marked << position;
    }
    return marked;
}

void ChoiceQuestion::reviewOverlay(QuestionHost& exam) { markCorrect(exam); }

void ChoiceQuestion::showAnswer(QuestionHost& exam) {
    const int frameHeight = twips::height(exam.questionFrame());
    for (int position : markCorrect(exam)) {
        QAbstractButton* b = box(exam, position);
        // An answer ending below the frame's height scrolls the frame to its top; when several do,
        // the last one decides the scroll position.
        if (bottom(b) > frameHeight) exam.questionScrollBar()->setValue(twips::top(b));
    }
}

void ChoiceQuestion::clearChoice(QuestionHost& exam) const { column(exam).clearChosen(); }

void ChoiceQuestion::save(QuestionHost& exam) {
    QList<int> chosen;
    // Checked rows are mapped back to answer indices; value() yields 0 for a position past the
    // list's end.
    for (int position : column(exam).chosenRows()) chosen << exam.answerIndex().value(position);
    saveChoice(gintCurQId, m_kind, chosen);
}

void ChoiceQuestion::clear(QuestionHost& exam) {
    exam.unloadAnswerControls();
    exam.questionLabelCount() = 0;
    exam.answerCount() = 0;
}
