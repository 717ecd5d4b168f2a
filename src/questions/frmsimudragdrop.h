#pragma once
// The picture drag-and-drop window: a "DT1" question is answered here. Its
// text, its picture with up to twelve drop slots placed where the bank says,
// and up to twelve option labels in the question's stored random order; the
// candidate drags options onto slots. Save and Close writes the answer;
// Cancel, the close box and the exam clock's time-out drop it. Reset, Show
// Answer, the explanation, and the router console with its exhibit when the
// question names a configuration file. In the read-only modes it shows the
// stored answer marked, and the picture of correct answers beneath.
//
// The exam window opens it modally for the question on screen (gintCurQId);
// it is loaded afresh at every opening and unloaded at every close.

#include <QString>
#include <QVector>

#include <array>

#include "exam/AnswerWindow.h"
#include "questions/PictureDropRules.h"

class DragDrop;
class PictureArea;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class SimCtl;

class frmsimudragdrop : public AnswerWindow {
    Q_OBJECT
public:
    static constexpr ExamFlashCard kExamFlashCard = ExamFlashCard::AsHeaderLeftIt;

    frmsimudragdrop();
    ~frmsimudragdrop() override;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;

    void cmdexhibit_Click();
    void cmdflashcard_Click();
    void cmdreset_Click() override;
    void cmdsaveandclose_Click();
    void cmdShowAns_Click() override;
    void VscDragType1_Change();
    void HScroldragtype1_Change();
    void vscrollans_Change();

    // The correct answers are shown on the second picture.
    bool correctAnswersShown() const { return m_corAnsDisplay; }
    // The drag that the option labels start.
    DragDrop* drag() const { return m_drag; }
    // The number of a label's option (its tag): the option an option label
    // shows, the option dropped or restored into a slot.
    static QString tagOf(const QLabel* label);

    static constexpr int kSlots = picturedrop::kMaxSlots;

    // Beside the controls AnswerWindow builds (the top bar fraqid with
    // lblquestid, lblsimuqid and lbltime; cmdShowAns, cmdreset, cmdcancel):
    QPushButton* cmdflashcard = nullptr;
    QFrame* FraDragType1qus = nullptr;
    QLabel* lbldragtype1qus = nullptr;  // element 0 of its array
    PictureArea* PicDragType1 = nullptr;
    std::array<QLabel*, kSlots> lblsetans{};
    QLabel* lblcorrectanswer = nullptr;
    PictureArea* piccorans = nullptr;
    std::array<QLabel*, kSlots> lblrevcorans{};
    QScrollBar* HScroldragtype1 = nullptr;
    QScrollBar* VscDragType1 = nullptr;
    QFrame* FraDragType1Ans = nullptr;
    std::array<QLabel*, picturedrop::kMaxOptions> lblansoption{};
    QScrollBar* vscrollans = nullptr;
    QFrame* framsimulator = nullptr;
    SimCtl* UserControlSim1 = nullptr;
    QPushButton* cmdexhibit = nullptr;
    QPushButton* cmdsaveandclose = nullptr;
    // Says why a question cannot be answered here (no picture, no bank row).
    QLabel* lblnotice = nullptr;

private:
    // The window (design and load).
    void InitControls();
    void SetReviewMode();
    void LoadQuestion();
    void PlaceSlotLabels();
    void LoadDragType1Options();
    bool AnsOptionExists(const QString& text) const;
    void SaveOptionPositions();
    void PlaceCorAnsPicture();
    void SetupPicScroll();
    void SetupCorAnsScroll();
    void SetupOptionScroll();
    void showNotice(const QString& text);
    bool inReview() const;

    // Answering.
    void SaveDragType1();
    void ShowDragType1Selected();
    void ShowCorAnsInReview();
    bool IsAnsCorrect() const;
    void ShowCorrectAnswer();
    void PlaceCorAnsLabels();
    void FillCorAnsLabels();
    void FillSlotsWithAnswers();
    void setSlot(int k, const QString& caption, std::uint32_t colour);
    void dropOnSlot(QLabel* slot, QLabel* option);
    int visibleOptions() const;

    DragDrop* m_drag = nullptr;
    QString mstrConfFile;
    QVector<int> mintTopsQus;
    std::array<int, picturedrop::kMaxOptions> mintTopsOption{};
    int m_placedSlots = 0;
    std::array<bool, kSlots> m_slotAutoSize{};
    bool m_answerable = false;  // the question and its picture could be shown
    bool m_corAnsDisplay = false;
    bool m_loaded = false;
    QSize m_laidOutSize;  // the inner size the window was last laid out for
    bool m_minimised = false;
};
