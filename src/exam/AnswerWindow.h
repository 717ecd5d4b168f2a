#pragma once
// The base of the two windows in which a question is answered apart from the
// exam window: the picture drag-and-drop window (frmsimudragdrop) and the
// simulation window (frmsimultor). What they share is here: the bar along
// the top (`fraqid`) with the question's number, the exam's remaining time
// and the Flash Card button, which opens the question's explanation; Show
// Answer with its on and off colours, Reset and Cancel, each placed where
// the window's design has it; and closing through Cancel, also when the
// exam's time is up. Each window keeps what is its own.
//
// The exam window opens such a window modally for the question on screen
// (gintCurQId); it is loaded afresh at every opening and unloaded at every
// close.

#include <QSize>
#include <QString>

#include "exam/ExamChild.h"
#include "ui/Form.h"

class QFont;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// What the exam window's Flash Card does while a question answered in such a
// window is on screen (each window says which, as kExamFlashCard).
enum class ExamFlashCard {
    AsHeaderLeftIt,  // enabled or not as the question header set it
    Disabled,
};

class AnswerWindow : public Form, public ExamChild {
    Q_OBJECT
public:
    // Closes without saving (also the clock's close at time-out).
    void cmdcancel_Click();
    virtual void cmdShowAns_Click() = 0;
    virtual void cmdreset_Click() = 0;

    void setExamTimeText(const QString& text) override;
    void closeForTimeOut() override { cmdcancel_Click(); }

    // Show Answer is on (its button white).
    bool showAnswerOn() const { return m_showAnsOn; }

    // The font of the windows' captions and texts.
    static QFont captionFont();
    // A label of plain text and a button, 375 twips high, in the caption font.
    static QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                                int height);
    static QPushButton* captionButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                                      int width);

    // Where a window's design puts the top bar's controls, in twips. A label
    // designed without a size is as large as its text.
    struct TopBar {
        QSize questIdSize;  // "Question Id :" at (120, 240)
        QSize qidSize;      // the question's number at (1560, 240)
        int timeLeft = 0;   // the remaining time at (timeLeft, 240)
        QSize timeSize;
        QString flashCardName;  // Flash Card at (flashCardLeft, 240)
        int flashCardLeft = 0;
        int flashCardWidth = 0;
    };

    QFrame* fraqid = nullptr;
    QLabel* lblquestid = nullptr;
    QLabel* lblsimuqid = nullptr;
    QLabel* lbltime = nullptr;
    QPushButton* cmdShowAns = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdcancel = nullptr;

protected:
    // Colours the window's inner area and builds the top bar.
    explicit AnswerWindow(const TopBar& bar);

    // The top bar's Flash Card button (each window names it its own way and
    // runs its own click procedure, which calls showExplanation).
    QPushButton* flashCardButton() const { return m_flashCard; }
    // Show Answer (off), Reset and Cancel on `parent`, 375 twips high, wired
    // to their procedures.
    void addShowAnswerButton(QWidget* parent, int left, int top, int width);
    void addResetButton(QWidget* parent, int left, int top, int width);
    void addCancelButton(QWidget* parent, int left, int top, int width);

    // Shows the question on screen's number in the top bar.
    void showQuestionId();
    // Fits the top bar's number and time to their texts again.
    void fitTopBarLabels();
    // Turns Show Answer on (its button white) or off (its face colour).
    void setShowAnsOn(bool on);
    // Flash Card: the explanation window, modal, without its time label; the
    // exam clock closes it first when the time is up.
    void showExplanation();

    // Whether the window is on its way out: nothing may be written then.
    bool closing() const { return m_closing; }
    void setClosing() { m_closing = true; }

private:
    QPushButton* m_flashCard = nullptr;
    bool m_showAnsOn = false;
    bool m_closing = false;
};
