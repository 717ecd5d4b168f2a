#include "platform/console/ConsoleSession.h"

#include <algorithm>

namespace console {

namespace {
constexpr int kMaxInput = 1024;

QString withNewlines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
}  // namespace

QString ConsoleSession::banner() { return QStringLiteral("Press \"Enter\" to start"); }

bool ConsoleSession::nothingTyped(const QString& sessionText) {
    return sessionText.isEmpty() || sessionText == banner();
}

void ConsoleSession::restart() {
    m_model.restart();
    m_transcript = banner();
    m_input.clear();
    m_waiting = true;
    m_showingAnswer = false;
    m_answer.clear();
    m_recall = -1;
}

void ConsoleSession::loadTranscript(const QString& text) {
    restart();
    m_transcript = withNewlines(text);
}

void ConsoleSession::showAnswer(const QString& text) {
    m_answer = withNewlines(text);
    m_showingAnswer = true;
}

QString ConsoleSession::displayText() const {
    if (m_showingAnswer) return m_answer;
    return m_waiting ? m_transcript : m_transcript + m_input;
}

QString ConsoleSession::sessionText() const {
    QString text = m_waiting ? m_transcript : m_transcript + m_input;
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void ConsoleSession::type(const QString& text) {
    if (!accepting()) return;
    for (QChar c : text)
        if (c.isPrint() && m_input.size() < kMaxInput) m_input += c;
}

void ConsoleSession::backspace() {
    if (accepting() && !m_input.isEmpty()) m_input.chop(1);
}

void ConsoleSession::enter() {
    if (m_showingAnswer) return;
    m_recall = -1;
    if (m_waiting) {
        if (!m_transcript.isEmpty()) m_transcript += m_transcript.endsWith(banner()) ? "\n\n" : "\n";
        m_transcript += m_model.prompt();
        m_waiting = false;
        return;
    }
    const QString line = m_input;
    m_transcript += line;
    m_input.clear();
    const Reply reply = m_model.execute(line);
    for (const QString& out : reply.lines) m_transcript += QLatin1Char('\n') + out;
    if (reply.loggedOut) {
        m_transcript += QLatin1String("\n\n") + banner();
        m_waiting = true;
        return;
    }
    m_transcript += QLatin1Char('\n') + m_model.prompt();
    m_input = reply.refill;
}

void ConsoleSession::recall(int step) {
    const QStringList& history = m_model.history();
    if (!accepting() || history.isEmpty()) return;
    if (m_recall < 0) {
        if (step > 0) return;
        m_draft = m_input;
        m_recall = int(history.size());
    }
    m_recall = std::clamp(m_recall + step, 0, int(history.size()));
    m_input = m_recall == history.size() ? m_draft : history[m_recall];
    if (m_recall == history.size()) m_recall = -1;
}

void ConsoleSession::complete() {
    if (accepting()) m_input = m_model.complete(m_input);
}

void ConsoleSession::endConfiguration() {
    if (!accepting() || m_model.mode() == Mode::User || m_model.mode() == Mode::Privileged) return;
    m_transcript += m_input + QLatin1String("^Z");
    m_input.clear();
    m_model.endConfiguration();
    m_transcript += QLatin1Char('\n') + m_model.prompt();
}

void ConsoleSession::paste(const QString& text) {
    const QStringList lines = withNewlines(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) enter();
        type(lines[i]);
    }
}

}  // namespace console
