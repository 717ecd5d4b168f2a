#pragma once
// The sub-question panel of testlets ("TL") and simlets ("SML"): the number
// buttons 1 to 4, the text of the sub-question on screen and its options
// (option buttons for a single-answer "S" sub-question, check boxes for a
// multiple-answer "M" one), the stored choices, the review colours, Reset,
// Show Ans, text size, relayout and the panel's scroll bar. The two types
// differ only in their table and control names and a few design values
// (SubQuestionPanelDesign); their scoring is SubQuestionRules.h.
//
// The panel works on the question `qid` given to load(); what it needs of the
// exam window comes through SubQuestionHost, so that it has no other tie to it.

#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <optional>

#include "exam/OptionColumn.h"
#include "grading/SubQuestionRules.h"
#include "ui/ControlArray.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

// The design of one panel: names as the exam window knows them, places in twips.
struct SubQuestionPanelDesign {
    SubQuestionSet set;
    QString frame;          // fratestletqus, framsimletqus
    QRect frameRect;        // design place on the window
    QString caption;        // txttestletqus, txtsimletqus ("Select Question Number")
    QRect captionRect;
    QString buttons;        // cmdscqus, cmdsimletqus
    int hiddenButtonLeft;   // element 0, never shown
    QString text;           // lbltestletsubqus, lblsimletqus (element 0)
    QRect textRect;
    QString answers;        // lbltestltans, lblsimltans (template element 0)
    QRect answerRect;
    QString options;        // optansoptn, optsimans
    QRect optionRect;
    QString boxes;          // chkansoptn, chksimans
    QRect boxRect;
    QString explanation;    // lbltestletexpln; empty when the review explanation stands elsewhere
    QRect explanationRect;
    QString bar;            // VSctestletsubqus, VScsimletqus
    QRect barRect;
    std::uint32_t otherButtonsAtLoad;  // colour of buttons 2..n when the question is shown
    int firstRowGap;        // first answer row below the sub-question text, at display and relayout
    bool textUnderButtonsOnScroll;  // scrolling puts the text back under the number buttons
    bool optionsByAnsId;    // options in AnsId order (else in stored order)
};

const SubQuestionPanelDesign& testletPanelDesign();
const SubQuestionPanelDesign& simletPanelDesign();

// What the panel needs of the exam window.
struct SubQuestionHost {
    std::function<int()> fontSize;             // question text size in points
    std::function<bool()> reviewMode;          // a read-only mode: nothing is saved
    std::function<void()> markAttempted;       // the question on screen is attempted
    std::function<bool()> showAnsOn;           // Show Ans is on
    std::function<void()> showAnsOffByColour;  // Show Ans off without the type's off procedure
    std::function<QString()> explanation;      // the review explanation ("" for none)
};

class SubQuestionPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel's controls on `parent`, the frame's top at `frameTop`.
    SubQuestionPanel(const SubQuestionPanelDesign& design, SubQuestionHost host, QWidget* parent, int frameTop);

    const SubQuestionPanelDesign& design() const { return m_design; }

    // Shows the sub-questions of `qid`: buttons 1 to `buttons` usable, button 1
    // green, `colourCount` the count the buttons are coloured by on a switch;
    // the first sub-question stored, its options and stored choices.
    void load(int qid, int buttons, int colourCount);
    // A number button (1 to 4): saves the sub-question on screen (outside the
    // read-only modes) and shows sub-question `n`.
    void numberClicked(int n);
    // Stores the choices of the sub-question on screen, scores it and the question.
    void save();
    // Reset (the sub-question on screen, on screen and stored).
    void reset();
    // Show Ans on: the correct options of the sub-question on screen (nothing stored).
    void showCorrect();
    // Show Ans off: the sub-question on screen cleared, and every stored
    // choice and score of the whole question.
    void hideAnswer();
    // The text size `fontSize()` on every text of the panel.
    void setFont();
    // Places the sub-question text, the answer rows, the explanation and the bar again.
    void arrange();
    // Makes the options read-only in the read-only modes; otherwise nothing.
    void disableForReview();
    // Removes the options of the sub-question on screen.
    void clearOptions();
    // Before another question: buttons disabled and grey, options removed.
    void clear();
    // Hides the frame and the bar and removes the options (before every question).
    void hide();
    // The bar back to 0.
    void resetScroll();

    // The sub-question on screen.
    int subQid() const { return m_subQid; }
    QString subType() const { return m_subType; }
    // Laid-out top of the sub-question text (mintTopsTlSub, mintTopsSimSub).
    const QVector<int>& storedTops() const { return m_tops; }

    QFrame* frame = nullptr;
    QLabel* caption = nullptr;
    ControlArray<QPushButton> buttons;  // 0 (hidden) to 4
    QLabel* text = nullptr;
    ControlArray<QLabel> answers;
    ControlArray<QRadioButton> options;
    ControlArray<QCheckBox> boxes;
    QLabel* explanation = nullptr;  // null when the design has none
    QScrollBar* bar = nullptr;

private:
    struct Sub {
        int subQid;
        QString text;
        QString type;
    };
    // The kind of the sub-question on screen; none for a kind without options.
    std::optional<ChoiceKind> kind() const;
    QAbstractButton* choice(int i) const;
    int rowCount() const;
    // The options of the sub-question on screen as stored, in the order shown.
    QList<SubQuestionOption> storedOptions() const;
    void showText();
    void showOptions();
    // Chooses and colours the correct options of the sub-question on screen,
    // up to the first one of a single-answer sub-question; returns that
    // one's row (0 for none, or for "M").
    int markCorrect();
    void colourButtons(int n);
    void scrolled(int value);
    void placeRows(int firstTop);
    QLabel* lastAnswer() const;
    // No question on the panel: nothing to save until the next load().
    void forget();

    SubQuestionPanelDesign m_design;
    SubQuestionHost m_host;
    int m_qid = 0;
    QVector<Sub> m_subs;  // the question's sub-question rows, in stored order
    int m_colourCount = 0;
    int m_subQid = 0;
    QString m_subText;
    QString m_subType;
    QVector<int> m_tops;
    OptionColumn<QLabel> m_column;  // options, boxes and answers
};
