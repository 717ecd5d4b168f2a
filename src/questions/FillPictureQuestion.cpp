/*
 * Shows a fill-in picture question. install builds a scrolling frame, a picture area and a fixed
 * bank of hidden one-line boxes watched by a codepage BoxGuard. show reads the question text and
 * the fillpicture::Layout for gintCurQId, places and reveals boxCount boxes, then fills the first
 * rowCount boxes with stored texts. Save writes back every row's box, shown or not, so a box that
 * stayed hidden returns its stored text unchanged. A question load sets m_qid, clearfilltype2
 * zeroes it, and a save with m_qid 0 does nothing.
 */
#include "questions/FillPictureQuestion.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "questions/PictureArea.h"
#include "startup/ModuleState.h"

using namespace examlayout;

namespace {
constexpr unsigned kTypingColour = 0xC0E0FF;  // light orange
}

void FillPictureQuestion::install(QuestionHost& exam) {
    m_frame.create(exam.client(), {QStringLiteral("FraFillType2"), QStringLiteral("lblfilltype2qus(0)"),
                                   QStringLiteral("VScFillType2"), QStringLiteral("lblfilltype2note"), 120, 2280,
                                   11295, 4695, 480, 360, 11040, 4575});
    Picfilltype2 = new PictureArea(m_frame.frame, QStringLiteral("Picfilltype2"));
    Picfilltype2->setAccessibleName(QStringLiteral("Picture"));
    twips::place(Picfilltype2, 480, 720, 7095, 3855);
    lblfilltype2leftout = new QLabel(m_frame.frame);
    lblfilltype2leftout->setObjectName(QStringLiteral("lblfilltype2leftout"));
    m_guard = std::make_unique<codepage::BoxGuard>(lblfilltype2leftout);
    // Default places: boxes 0 to 5 at left 120, the rest at 3600, rows 420 twips apart, so box 8
    // starts at left 3600, top 960.
    for (int i = 0; i < fillpicture::kMaxBoxes; ++i) {
        auto* b = new QLineEdit;
        b->setObjectName(QStringLiteral("txtfilltype2(%1)").arg(i));
        b->setAccessibleName(QStringLiteral("Answer box %1").arg(i + 1));
        b->setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
        b->setFrame(true);
        setBackColor(b, kTypingColour);
        // The design's two columns; every box used takes its place from the bank.
        Picfilltype2->placeControl(b, i < 6 ? 120 : 3600, 120 + 420 * (i % 6), 3000, 330);
        b->hide();
        m_guard->watch(b);
        txtfilltype2.append(b);
    }
    m_frame.bar->raise();
    // Each scroll puts the picture back under the question text and lets the guard follow the
    // boxes.
    m_frame.onScroll([this] {
        stack();
        m_guard->relayout();
    });
}

void FillPictureQuestion::resetScreen(QuestionHost&) {
    m_guard->hideNote();
    m_frame.hide();
}

void FillPictureQuestion::stack() {
    // Keeps the picture's left and sets its top to the bottom of the question text.
    twips::move(Picfilltype2, twips::left(Picfilltype2), m_frame.questionBottom());
}

void FillPictureQuestion::show(QuestionHost& exam) {
    LoadFillType2(exam);
    ShowFillType2Saved(exam);
}

void FillPictureQuestion::PopulateFillType2qus(QuestionHost& exam) {
    const auto header = readQuestionHeader(m_qid);
    m_frame.showQuestion(header ? header->text : QString(), exam.mode() == ExamWindowMode::SavedView);
    stack();
    m_frame.show();
}

void FillPictureQuestion::LoadFillType2(QuestionHost& exam) {
    m_guard->hideNote();
    m_qid = gintCurQId;
    PopulateFillType2qus(exam);
    m_layout = fillpicture::readLayout(m_qid);
    if (!Picfilltype2->loadPicture(m_layout.picturePath)) {
        // Without its picture the boxes would stand on nothing: none is shown,
        // and the stored texts stay in them to be saved back.
        m_frame.showNote(Picfilltype2->errorText());
        stack();
        return;
    }
    // problem is empty when rows and places match and fit; otherwise the question still loads,
    // with the note saying how many boxes can be filled.
    m_frame.showNote(m_layout.problem(m_qid));
    placeBoxes();
    for (int i = 0; i < m_layout.boxCount(); ++i) {
        setBackColor(txtfilltype2[i], kTypingColour);  // ready for typing, whatever an earlier question left
        txtfilltype2[i]->show();
    }
    stack();
}

void FillPictureQuestion::placeBoxes() {
    // Without a loaded picture nothing is placed or resized.
    if (!Picfilltype2->hasPicture()) return;
    for (int i = 0; i < m_layout.boxCount(); ++i) {
        const QRect& r = m_layout.places[i];
        Picfilltype2->placeControl(txtfilltype2[i], r.left(), r.top(), r.width(), r.height());
    }
    // A stored PictureBox size wins; without one the area takes the picture's own size.
    if (m_layout.pictureArea)
        twips::resize(Picfilltype2, m_layout.pictureArea->width(), m_layout.pictureArea->height());
    else
        Picfilltype2->sizeToPicture();
}

void FillPictureQuestion::relayout(QuestionHost&) {
    placeBoxes();
    m_frame.relayout();
    m_guard->relayout();
}

void FillPictureQuestion::ShowFillType2Saved(QuestionHost& exam) {
    // Texts go into the first rowCount boxes even when they stay hidden, so a save writes them
    // back as they were.
    for (int i = 0; i < m_layout.rowCount(); ++i) txtfilltype2[i]->setText(fillpicture::shownText(m_layout.rows[i]));
    const bool locked = exam.mode() == ExamWindowMode::SavedView;
    for (QLineEdit* b : txtfilltype2) {
        b->setEnabled(!locked);
        b->setReadOnly(locked);
    }
    m_frame.fitScrollBar(bottom(Picfilltype2));
}

void FillPictureQuestion::SaveFillType2() {
    // After clearfilltype2 no question is loaded, so nothing is written.
    if (m_qid == 0) return;
    QVector<QString> texts;
    for (int i = 0; i < m_layout.rowCount(); ++i) texts.append(txtfilltype2[i]->text());
    fillpicture::saveTexts(m_layout, texts);
}

void FillPictureQuestion::emptyShownBoxes() {
    m_guard->hideNote();  // it spoke of the text the boxes had
    for (QLineEdit* b : txtfilltype2) {
        // Hidden boxes keep their texts, which a save then writes back unchanged.
        if (b->isHidden()) continue;
        b->clear();
        setBackColor(b, kTypingColour);
    }
}

void FillPictureQuestion::ResetFillType2Ans() { emptyShownBoxes(); }

void FillPictureQuestion::ShowFillType2CorrectAns() {
    // Only boxes on the picture: a hidden box keeps its stored text.
    m_guard->hideNote();
    for (int i = 0; i < m_layout.rowCount(); ++i) {
        if (txtfilltype2[i]->isHidden()) continue;
        txtfilltype2[i]->setText(m_layout.rows[i].answer);
        setBackColor(txtfilltype2[i], kCorrectColour);
    }
}

void FillPictureQuestion::HideFillType2Ans() { emptyShownBoxes(); }

void FillPictureQuestion::clearfilltype2() {
    m_guard->hideNote();
    for (QLineEdit* b : txtfilltype2) {
        b->clear();
        b->hide();
    }
    m_qid = 0;
}

void FillPictureQuestion::resetView(QuestionHost&, ViewReset why, bool showAnsTurnedOff) {
    m_frame.bar->setValue(0);
    // The scroll position always returns to the top, and on a step with the answer display turned
    // off the boxes lose the correct-answer colour.
    if (why == ViewReset::Step && showAnsTurnedOff)
        for (QLineEdit* b : txtfilltype2) setBackColor(b, kTypingColour);
}
