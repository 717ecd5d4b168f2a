/*
 * A separate answer window for a drag-and-drop question on a picture, with an optional simulator
 * console beneath it. The constructor lays out every control hidden. Form_Load scales the window
 * and applies review mode; LoadQuestion then reads the question, shows its picture with drop slots
 * at stored rectangles and fills the option labels that are dragged onto the slots. When the
 * question or its picture cannot be shown, a notice takes the picture's place and the answering
 * buttons are disabled. Three scroll bars move the question, the picture and the options against
 * tops recorded at load, and Form_Resize recomputes them after a real size change.
 */
#include "questions/frmsimudragdrop.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "platform/AppPaths.h"
#include "platform/SimCtl.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "questions/DragDrop.h"
#include "questions/OptionOrder.h"
#include "questions/PictureArea.h"
#include "startup/ModuleState.h"
#include "ui/ControlArray.h"
#include "ui/Controls.h"
#include "ui/ResizeForm.h"

using namespace picturedrop;

namespace {

constexpr std::uint32_t kActiveBorder = 0x8000000A;
constexpr std::uint32_t kWindowBackground = 0x80000005;
// Each scroll bar moves 360 twips per step and per page.
constexpr int kScrollChange = 360;
// Option label k stands in column k mod 4 and row k div 4 of its frame.
constexpr int kOptionLefts[] = {840, 3480, 6000, 8880};
// Three rows of four positions give twelve places, one for each option label that
// LoadDragType1Options may fill.
constexpr int kOptionTops[] = {240, 720, 1200};

// The top bar's labels are as large as their texts.
const AnswerWindow::TopBar kTopBar = {.questIdSize = {},
                                      .qidSize = {},
                                      .timeLeft = 7560,
                                      .timeSize = {},
                                      .flashCardName = QStringLiteral("cmdflashcard"),
                                      .flashCardLeft = 8760,
                                      .flashCardWidth = 1550};

// A label of one of the window's label arrays: bordered, coloured, hidden.
QLabel* arrayLabel(QWidget* parent, const QString& array, int index, std::uint32_t colour) {
    // The label is named as an element of its array and created at 0, 0 with a size of 900 by 300.
    // Callers place and size it later.
    auto* l = newControl<QLabel>(AnswerWindow::captionFont(), parent, ControlArray<QLabel>::nameOf(array, index), 0, 0,
                                 900, 300);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setTextFormat(Qt::PlainText);
    setBackColor(l, colour);
    l->hide();
    return l;
}

// A word-wrapped label `width` twips wide, as high as its text.
void wrapToWidth(QLabel* l, int width) {
    const int px = twips::toPx(width);
    // heightForWidth gives the height the wrapped text needs at that pixel width, so the label
    // grows or shrinks to fit its text.
    l->resize(px, l->heightForWidth(px));
}

}  // namespace

frmsimudragdrop::frmsimudragdrop() : AnswerWindow(kTopBar) {
    QWidget* c = client();
    cmdflashcard = flashCardButton();
    addResetButton(fraqid, 10440, 240, 1550);

    // The three frames stack down the window. The question frame spans 840 to 4455, the answer
    // frame 4560 to 6135, and the simulator starts at 6240.
    FraDragType1qus = newFilledFrame(c, QStringLiteral("FraDragType1qus"), kWindowBackground, 0, 840, 12135, 3615);
    lbldragtype1qus =
        newControl<QLabel>(captionFont(), FraDragType1qus, QStringLiteral("lbldragtype1qus(0)"), 240, 120, 1000, 300);
    lbldragtype1qus->setWordWrap(true);
    lbldragtype1qus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbldragtype1qus->setTextFormat(Qt::PlainText);
    PicDragType1 = new PictureArea(FraDragType1qus, QStringLiteral("PicDragType1"));
    twips::place(PicDragType1, 240, 600, 3615, 2415);
    // The slot labels are children of the picture area, so they move with the picture when it
    // scrolls.
    for (int k = 0; k < kSlots; ++k) {
        lblsetans[k] = arrayLabel(PicDragType1, QStringLiteral("lblsetans"), k, kIdleColour);
        lblsetans[k]->setAccessibleName(QStringLiteral("Drop slot %1").arg(k + 1));
    }
    lblcorrectanswer =
        newSizedLabel(FraDragType1qus, QStringLiteral("lblcorrectanswer"),
                      QStringLiteral("Correct answer for this question is as follows"), 4320, 120, captionFont());
    lblcorrectanswer->hide();
    piccorans = new PictureArea(FraDragType1qus, QStringLiteral("piccorans"));
    twips::place(piccorans, 4320, 600, 4575, 2295);
    piccorans->hide();
    for (int k = 0; k < kSlots; ++k)
        lblrevcorans[k] = arrayLabel(piccorans, QStringLiteral("lblrevcorans"), k, kRightColour);
    lblnotice = newControl<QLabel>(captionFont(), FraDragType1qus, QStringLiteral("lblnotice"), 240, 600, 11400, 600);
    lblnotice->setWordWrap(true);
    lblnotice->setTextFormat(Qt::PlainText);
    lblnotice->hide();
    HScroldragtype1 = newScrollBar(FraDragType1qus, QStringLiteral("HScroldragtype1"), Qt::Horizontal, 0, 3480, 11895,
                                   185, kScrollChange);
    VscDragType1 = newScrollBar(FraDragType1qus, QStringLiteral("VscDragType1"), Qt::Vertical, 11950, 0, 185, 3615,
                                kScrollChange);

    FraDragType1Ans = newFilledFrame(c, QStringLiteral("FraDragType1Ans"), kWindowBackground, 0, 4560, 12135, 1575);
    for (int k = 0; k < kMaxOptions; ++k) {
        lblansoption[k] = arrayLabel(FraDragType1Ans, QStringLiteral("lblansoption"), k, kOptionColour);
        // Label 6, for example, stands in column 6 mod 4 = 2 and row 6 / 4 = 1, that is at left
        // 6000 and top 720.
        twips::move(lblansoption[k], kOptionLefts[k % 4], kOptionTops[k / 4]);
        lblansoption[k]->setCursor(Qt::OpenHandCursor);
    }
    vscrollans = newScrollBar(FraDragType1Ans, QStringLiteral("vscrollans"), Qt::Vertical, 11930, 120, 180, 1455,
                              kScrollChange);

    framsimulator = newFilledFrame(c, QStringLiteral("framsimulator"), kActiveBorder, 0, 6240, 10455, 2055);
    UserControlSim1 = createSimCtl(framsimulator);
    twips::place(UserControlSim1, 120, 240, 10215, 1695);
    // The buttons beside the console end where the frames end, inside the
    // window (drawn wider, they would reach past its right edge).
    constexpr int kSideButtonWidth = 12135 - 10560;
    cmdexhibit =
        captionButton(c, QStringLiteral("cmdexhibit"), QStringLiteral("E&xhibit"), 10560, 6480, kSideButtonWidth);
    addShowAnswerButton(c, 10560, 6960, kSideButtonWidth);
    cmdsaveandclose = captionButton(c, QStringLiteral("cmdsaveandclose"), QStringLiteral("&Save && Close"), 10560, 7440,
                                    kSideButtonWidth);
    addCancelButton(c, 10560, 7920, kSideButtonWidth);

    // Options are dragged onto the slots; an option stays where it is and can
    // be dropped again and again. A slot under a dragged option takes its colour.
    m_drag = new DragDrop(this);
    for (QLabel* option : lblansoption) m_drag->addSource(option);
    for (QLabel* slot : lblsetans) m_drag->addTarget(slot);
    m_drag->setHoverColours(std::nullopt, kIdleColour);
    m_drag->onDrop = [this](QLabel* slot, QLabel* option) { dropOnSlot(slot, option); };

    connect(cmdexhibit, &QPushButton::clicked, this, &frmsimudragdrop::cmdexhibit_Click);
    connect(cmdflashcard, &QPushButton::clicked, this, &frmsimudragdrop::cmdflashcard_Click);
    connect(cmdsaveandclose, &QPushButton::clicked, this, &frmsimudragdrop::cmdsaveandclose_Click);
    connect(VscDragType1, &QScrollBar::valueChanged, this, &frmsimudragdrop::VscDragType1_Change);
    connect(HScroldragtype1, &QScrollBar::valueChanged, this, &frmsimudragdrop::HScroldragtype1_Change);
    connect(vscrollans, &QScrollBar::valueChanged, this, &frmsimudragdrop::vscrollans_Change);

    // Tall enough for the lowest button (Cancel, 7920 + 375).
    setClientSize(12195, 8400);
    centreOnScreen();
}

frmsimudragdrop::~frmsimudragdrop() = default;

// Each option's serial is kept in a dynamic "Tag" property and read back as text. A label that
// never had a serial set gives an empty string.
QString frmsimudragdrop::tagOf(const QLabel* label) { return label->property("Tag").toString(); }

// The window is read-only both while grading is reviewed and while a saved exam is viewed.
bool frmsimudragdrop::inReview() const { return gblnGradeReview || gblnViewSaved; }

void frmsimudragdrop::Form_Load() {
    // The resize module records the window as designed the first time it
    // sees it (and scales nothing then); a window opened maximised is scaled
    // when it is shown.
    Modresizeform::ResizeForm(this);
    // InitControls runs before LoadQuestion, so its hiding of the simulator and the exhibit button
    // cannot undo LoadQuestion's showing of them. It also runs before the notice's disabling of
    // the answering buttons.
    InitControls();
    LoadQuestion();
    // The bars as the window's first layout sets them.
    if (m_answerable) SetupPicScroll();
    // The recorded size lets Form_Resize ignore a show at the size the window was laid out for.
    m_laidOutSize = client()->size();
    // Until this is set, Form_Resize does nothing, because the controls and recorded tops are not
    // ready yet.
    m_loaded = true;
}

void frmsimudragdrop::InitControls() {
    if (gblnCertMode) {
        cmdShowAns->setEnabled(false);
        cmdflashcard->setEnabled(false);
    }
    if (inReview()) SetReviewMode();
    for (QScrollBar* b : {VscDragType1, HScroldragtype1, vscrollans}) {
        b->setValue(0);
        // Every bar starts hidden at 0; SetupPicScroll and SetupOptionScroll show a bar only when
        // it has a range.
        b->hide();
    }
    framsimulator->hide();
    cmdexhibit->hide();
}

void frmsimudragdrop::SetReviewMode() {
    cmdShowAns->setEnabled(false);
    cmdreset->setEnabled(false);
    cmdsaveandclose->setEnabled(false);
    lbltime->hide();
    cmdflashcard->setText(QStringLiteral("Explanation"));
    cmdcancel->setText(QStringLiteral("&Close"));
    for (QLabel* slot : lblsetans) slot->setEnabled(false);
    // Disabling the answer frame disables every option label inside it as well.
    FraDragType1Ans->setEnabled(false);
    // The answer and the options read as well as while answering.
    for (QLabel* slot : lblsetans) examlayout::keepTextColourWhenDisabled(slot);
    for (QLabel* option : lblansoption) examlayout::keepTextColourWhenDisabled(option);
    framsimulator->setEnabled(false);
    cmdexhibit->setEnabled(false);
}

void frmsimudragdrop::showNotice(const QString& text) {
    // Clearing this flag keeps Form_Load from setting up picture scrolling.
    m_answerable = false;
    setPlainText(lblnotice, text);
    twips::move(lblnotice, twips::left(PicDragType1), twips::top(PicDragType1));
    // The notice takes the picture's place and the width the question label uses, 1000 twips less
    // than the frame.
    wrapToWidth(lblnotice, twips::width(FraDragType1qus) - 1000);
    lblnotice->show();
    // Nothing can be answered, so nothing can be written.
    cmdsaveandclose->setEnabled(false);
    cmdreset->setEnabled(false);
    cmdShowAns->setEnabled(false);
}

void frmsimudragdrop::LoadQuestion() {
    // The recorded question tops start as the single entry 0 before the label is placed.
    mintTopsQus = {0};
    showQuestionId();
    const std::optional<Question> question = readQuestion(gintCurQId);
    if (question) {
        mstrConfFile = question->configFile;
        setPlainText(lbldragtype1qus, question->text);
    }
    // The label is wrapped and the picture placed even when no question was read, so the notice
    // has a defined place under the label.
    wrapToWidth(lbldragtype1qus, twips::width(FraDragType1qus) - 1000);
    // VscDragType1_Change moves the label to this recorded top minus the bar value.
    mintTopsQus[0] = twips::top(lbldragtype1qus);
    twips::move(PicDragType1, twips::left(lbldragtype1qus),
                twips::top(lbldragtype1qus) + twips::height(lbldragtype1qus) + 100);
    if (!question) {
        showNotice(QStringLiteral("Question %1 cannot be shown here: the question bank has no picture and text "
                                  "for it. Close this window and go on with the exam.")
                       .arg(gintCurQId));
        return;
    }
    // A picture that fails to load is hidden, and its error text is followed by the instruction to
    // go on with the exam.
    if (!PicDragType1->loadPicture(question->picture)) {
        PicDragType1->hide();
        showNotice(PicDragType1->errorText() + QStringLiteral(" Close this window and go on with the exam."));
        return;
    }
    // The picture takes its own size before the slots are placed on it and before the scroll
    // ranges are measured from it.
    PicDragType1->sizeToPicture();
    m_answerable = true;
    PlaceSlotLabels();
    LoadDragType1Options();
    ShowDragType1Selected();
    // The simulator appears only when the question names a configuration file. The console is
    // given the application path, initialised, and only then given the file.
    if (question->hasConfigFile()) {
        framsimulator->show();
        cmdexhibit->show();
        UserControlSim1->AppPath(appPath());
        UserControlSim1->InitSim();
        UserControlSim1->LoadConfigFile(mstrConfFile);
    }
}

void frmsimudragdrop::PlaceSlotLabels() {
    const QVector<QRect> places = readSlotPlaces(gintCurQId);
    // m_placedSlots records how many slots are shown; the labels beyond it stay hidden, as
    // created.
    m_placedSlots = int(places.size());
    for (int k = 0; k < m_placedSlots; ++k) {
        const QRect& p = places[k];
        QLabel* slot = lblsetans[k];
        // Each slot starts with the empty-slot text until ShowDragType1Selected fills in what was
        // already dropped.
        setPlainText(slot, emptySlot());
        PicDragType1->placeControl(slot, p.left(), p.top(), p.width(), p.height());
        slot->show();
    }
}

void frmsimudragdrop::LoadDragType1Options() {
    int k = 0;
    for (const optionorder::Option& o : optionorder::load(QStringLiteral("DragDropType1"), gintCurQId)) {
        if (k >= kMaxOptions) break;  // the window has twelve option labels
        // An option whose text already stands on a shown label is skipped and takes no label. k
        // therefore counts shown options only, and labels 0 to k-1 are exactly the shown ones.
        if (AnsOptionExists(o.text)) continue;
        QLabel* option = lblansoption[k];
        option->show();
        setPlainText(option, o.text);
        sizeToText(option);
        // The serial is stored as text and read back through tagOf.
        option->setProperty("Tag", QString::number(o.serial));
        ++k;
    }
    // Positions are recorded after all options are placed, so vscrollans moves each label against
    // its laid-out top.
    SaveOptionPositions();
    SetupOptionScroll();
}

bool frmsimudragdrop::AnsOptionExists(const QString& text) const {
    for (const QLabel* option : lblansoption)
        if (!option->isHidden() && wholeText(option).trimmed() == text) return true;
    return false;
}

void frmsimudragdrop::SaveOptionPositions() {
    for (int k = 0; k < kMaxOptions; ++k)
        if (!lblansoption[k]->isHidden()) mintTopsOption[k] = twips::top(lblansoption[k]);
}

int frmsimudragdrop::visibleOptions() const {
    int n = 0;
    for (const QLabel* option : lblansoption) n += option->isHidden() ? 0 : 1;
    return n;
}

void frmsimudragdrop::SetupOptionScroll() {
    const int n = visibleOptions();
    // Shown options occupy labels 0 to n-1, so label n-1 is in the lowest row used. With 12 shown,
    // that is label 11 at top 1200.
    const QLabel* last = n > 0 ? lblansoption[n - 1] : nullptr;
    const int max = last ? picturelayout::scrollMax(twips::top(last) + twips::height(last),
                                                    twips::height(FraDragType1Ans))
                         : 0;
    vscrollans->setRange(0, max);
    vscrollans->setVisible(max > 0);
    // When everything fits, the value goes back to 0, so no option is left shifted by an earlier
    // scroll.
    if (max == 0) vscrollans->setValue(0);
}

void frmsimudragdrop::SetupPicScroll() {
    // While the correct answer is shown, both bars measure the correct-answer picture, which lies
    // under the question picture.
    if (m_corAnsDisplay) {
        SetupCorAnsScroll();
        return;
    }
    // Each range reaches the picture's far edge against the frame's size; a zero maximum hides
    // that bar.
    const int vmax = picturelayout::scrollMax(twips::top(PicDragType1) + twips::height(PicDragType1),
                                              twips::height(FraDragType1qus));
    const int hmax = picturelayout::scrollMax(twips::left(PicDragType1) + twips::width(PicDragType1),
                                              twips::width(FraDragType1qus));
    VscDragType1->setRange(0, vmax);
    VscDragType1->setVisible(vmax > 0);
    HScroldragtype1->setRange(0, hmax);
    HScroldragtype1->setVisible(hmax > 0);
}

void frmsimudragdrop::SetupCorAnsScroll() {
    const int vmax = picturelayout::scrollMax(twips::top(piccorans) + twips::height(piccorans),
                                              twips::height(FraDragType1qus));
    const int hmax = picturelayout::scrollMax(twips::left(piccorans) + twips::width(piccorans),
                                              twips::width(FraDragType1qus));
    VscDragType1->setRange(0, vmax);
    VscDragType1->setVisible(vmax > 0);
    HScroldragtype1->setRange(0, hmax);
    HScroldragtype1->setVisible(hmax > 0);
}

void frmsimudragdrop::PlaceCorAnsPicture() {
    twips::move(lblcorrectanswer, twips::left(PicDragType1),
                twips::top(PicDragType1) + twips::height(PicDragType1) + 10);
    twips::move(piccorans, twips::left(lblcorrectanswer),
                twips::top(lblcorrectanswer) + twips::height(lblcorrectanswer) + 10);
    piccorans->sizeToPicture();
}

void frmsimudragdrop::VscDragType1_Change() {
    const int value = VscDragType1->value();
    // value(0) gives 0 if no top is recorded. The picture is then placed 50 twips under the moved
    // label.
    twips::move(lbldragtype1qus, twips::left(lbldragtype1qus), mintTopsQus.value(0) - value);
    twips::move(PicDragType1, twips::left(PicDragType1),
                twips::top(lbldragtype1qus) + twips::height(lbldragtype1qus) + 50);
    if (!m_corAnsDisplay) return;
    // The correct answers follow the picture down or up; sideways they stay
    // where they were laid out, whatever the horizontal bar has done.
    twips::move(lblcorrectanswer, twips::left(lblcorrectanswer),
                twips::top(PicDragType1) + twips::height(PicDragType1) + 10);
    twips::move(piccorans, twips::left(piccorans), twips::top(lblcorrectanswer) + twips::height(lblcorrectanswer) + 10);
}

void frmsimudragdrop::HScroldragtype1_Change() {
    // The picture's left becomes minus the bar value; the question label does not move sideways.
    twips::move(PicDragType1, -HScroldragtype1->value(), twips::top(PicDragType1));
}

void frmsimudragdrop::vscrollans_Change() {
    const int value = vscrollans->value();
    for (int k = 0; k < kMaxOptions; ++k)
        if (!lblansoption[k]->isHidden())
            twips::move(lblansoption[k], twips::left(lblansoption[k]), mintTopsOption[k] - value);
}

void frmsimudragdrop::Form_Resize() {
    // Resize events before Form_Load has finished are ignored.
    if (!m_loaded) return;
    if (isMinimized()) {
        // Minimising only sets the flag, so that coming back from the task bar is treated as a
        // resize even at the same size.
        m_minimised = true;
        return;
    }
    // Showing the window at the size it was laid out for is no resize; coming
    // back from the task bar is.
    if (client()->size() == m_laidOutSize && !m_minimised) return;
    m_minimised = false;
    m_laidOutSize = client()->size();
    Modresizeform::ResizeForm(this);
    // Every bar returns to 0 before the sizes are recomputed, so no control stays shifted by an
    // old scroll value.
    for (QScrollBar* b : {HScroldragtype1, VscDragType1, vscrollans}) b->setValue(0);
    fitTopBarLabels();
    wrapToWidth(lbldragtype1qus, twips::width(FraDragType1qus) - 1000);
    twips::move(PicDragType1, twips::left(PicDragType1),
                twips::top(lbldragtype1qus) + twips::height(lbldragtype1qus) + 100);
    sizeToText(lblcorrectanswer);
    for (int k = 0; k < kSlots; ++k) {
        // Each slot is marked as auto-sized again before it is refitted to its text at the new
        // scale.
        m_slotAutoSize[k] = true;
        sizeToText(lblsetans[k]);
    }
    for (QLabel* option : lblansoption) sizeToText(option);
    if (m_corAnsDisplay) {
        PlaceCorAnsPicture();
        for (QLabel* l : lblrevcorans) sizeToText(l);
    }
    // Ranges come last, after every control has its new size and place.
    SetupPicScroll();
    SetupOptionScroll();
}

void frmsimudragdrop::Form_Unload() {
    setClosing();
    // Any drag still under way is cancelled while the window closes.
    m_drag->cancel();
}

void frmsimudragdrop::cmdexhibit_Click() { UserControlSim1->ShowExhibit(); }
