#pragma once
// Message boxes. Every notice and confirmation of the program goes through
// MsgBox(), which hands it to the current presenter: the real dialog in the
// program, a scripted one in tests (see ScriptedMessages).

#include <QString>
#include <QVector>

#include <functional>

class QWidget;

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

struct MsgRequest {
    QString text;
    QString title;  // as the caller gave it; empty shows "Quorend"
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

// The title shown for a box whose caller gave none.
QString msgBoxDefaultTitle();

MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = {});
inline MsgResult MsgBox(const QString& text, MsgIcon icon, const QString& title = {}) {
    return MsgBox(text, MsgButtons::Ok, icon, title);
}

// Closes the box on screen, if any, as if its Cancel or No were pressed: used
// when the exam clock runs out while a question is asked. A scripted box
// (ScriptedMessages) dismissed while it is open is answered so too.
void dismissOpenMessageBox();
// The answer a box gives when it is closed without a choice.
MsgResult escapeAnswer(MsgButtons buttons);

using MsgPresenter = std::function<MsgResult(const MsgRequest&)>;
// Replaces the presenter; returns the previous one. An empty one restores the
// real dialog.
MsgPresenter setMsgPresenter(MsgPresenter presenter);

// A presenter for tests: records every box and answers from a queue. A box
// asked with an empty queue is answered with the default for its buttons (Ok,
// or Yes for Yes/No) and counted in unexpected() so a test can fail on it.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    void answer(MsgResult next) { m_queue.push_back(next); }
    const QVector<MsgRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    const MsgRequest& last() const { return m_shown.back(); }
    int unexpected() const { return m_unexpected; }
    int pending() const { return int(m_queue.size()); }
    void clear() { m_shown.clear(); m_queue.clear(); m_unexpected = 0; }
    // Called with each box before it is answered (to act while it is "open").
    std::function<void(const MsgRequest&)> onShow;

private:
    QVector<MsgRequest> m_shown;
    QVector<MsgResult> m_queue;
    int m_unexpected = 0;
    MsgPresenter m_previous;
};
