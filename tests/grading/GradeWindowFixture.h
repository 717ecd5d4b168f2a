#pragma once
// The grade and saved-results windows over a small exam of our own: the
// fixture bank of GradingFixture, a logged-in candidate and an exam date.

#include <QLabel>
#include <QPalette>
#include <QTableWidget>

#include "GradingFixture.h"
#include "grading/frmGrade.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

class GradeWindowFixture : public GradingFixture {
protected:
    void SetUp() override {
        GradingFixture::SetUp();
        gstrUserName = QStringLiteral("user7");
        gstrCandName = QStringLiteral("Siobhan O'Brien");
        gstrExamName = QStringLiteral("Torvel 371-905 Practice Tests");
        gvarExamDate = QDate(2024, 3, 12);
        gvarExamTime = QTime(15, 45, 12);
        // What the last stored result reopened left with the grade window.
        frmGrade::mSavedFile = results::SavedFile::Unchecked;
        frmGrade::mBankGaps = {};
    }

    // `questions` single-answer questions of category `catInd` from `firstQid`
    // on, the first `correct` of them answered right, the rest wrong.
    void singleAnswers(int questions, int correct, int catInd = 1, int firstQid = 1) {
        for (int i = 0; i < questions; ++i) {
            question(firstQid + i, QStringLiteral("S"), catInd);
            choice(firstQid + i, 2, {1}, {i < correct ? 1 : 2});
        }
    }

    void setConfig(const QString& column, const QVariant& value) {
        exec(QStringLiteral("UPDATE AdminConfig SET %1 = ? WHERE [Index] = 1").arg(column), {value});
    }

    // The grade window as the exam window hands it over: loaded, then shown.
    static frmGrade* openGrade() {
        frmGrade* g = forms::get<frmGrade>();
        forms::showModeless(g);
        return g;
    }

    static QString labelText(QObject* root, const QString& name) {
        auto* l = child<QLabel>(root, name);
        return l ? l->text() : QString();
    }

    // The last message box shown, with its title and icon.
    void expectLastMessage(const QString& text, const QString& title, MsgIcon icon) {
        ASSERT_FALSE(msgs.shown().isEmpty());
        EXPECT_EQ(msgs.last().text, text);
        EXPECT_EQ(msgs.last().title, title);
        EXPECT_EQ(msgs.last().icon, icon);
    }

    static QColor textColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    static QColor backColour(QWidget* w) { return w->palette().color(QPalette::Window); }
};
