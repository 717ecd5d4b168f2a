#pragma once
// A small exam of fixture questions in the test's own database copy, and the
// exam window opened on it as the mode or settings window would open it.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QVariant>

#include "common/ProgramFixture.h"
#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/frmExam.h"

class ExamWindowFixture : public ProgramFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Set before SetUp by a test that takes its questions from the sample
    // bank: the bank is then kept as delivered (category 1 included).
    bool keepSampleBank = false;

    struct Option {
        QString text;
        bool correct = false;
    };
    // A question of the bank (category 1) with its answers numbered 1..n.
    void addQuestion(int qid, const QVariant& type, const QString& text, const QList<Option>& options = {},
                     const QVariant& exhibit = QStringLiteral("NA"), const QVariant& explanation = QStringLiteral("NA"));
    // The exam's question list in this order, each question's options in
    // their stored order (or in `order`, a list of answer numbers, when given).
    void setExam(const QList<int>& qids);
    void setOptionOrder(int qid, const QList<int>& order);

    // Loads the exam window as the mode window does and shows it.
    frmExam* openExam();
    // Ends the exam without looking (used when a test is done with it).
    void closeExam();
    // Ends the exam if one is open and forgets what it left (the grade
    // window, the boxes shown, the ends seen): the next case of a table
    // starts afresh.
    void startOver();

    // What the database holds.
    int questFlag(int qid, const char* column);
    QSet<int> chosen(int qid);

    // Controls of the window, found by name.
    QLabel* label(const QString& name);
    QAbstractButton* buttonNamed(const QString& name);
    QString counter();  // lblslno
    QString questionText();  // the question label on screen
    int shownQId();

    // The one box shown so far was the Yes/No question `text`, without icon.
    void expectAskedOnce(const QString& text, const QString& title);

    // Runs `n` seconds of the exam clock.
    void tick(int n = 1);
    // Runs the clock until the time is up (the exam must have `minutes` set).
    void runOut();

    frmExam* exam = nullptr;
    QList<ExamCloseReason> ends;  // every examEnded of the window
};

// Layout is given in twips and placed in whole pixels: places agree within one.
constexpr int kPixel = 15;

// The answer elements of the question on screen, and their texts' background.
QAbstractButton* option(frmExam* exam, int position);
QColor answerColour(frmExam* exam, int position);
