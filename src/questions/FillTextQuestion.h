#pragma once
// Fill-in text questions ("F1"): the question text line by line in
// FrafillType1 with a text box (txtfillans) at every blank. What the
// candidate types is written when the question is left, exactly as typed, and
// put back when the question is shown again. A letter the saved result
// cannot hold is not taken; a note just by the box (lblfilltype1leftout)
// says so.

#include <QVector>

#include <memory>

#include "exam/QuestionType.h"
#include "platform/CodePageGuard.h"
#include "questions/BlankTextScroller.h"
#include "ui/ControlArray.h"

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

class FillTextQuestion : public QuestionType {
    // First, so that the stored tops below can name its lists.
    BlankTextScroller m_text;

public:
    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override;
    void save(QuestionHost& exam) override { SaveFillType1(); }
    void clear(QuestionHost& exam) override { clearfilltype1(); }
    void reset(QuestionHost& exam) override { ResetFillType1Ans(); }
    void showAnswer(QuestionHost& exam) override { ShowFillType1CorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideFillType1Ans(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    // A resize keeps the text and boxes where they were laid out.
    void relayout(QuestionHost& exam) override;

    void ShowFillType1QuestText();
    void ShowFillType1Saved(QuestionHost& exam);
    void SetFillType1ScrollBar();
    void SaveFillType1();
    void ResetFillType1Ans();
    void ShowFillType1CorrectAns();
    void HideFillType1Ans();
    void clearfilltype1();
    void VScFillType1_Change();

    QFrame* FrafillType1 = nullptr;
    QScrollBar* VScFillType1 = nullptr;
    ControlArray<QLabel> lblqusfill;     // text lines; element 0 is line 0
    ControlArray<QLineEdit> txtfillans;  // boxes; element 0 is box 0

    QLabel* lblfilltype1leftout = nullptr;  // the letters a box left out

    QVector<int>& mintTopsFill1Txt = m_text.slotTops;  // laid-out tops of the boxes
    int mintLineBreakCount = 0;
    int mintBlankCount = 0;
    int mintBoxesShown = 0;  // boxes that have a row (the others stay hidden)

private:
    void setBoxes(const QStringList& texts, unsigned colour);

    QuestionHost* m_host = nullptr;  // given to install; read by the type's own slots
    std::unique_ptr<codepage::BoxGuard> m_guard;
};
