/*
 * Keeps the console screen as text: a transcript of everything shown so far, the line being typed,
 * and flags for waiting on Enter, a full session and an answer being shown. Keys change the line
 * only while accepting() holds. Enter and Ctrl+Z go through runStep, which copies the model, runs
 * the step and puts the copy back when append refuses the text, so the model and the transcript
 * change together or not at all. m_stored follows the transcript's stored length, so append never
 * recounts it. Up and Down walk the model's history through m_recall, keeping the typed line in
 * m_draft.
 */
#include "platform/console/ConsoleSession.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace console {

namespace {
// The longest line that can be typed; append keeps this much room free, so a line typed after any
// accepted text still fits.
constexpr int kMaxInput = 1024;

QString withNewlines(QString text) {
    // CR LF must be replaced before lone CRs, or each "\r\n" would become two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
}  // namespace

QString ConsoleSession::banner() { return QStringLiteral("Press \"Enter\" to start"); }

QString ConsoleSession::fullNotice() {
    return QStringLiteral("% The session is full: no more commands can be entered.");
}

bool ConsoleSession::nothingTyped(const QString& sessionText) {
    return sessionText.isEmpty() || sessionText == banner();
}

void ConsoleSession::restart() {
    m_model.restart();
    m_transcript = banner();
    m_stored = storedLength(m_transcript);
    m_full = false;
    m_input.clear();
    m_waiting = true;
    m_showingAnswer = false;
    m_answer.clear();
    m_recall = -1;
}

void ConsoleSession::loadTranscript(const QString& text) {
    // restart puts the model and every flag back first; m_waiting stays true, so the next Enter
    // adds the first prompt below the recorded text.
    restart();
    m_transcript = withNewlines(text);
    m_stored = storedLength(m_transcript);
}

void ConsoleSession::showAnswer(const QString& text) {
    m_answer = withNewlines(text);
    m_showingAnswer = true;
}

QString ConsoleSession::displayText() const {
    if (m_showingAnswer) return m_answer;
    const QString shown = m_waiting ? m_transcript : m_transcript + m_input;
    return m_full ? shown + QLatin1Char('\n') + fullNotice() : shown;
}

QString ConsoleSession::sessionText() const {
    QString text = m_waiting ? m_transcript : m_transcript + m_input;
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void ConsoleSession::type(const QString& text) {
    m_leftOut.clear();
    typeKept(text);
}

void ConsoleSession::typeKept(const QString& text) {
    if (!accepting()) return;
    // Joined with the line to their composed form: an accent typed after its
    // letter makes the letter it belongs to.
    const QString line = cp1252::composed(m_input + text);
    m_leftOut = cp1252::lacked(m_leftOut + line);  // each once, as they first came
    m_input.clear();
    // Characters past kMaxInput are dropped: with 1020 characters already typed, only 4 of a
    // 10-character text are kept.
    for (QChar c : cp1252::held(line))
        if (c.isPrint() && m_input.size() < kMaxInput) m_input += c;
}

void ConsoleSession::backspace() {
    if (accepting() && !m_input.isEmpty()) m_input.chop(1);
}

bool ConsoleSession::append(const QString& text) {
    const qsizetype stored = m_stored + storedLength(text);
    // m_full is worked out anew on every call, so a later text that fits clears it. Example:
    // 1,047,000 stored plus 1,000 gives 1,048,000, and with 1,024 kept for a line that passes
    // 1,048,576, so the text is refused.
    m_full = stored + kMaxInput > kMaxStoredLength;  // room is kept for a whole line typed after it
    if (m_full) return false;
    m_transcript += text;
    m_stored = stored;
    return true;
}

bool ConsoleSession::runStep(const std::function<QString()>& step) {
    const RouterModel before = m_model;  // shares its data until the step changes it
    if (append(step())) return true;
    m_model = before;
    return false;
}

void ConsoleSession::enter() {
    if (m_showingAnswer) return;
    m_recall = -1;
    if (m_waiting) {
        QString shown;
        // A blank line after the banner, a single break after a recorded session that ends
        // otherwise, nothing on an empty transcript.
        if (!m_transcript.isEmpty()) shown = m_transcript.endsWith(banner()) ? "\n\n" : "\n";
        // A prompt that does not fit leaves the session waiting.
        if (append(shown + m_model.prompt())) m_waiting = false;
        return;
    }
    Reply reply;
    const bool ran = runStep([&] {
        QString shown = m_input;
        reply = m_model.execute(m_input);
        for (const QString& out : reply.lines) shown += QLatin1Char('\n') + out;
        return shown + (reply.loggedOut ? QLatin1String("\n\n") + banner() : QLatin1Char('\n') + m_model.prompt());
    });
    if (!ran) return;  // the line stays to be edited
    m_waiting = reply.loggedOut;
    // After logging out the line is emptied; otherwise the model's refill becomes the new line.
    m_input = reply.loggedOut ? QString() : reply.refill;
}

void ConsoleSession::recall(int step) {
    const QStringList& history = m_model.history();
    if (!accepting() || history.isEmpty()) return;
    // The first Up keeps the typed line and starts just past the last entry; a Down with no walk
    // under way does nothing.
    if (m_recall < 0) {
        if (step > 0) return;
        m_draft = m_input;
        m_recall = int(history.size());
    }
    // With three entries the first Up goes from 3 to 2 and shows history[2]; a Down back to 3
    // equals the size, so the draft returns and the walk ends.
    m_recall = std::clamp(m_recall + step, 0, int(history.size()));
    m_input = m_recall == history.size() ? m_draft : history[m_recall];
    if (m_recall == history.size()) m_recall = -1;
}

void ConsoleSession::complete() {
    if (accepting()) m_input = m_model.complete(m_input);
}

void ConsoleSession::endConfiguration() {
    // Refused in user and privileged mode.
    if (!accepting() || m_model.mode() == Mode::User || m_model.mode() == Mode::Privileged) return;
    const bool ran = runStep([&] {
        m_model.endConfiguration();
        return m_input + QLatin1String("^Z") + QLatin1Char('\n') + m_model.prompt();
    });
    // The line is emptied only when the step was accepted.
    if (ran) m_input.clear();
}

void ConsoleSession::paste(const QString& text) {
    m_leftOut.clear();
    const QStringList lines = withNewlines(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Only breaks cause an Enter, so "a\nb" runs "a" and leaves "b" typed; the first line
        // joins what was already typed.
        if (i > 0) enter();
        if (m_full) return;  // the rest would run into the line left to edit
        typeKept(lines[i]);
    }
}

}  // namespace console
