/*
 * Sends every message box through one replaceable presenter: either a real modal QMessageBox built
 * from the request, or a test presenter such as ScriptedMessages. MsgBox holds a nestedwait::Scope
 * for as long as either one is answering, so the exam clock sees a wait in progress.
 * dismissOpenMessageBox closes the real box through g_openBox and counts each call. A scripted box
 * that is dismissed from its onShow hook therefore answers as if it had been escaped.
 */
#include "platform/MsgBox.h"

#include "platform/NestedWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

namespace {

// Points to the box that showDialog has open, and is null otherwise; QPointer also clears itself
// if the box is destroyed.
QPointer<QMessageBox> g_openBox;
int g_dismissals = 0;  // dismissOpenMessageBox calls so far

// Builds a modal box for the request. Its escape button is the one escapeAnswer names for the same
// buttons (Ok for Ok, No for YesNo, Cancel otherwise), so closing it without a choice answers as a
// scripted box does.
MsgResult showDialog(const MsgRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title.isEmpty() ? msgBoxDefaultTitle() : r.title);
    // Plain text, so a message carrying text from the bank or the user is shown as typed and never
    // read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (r.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        escape = QMessageBox::No;
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    }
    box.setEscapeButton(escape);
    g_openBox = &box;
    // exec runs a nested event loop until a button is pressed or the box is dismissed; g_openBox
    // is set only for that span.
    const int answer = box.exec();
    g_openBox = nullptr;
    switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Retry: return MsgResult::Retry;
    // Ok, and any code not listed above, reads as Ok.
    default: return MsgResult::Ok;
    }
}

MsgPresenter& presenter() {
    static MsgPresenter p;
    return p;
}

}  // namespace

MsgResult escapeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

QString msgBoxDefaultTitle() { return QStringLiteral("Quorend"); }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    const MsgRequest r{text, title, icon, buttons};
    // Held across the whole presentation, real or scripted, so nestedwait::depth counts this box
    // while it is asked.
    const nestedwait::Scope waiting;
    return presenter() ? presenter()(r) : showDialog(r);
}

void dismissOpenMessageBox() {
    ++g_dismissals;
    // With no real box open (a scripted presenter, or nothing shown) only the count changes.
    // Clicking the escape button makes the box's result that button; reject is used only when none
    // is set.
    if (!g_openBox) return;
    if (QAbstractButton* escape = g_openBox->escapeButton())
        escape->click();
    else
        g_openBox->reject();
}

MsgPresenter setMsgPresenter(MsgPresenter p) {
    MsgPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

ScriptedMessages::ScriptedMessages() {
    // Installs itself and keeps the presenter it replaced, which the destructor puts back, so
    // nested instances must end in reverse order of creation.
    m_previous = setMsgPresenter([this](const MsgRequest& r) {
        m_shown.push_back(r);
        // Snapshot of the dismissal count. If onShow calls dismissOpenMessageBox the count moves,
        // and the box answers as if closed: a YesNo box gives No.
        const int dismissals = g_dismissals;
        if (onShow) onShow(r);
        if (g_dismissals != dismissals) return escapeAnswer(r.buttons);  // closed while open
        if (!m_queue.isEmpty()) return m_queue.takeFirst();
        // Only a box that offers a choice is unexpected; an Ok-only notice with an empty queue is
        // simply acknowledged.
        if (r.buttons != MsgButtons::Ok) ++m_unexpected;
        return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                      : MsgResult::Ok;
    });
}

ScriptedMessages::~ScriptedMessages() { setMsgPresenter(std::move(m_previous)); }

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const auto& r : m_shown) out << r.text;
    return out;
}
