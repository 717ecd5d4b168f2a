/*
 * Implements the shared part of the answer windows. The constructor colours the inner area and
 * builds the top bar from the positions in TopBar; each derived window then adds Show Answer,
 * Reset and Cancel where its design puts them, each wired to its procedure, the first two being
 * the derived window's overrides. m_showAnsOn holds whether Show Answer is on and its button's
 * colour follows it. Cancel, also reached from the exam clock through closeForTimeOut, sets
 * m_closing once and unloads the window.
 */
#include "exam/AnswerWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "exam/frmFlashCard.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

// kWhite is Show Answer's on colour, kButtonFace its off colour, kActiveBorder the inner area's
// and the top bar's background.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kActiveBorder = 0x8000000A;
constexpr int kButtonHeight = 375;

QLabel* topBarLabel(QWidget* bar, const QString& name, const QString& text, int left, QSize size) {
    constexpr int kTop = 240;
    // A TopBar size left at its default is empty, so that label is sized to its text; a given size
    // is used as it is.
    if (size.isEmpty()) return newSizedLabel(bar, name, text, left, kTop, AnswerWindow::captionFont());
    return AnswerWindow::captionLabel(bar, name, text, left, kTop, size.width(), size.height());
}

}  // namespace

QFont AnswerWindow::captionFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

QLabel* AnswerWindow::captionLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                                   int width, int height) {
    auto* l = newControl<QLabel>(captionFont(), parent, name, left, top, width, height);
    // Set as plain text, so no text is read as markup.
    setPlainText(l, text);
    return l;
}

QPushButton* AnswerWindow::captionButton(QWidget* parent, const QString& name, const QString& caption, int left,
                                         int top, int width) {
    return newControl<QPushButton>(captionFont(), parent, name, left, top, width, kButtonHeight, caption);
}

AnswerWindow::AnswerWindow(const TopBar& bar) {
    QWidget* c = client();
    // Filled, so the colour set next is painted over the whole inner area.
    c->setAutoFillBackground(true);
    setBackColor(c, kActiveBorder);

    fraqid = newFilledFrame(c, QStringLiteral("fraqid"), kActiveBorder, 0, 0, 12135, 735);
    lblquestid =
        topBarLabel(fraqid, QStringLiteral("lblquestid"), QStringLiteral("Question Id :"), 120, bar.questIdSize);
    lblsimuqid = topBarLabel(fraqid, QStringLiteral("lblsimuqid"), QStringLiteral("QID"), 1560, bar.qidSize);
    lbltime = topBarLabel(fraqid, QStringLiteral("lbltime"), QStringLiteral("Time"), bar.timeLeft, bar.timeSize);
    m_flashCard = captionButton(fraqid, bar.flashCardName, QStringLiteral("&Flash Card"), bar.flashCardLeft, 240,
                                bar.flashCardWidth);

    setWindowTitle(QStringLiteral("Simulator"));
}

void AnswerWindow::addShowAnswerButton(QWidget* parent, int left, int top, int width) {
    cmdShowAns = captionButton(parent, QStringLiteral("cmdShowAns"), QStringLiteral("S&how Answer"), left, top, width);
    cmdShowAns->setAutoFillBackground(true);
    // Every window starts with Show Answer off.
    setShowAnsOn(false);
    connect(cmdShowAns, &QPushButton::clicked, this, &AnswerWindow::cmdShowAns_Click);
}

void AnswerWindow::addResetButton(QWidget* parent, int left, int top, int width) {
    cmdreset = captionButton(parent, QStringLiteral("cmdreset"), QStringLiteral("&Reset"), left, top, width);
    connect(cmdreset, &QPushButton::clicked, this, &AnswerWindow::cmdreset_Click);
}

void AnswerWindow::addCancelButton(QWidget* parent, int left, int top, int width) {
    cmdcancel = captionButton(parent, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"), left, top, width);
    connect(cmdcancel, &QPushButton::clicked, this, &AnswerWindow::cmdcancel_Click);
}

void AnswerWindow::showQuestionId() {
    setPlainText(lblsimuqid, QString::number(gintCurQId));
    // Refitted after each new number, e.g. "7" and then "1234" gives a wider label.
    sizeToText(lblsimuqid);
}

void AnswerWindow::fitTopBarLabels() {
    sizeToText(lbltime);
    sizeToText(lblsimuqid);
}

void AnswerWindow::setShowAnsOn(bool on) {
    m_showAnsOn = on;
    // The colour and the flag change together, so showAnswerOn always matches the button.
    setBackColor(cmdShowAns, on ? kWhite : kButtonFace);
}

void AnswerWindow::setExamTimeText(const QString& text) {
    setPlainText(lbltime, text);
    sizeToText(lbltime);
}

void AnswerWindow::cmdcancel_Click() {
    // A second call, e.g. a Cancel click and the clock's time-out close together, returns here
    // instead of unloading twice; the flag is also what closing() reports.
    if (m_closing) return;
    m_closing = true;
    forms::unload(this);
}

void AnswerWindow::showExplanation() {
    frmFlashCard* flash = forms::get<frmFlashCard>();
    // Only the explanation window's own clock label is hidden; the answer window's lbltime stays.
    flash->lblTime->hide();
    examchildren::showTracked(flash);
}
