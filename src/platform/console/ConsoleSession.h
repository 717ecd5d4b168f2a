#pragma once
// One console session as the screen shows it, without the screen: the start
// banner, every prompt with the command typed after it on the same line, the
// devices' answers, and the line being typed. The console widget shows
// displayText() and hands its keys here; tests drive it directly.
//
// The console starts showing the banner `Press "Enter" to start` and waits
// for Enter; then the first device's prompt appears. Logging out ("exit" in
// user or privileged mode) shows the banner again. A recorded session put
// back with loadTranscript() is shown as it was and waits for Enter too.
//
// A session holds at most kMaxStoredLength characters as stored: a command
// whose line and answer would take it past that is not run, the line stays
// to be edited, and the console says that the session is full.

#include <QString>

#include <functional>

#include "platform/console/RouterModel.h"

namespace console {

class ConsoleSession {
public:
    // The most a session holds as stored (sessionText(): lines ended by CR
    // LF), one byte a character in the code page of the file that records
    // it: 1 MiB, many times what a candidate types in an exam's time (a
    // thousand commands with the sample labs' answers come to a few hundred
    // kilobytes), and little enough for a recorded session to be read back
    // at once.
    static constexpr qsizetype kMaxStoredLength = qsizetype(1) << 20;
    // What the console shows under the line typed while the session is full.
    static QString fullNotice();

    // The start banner: Press "Enter" to start
    static QString banner();
    // Whether a session text means that nothing was typed: empty, or exactly
    // the start banner.
    static bool nothingTyped(const QString& sessionText);
    // The length of a text of the console ("\n" line breaks) as stored, with
    // every line break a CR LF.
    static qsizetype storedLength(const QString& text) { return text.size() + text.count(QLatin1Char('\n')); }

    RouterModel& model() { return m_model; }
    const RouterModel& model() const { return m_model; }

    // The start state: the banner alone, the devices as last loaded.
    void restart();
    // Shows a recorded session as the session so far (CR LF, lone CR or LF
    // line breaks).
    void loadTranscript(const QString& text);
    // Shows a text (the expected commands) in place of the session until the
    // next restart or loadTranscript; typing is ignored meanwhile. The session
    // underneath is kept and is still what sessionText() returns.
    void showAnswer(const QString& text);
    bool showingAnswer() const { return m_showingAnswer; }

    // What the console shows, lines separated by "\n".
    QString displayText() const;
    // The session as stored: everything shown of it, lines ended by CR LF.
    QString sessionText() const;
    bool waitingForEnter() const { return m_waiting; }
    // Whether the last Enter (or Ctrl+Z) was refused because its line and
    // answer would take the session past kMaxStoredLength.
    bool full() const { return m_full; }
    const QString& input() const { return m_input; }

    // The letters the last typing or paste left out (cp1252::lacked), each
    // once: the file that records the session could not hold them, so they
    // are never put into the line. Empty when every letter was kept.
    const QString& leftOut() const { return m_leftOut; }

    // Keys.
    void type(const QString& text);
    void backspace();
    void enter();
    void recall(int step);  // -1 the command before (Up), +1 the one after (Down)
    void complete();        // Tab
    void endConfiguration();  // Ctrl+Z
    // Pasted text: each line break is an Enter.
    void paste(const QString& text);

private:
    bool accepting() const { return !m_waiting && !m_showingAnswer; }
    // Adds the printable characters of `text` to the line, joined with it to
    // their composed form (cp1252::composed), adding those the code page
    // lacks to m_leftOut instead.
    void typeKept(const QString& text);
    // Adds `text` to the transcript when the session, with it and with a
    // whole line typed after it, stays within kMaxStoredLength; otherwise
    // marks the session full. Returns whether it was added.
    bool append(const QString& text);
    // Runs `step` on the model and adds what it shows (its return) to the
    // transcript; a step whose text does not fit is taken back whole.
    bool runStep(const std::function<QString()>& step);

    RouterModel m_model;
    QString m_transcript = banner();  // everything shown before the line being typed
    qsizetype m_stored = storedLength(banner());  // m_transcript's length as stored
    bool m_full = false;
    QString m_input;
    bool m_waiting = true;
    bool m_showingAnswer = false;
    QString m_answer;
    int m_recall = -1;  // position in the history while Up/Down walk it
    QString m_draft;    // the line being typed before the walk began
    QString m_leftOut;
};

}  // namespace console
