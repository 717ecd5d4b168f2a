/*
 * Implements the recording console and its factory swap. Each overridden operation appends its
 * name and argument to a call list before changing the session or answer text, and ops and lastArg
 * read that list back. FakeSimCtls installs a factory that makes these consoles, gives each the
 * current sessionText and keeps a weak pointer to it. Its destructor puts the earlier factory
 * back.
 */
#include "common/FakeSimCtl.h"

FakeSimCtl::FakeSimCtl(QWidget* parent) : SimCtl(parent) {}

void FakeSimCtl::ResetConsole() {
    record(QStringLiteral("ResetConsole"));
    m_session.clear();
    m_answer.clear();
}

void FakeSimCtl::LoadSessionText(const QString& text) {
    record(QStringLiteral("LoadSessionText"), text);
    m_session = text;
}

void FakeSimCtl::ShowAnswerText(const QString& text) {
    record(QStringLiteral("ShowAnswerText"), text);
    m_answer = text;
}

QString FakeSimCtl::GetSessionText() const {
    record(QStringLiteral("GetSessionText"));
    return m_session;
}

QStringList FakeSimCtl::ops() const {
    QStringList out;
    for (const SimCall& c : m_calls) out << c.op;
    return out;
}

QString FakeSimCtl::lastArg(const QString& op) const {
    // The walk goes from the end, so the most recent matching call is the one returned.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->op == op) return it->arg;
    return {};
}

FakeSimCtls::FakeSimCtls() {
    m_previous = setSimCtlFactory([this](QWidget* parent) {
        auto* fake = new FakeSimCtl(parent);
        fake->setSessionText(sessionText);
        m_created << fake;
        return fake;
    });
}

FakeSimCtls::~FakeSimCtls() { setSimCtlFactory(std::move(m_previous)); }
