#pragma once
#include "exam/ExamChild.h"
#include "ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// The exhibit viewer: the picture of the question on screen, centred in a
// frame with scroll bars, the question's id and the exam time.
class frmExhibit : public Form, public ExamChild {
    Q_OBJECT
public:
    frmExhibit();
    void Form_Load() override;

    // "&Close": unloads the window (the exam clock closes it so too).
    void cmdClose_Click();

    void setExamTimeText(const QString& text) override;
    void closeForTimeOut() override { cmdClose_Click(); }

    // The picture's size in whole twips as loaded (0 x 0 when none could be
    // shown).
    int pictureWidth() const { return m_picWidth; }
    int pictureHeight() const { return m_picHeight; }

private:
    // Loads the exhibit of `qid` into the picture box; false when the
    // question names none or its file is missing or unreadable.
    bool loadPicture(int qid);
    void hscrexhibit_Change(int value);
    void VScrexhibit_Change(int value);

    QLabel* lblQuestID;
    QLabel* lblQId;
    QLabel* lblTime;
    QFrame* fraexhibit;
    QLabel* picExhibitImg;
    QLabel* lblNoPicture;  // says why the frame is empty
    QScrollBar* hscrexhibit;
    QScrollBar* VScrexhibit;
    QPushButton* cmdClose;
    int m_picWidth = 0;
    int m_picHeight = 0;
};
