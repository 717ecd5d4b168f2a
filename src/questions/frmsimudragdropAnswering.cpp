// The answering side of the picture drag-and-drop window: drops, Reset, Save
// and Close, the saved answer restored at load, Show Answer, and the marking
// and the picture of correct answers of the read-only modes.

#include <QLabel>
#include <QPushButton>

#include "platform/Text.h"
#include "platform/Twips.h"
#include "questions/PictureArea.h"
#include "questions/frmsimudragdrop.h"
#include "startup/ModuleState.h"

using namespace picturedrop;

// Applies the candidate's drops, Reset, Save and Close, the restored saved answer and Show Answer
// to the slot labels lblsetans, always through setSlot so that caption, colour and sizing change
// together. The option number of a slot is kept in its "Tag" property, with "0" meaning empty, and
// SaveDragType1 sends those tags, with the captions, for the first m_placedSlots slots to the
// store. In the read-only modes, ShowDragType1Selected colours each restored slot right or wrong
// and may then call ShowCorrectAnswer. ShowCorrectAnswer fills the second picture, piccorans, from
// the bank's slot places and correct texts.
void frmsimudragdrop::setSlot(int k, const QString& caption, std::uint32_t colour) {
    QLabel* slot = lblsetans[k];
    setPlainText(slot, caption);
    setBackColor(slot, colour);
    if (m_slotAutoSize[k]) slot->resize(slot->sizeHint());
}

void frmsimudragdrop::dropOnSlot(QLabel* slot, QLabel* option) {
    const int k = int(std::find(lblsetans.begin(), lblsetans.end(), slot) - lblsetans.begin());
    // A label that is not one of the slots leaves std::find at the end, so k equals kSlots and the
    // drop is ignored. Read-only modes and unanswerable questions also ignore drops.
    if (k >= kSlots || !m_answerable || inReview()) return;
    // From here on the slot grows or shrinks to fit its new caption in setSlot.
    m_slotAutoSize[k] = true;
    slot->setProperty("Tag", tagOf(option));
    // The slot takes the option's trimmed text and the idle colour; the Tag set just before is
    // what the save reads back.
    setSlot(k, wholeText(option).trimmed(), kIdleColour);
}

void frmsimudragdrop::cmdreset_Click() {
    // Every slot is cleared, not only the m_placedSlots in use, and each gets the "0" tag that
    // marks it empty.
    for (int k = 0; k < kSlots; ++k) {
        lblsetans[k]->setProperty("Tag", QStringLiteral("0"));
        setSlot(k, emptySlot(), kIdleColour);
    }
}

void frmsimudragdrop::cmdsaveandclose_Click() {
    // The closing() guard stops a second save while the window is already on its way out.
    if (closing() || !m_answerable || inReview()) return;
    SaveDragType1();
    // The answer is already stored, so the window closes by the same path as Cancel.
    cmdcancel_Click();
}

void frmsimudragdrop::SaveDragType1() {
    QVector<Slot> placed;
    // Only the first m_placedSlots slots are sent, each with its caption and its tag. decideSave
    // weighs them against the question's stored rows to choose what is written.
    for (int k = 0; k < m_placedSlots; ++k) placed.append({wholeText(lblsetans[k]), tagOf(lblsetans[k])});
    save(gintCurQId, decideSave(slotRows(readRows(gintCurQId)), placed));
}

void frmsimudragdrop::ShowDragType1Selected() {
    const bool review = inReview();
    for (const Restored& r : restore(readRows(gintCurQId), m_placedSlots)) {
        m_slotAutoSize[r.slot] = true;
        // A restored entry without a tag keeps the slot's current Tag, and only its caption and
        // colour change.
        if (r.tag) lblsetans[r.slot]->setProperty("Tag", QString::number(*r.tag));
        setSlot(r.slot, r.caption, review ? (r.right ? kRightColour : kWrongColour) : kIdleColour);
    }
    if (review) ShowCorAnsInReview();
}

void frmsimudragdrop::ShowCorAnsInReview() {
    // In grade review the correct picture is always shown. When viewing saved answers, it is shown
    // only for an answer the store marks wrong.
    if (gblnGradeReview || (gblnViewSaved && !IsAnsCorrect())) ShowCorrectAnswer();
}

bool frmsimudragdrop::IsAnsCorrect() const { return isCorrect(gintCurQId); }

void frmsimudragdrop::ShowCorrectAnswer() {
    m_corAnsDisplay = true;
    lblcorrectanswer->show();
    const std::optional<Question> question = readQuestion(gintCurQId);
    // If the question row or its picture is missing, only the picture area is placed, and no
    // correct-answer labels are put on it.
    if (question && piccorans->loadPicture(question->picture)) {
        piccorans->show();
        PlaceCorAnsPicture();
        PlaceCorAnsLabels();
        FillCorAnsLabels();
    } else {
        PlaceCorAnsPicture();
    }
}

void frmsimudragdrop::PlaceCorAnsLabels() {
    const QVector<QRect> places = readSlotPlaces(gintCurQId);
    for (int k = 0; k < int(places.size()); ++k) {
        const QRect& p = places[k];
        // Each correct-answer label takes the rectangle the bank gives for the slot at the same
        // index.
        piccorans->placeControl(lblrevcorans[k], p.left(), p.top(), p.width(), p.height());
        lblrevcorans[k]->show();
    }
}

void frmsimudragdrop::FillCorAnsLabels() {
    const QStringList texts = correctPictureTexts(readRows(gintCurQId));
    for (int k = 0; k < int(texts.size()); ++k) {
        setPlainText(lblrevcorans[k], texts[k]);
        lblrevcorans[k]->resize(lblrevcorans[k]->sizeHint());
    }
}

void frmsimudragdrop::cmdShowAns_Click() {
    if (!m_answerable || inReview()) return;
    // Show Answer toggles: the first press fills the slots with the correct answers in the right
    // colour, and the second press empties every slot again.
    if (!showAnswerOn()) {
        setShowAnsOn(true);
        FillSlotsWithAnswers();
        return;
    }
    setShowAnsOn(false);
    for (int k = 0; k < kSlots; ++k) setSlot(k, emptySlot(), kIdleColour);
}

void frmsimudragdrop::FillSlotsWithAnswers() {
    for (const auto& [k, text] : shownAnswers(readRows(gintCurQId), m_placedSlots)) {
        m_slotAutoSize[k] = true;
        setSlot(k, text, kRightColour);
    }
}

void frmsimudragdrop::cmdflashcard_Click() { showExplanation(); }
