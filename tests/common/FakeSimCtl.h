#pragma once
// A stand-in for the router console in tests of the windows that host it:
// it records every operation called on it, in order, and returns the session
// text the test gives it.
//
//     FakeSimCtls fakes;                    // windows now get fakes
//     fakes.sessionText = "\r\nR1>enable";  // what each new fake returns
//     ... open the window ...
//     EXPECT_EQ(fakes.last()->ops(), (QStringList{"AppPath", "InitSim", "LoadConfigFile"}));

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "platform/SimCtl.h"

struct SimCall {
    QString op;   // "AppPath", "InitSim", ...
    QString arg;  // the text passed, if any
};

class FakeSimCtl : public SimCtl {
    Q_OBJECT
public:
    explicit FakeSimCtl(QWidget* parent = nullptr);

    void AppPath(const QString& folder) override { record(QStringLiteral("AppPath"), folder); }
    void InitSim() override { record(QStringLiteral("InitSim")); }
    void LoadConfigFile(const QString& fileName) override { record(QStringLiteral("LoadConfigFile"), fileName); }
    void LoadExhibitFile(const QString& fileName) override { record(QStringLiteral("LoadExhibitFile"), fileName); }
    void ShowExhibit() override { record(QStringLiteral("ShowExhibit")); }
    // Clears the session text and the answer shown, as the console does.
    void ResetConsole() override;
    // The text becomes the session text.
    void LoadSessionText(const QString& text) override;
    void ShowAnswerText(const QString& text) override;
    QString GetSessionText() const override;

    void setSessionText(const QString& text) { m_session = text; }
    const QString& answerText() const { return m_answer; }

    const QVector<SimCall>& calls() const { return m_calls; }
    // The operations called, in order.
    QStringList ops() const;
    // The text passed to the last call of `op`; empty if none.
    QString lastArg(const QString& op) const;
    int count(const QString& op) const { return int(ops().count(op)); }
    void clearCalls() { m_calls.clear(); }

private:
    void record(const QString& op, const QString& arg = {}) const { m_calls.push_back({op, arg}); }

    mutable QVector<SimCall> m_calls;  // GetSessionText is recorded too
    QString m_session;
    QString m_answer;
};

// While it lives, every console a window creates is a FakeSimCtl.
class FakeSimCtls {
public:
    FakeSimCtls();
    ~FakeSimCtls();
    FakeSimCtls(const FakeSimCtls&) = delete;
    FakeSimCtls& operator=(const FakeSimCtls&) = delete;

    // The session text each new fake starts with.
    QString sessionText;
    // The fakes made so far (null once their window is gone).
    const QList<QPointer<FakeSimCtl>>& created() const { return m_created; }
    FakeSimCtl* last() const { return m_created.isEmpty() ? nullptr : m_created.back().data(); }

private:
    QList<QPointer<FakeSimCtl>> m_created;
    SimCtlFactory m_previous;
};
