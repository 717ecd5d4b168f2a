#pragma once
// Fill-in picture questions ("F2") on the exam window: the question text
// above a picture with up to twelve one-line boxes placed on it from the
// question bank. Typed text is stored as typed; which boxes are shown and
// which rows they keep is decided by fillpicture::Layout. A letter the saved
// result cannot hold is not taken; a note just by the box
// (lblfilltype2leftout) says so.

#include <QVector>

#include <memory>

#include "exam/QuestionType.h"
#include "platform/CodePageGuard.h"
#include "questions/FillPictureRules.h"
#include "questions/TypeFrame.h"

class PictureArea;
class QLabel;
class QLineEdit;

class FillPictureQuestion : public QuestionType {
public:
    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override;
    void save(QuestionHost& exam) override { SaveFillType2(); }
    void clear(QuestionHost& exam) override { clearfilltype2(); }
    void reset(QuestionHost& exam) override { ResetFillType2Ans(); }
    void showAnswer(QuestionHost& exam) override { ShowFillType2CorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideFillType2Ans(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    // The window's resize scales every control: the picture keeps its own
    // size under the label, the boxes their places on it.
    void relayout(QuestionHost& exam) override;

    void LoadFillType2(QuestionHost& exam);
    void PopulateFillType2qus(QuestionHost& exam);
    void ShowFillType2Saved(QuestionHost& exam);
    void SaveFillType2();
    void ResetFillType2Ans();
    void ShowFillType2CorrectAns();
    void HideFillType2Ans();
    void clearfilltype2();

    QLineEdit* box(int i) const { return txtfilltype2.value(i); }
    QLabel* lblfilltype2leftout = nullptr;  // the letters a box left out

private:
    // Every shown box emptied, ready for typing.
    void emptyShownBoxes();
    // The picture at its size and the boxes at their places.
    void placeBoxes();
    void stack();

    TypeFrame m_frame;
    PictureArea* Picfilltype2 = nullptr;
    QVector<QLineEdit*> txtfilltype2;
    std::unique_ptr<codepage::BoxGuard> m_guard;
    fillpicture::Layout m_layout;
    int m_qid = 0;
};
