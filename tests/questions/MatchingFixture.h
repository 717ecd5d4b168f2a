/*
 * Sets up matching ("DT2") questions on the exam window and drives them by mouse. SetUp empties
 * DragNDrop and adds a single-answer question. addMatching writes a question and its rows, and the
 * accessors find the window's labels by object name. The drag helpers send a press, a move and a
 * release, all to the source label, in that label's own coordinates. placed reads back what a save
 * wrote, so a test adds rows, calls setExam and openExam, drops, steps on and then checks.
 */
#pragma once
// Matching questions ("DT2") on a real exam window: rows of our own in
// DragNDrop, items dragged onto targets with synthetic mouse events.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "common/ExamWindowFixture.h"
#include "questions/DragDrop.h"
#include "questions/MatchingQuestion.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

class MatchingFixture : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        con().Execute("DELETE FROM DragNDrop");
        // A single-answer question to step on to.
        addQuestion(99, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
    }

    // One DragNDrop row: itemShown, targetShown and marked go to Quesctlvisible, Ansctlvisible and
    // AnsCor, so the defaults make a row whose item and target are shown and which is marked.
    struct R {
        QString item;
        QString target;
        int itemShown = 1;
        int targetShown = 1;
        int marked = 1;
    };
    // A matching question with rows numbered from `first`.
    void addMatching(int qid, const QList<R>& rows, const QString& explanation = QStringLiteral("NA"),
                     int first = 1, const QString& text = QStringLiteral("Match each item with its target.")) {
        addQuestion(qid, "DT2", text, {}, "NA", explanation);
        // Index and AnsSrNo both take this serial, counted up from `first`; for example, first 5
        // with three rows gives 5, 6 and 7.
        int serial = first;
        for (const R& r : rows) {
            con().Execute("INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, "
                          "Ansctlvisible, AnsCor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          {qid, serial, serial, r.item, r.target, r.itemShown, r.targetShown, r.marked});
            ++serial;
        }
    }

    MatchingQuestion* dt2() { return static_cast<MatchingQuestion*>(exam->typeHandler("DT2")); }
    QLabel* item(int k) { return child<QLabel>(exam, QStringLiteral("lbldragtypequsoption(%1)").arg(k)); }
    QLabel* target(int i) { return child<QLabel>(exam, QStringLiteral("lbldragtype2ansoption(%1)").arg(i)); }
    QLabel* question() { return child<QLabel>(exam, "lbldragtype2ques(0)"); }
    QFrame* frame() { return child<QFrame>(exam, "Fradragtype2ques"); }
    QScrollBar* bar() { return child<QScrollBar>(exam, "vscrdragtype2ques"); }
    // The shown item label with this text.
    QLabel* itemNamed(const QString& text) {
        // On a shared text, the first shown label in index order is the one returned.
        for (int k = 0; k < matching::kLabelCount; ++k)
            if (!item(k)->isHidden() && item(k)->text() == text) return item(k);
        // On no match the failure is recorded and item(0) is returned, so the test goes on without
        // a null pointer.
        ADD_FAILURE() << "no item " << text.toStdString();
        return item(0);
    }
    QStringList shownTexts(bool items) {
        QStringList out;
        // Hidden labels are skipped, so the list holds only what is shown, in label index order.
        for (int k = 0; k < matching::kLabelCount; ++k) {
            QLabel* l = items ? item(k) : target(k);
            if (!l->isHidden()) out << l->text();
        }
        return out;
    }
    // Empty and filled targets differ in the Window role of their palette, so that is the role
    // compared.
    QColor colour(QWidget* w) { return w->palette().color(QPalette::Window); }

    // Drags `source` and releases it at `at` of `onto` (its centre by default).
    static QPoint in(QWidget* from, QWidget* w, QPoint at) { return from->mapFromGlobal(w->mapToGlobal(at)); }
    void press(QLabel* source) { QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center()); }
    void moveOver(QLabel* source, QWidget* onto, QPoint at) { QTest::mouseMove(source, in(source, onto, at)); }
    void dragOnto(QLabel* source, QWidget* onto, std::optional<QPoint> at = std::nullopt) {
        // With no point given, the release lands at the centre of `onto`.
        const QPoint p = at.value_or(onto->rect().center());
        press(source);
        moveOver(source, onto, p);
        QTest::mouseRelease(source, Qt::LeftButton, {}, in(source, onto, p));
    }
    void drop(const QString& itemText, int targetIndex) { dragOnto(itemNamed(itemText), target(targetIndex)); }

    // AnsSel of the question's rows, in AnsSrNo order.
    QList<int> placed(int qid) {
        QList<int> out;
        // ORDER BY AnsSrNo makes index k of the list the row with the k-th serial, which the
        // expected lists in the tests follow.
        const db::Recordset rs = con().OpenRecordset("SELECT AnsSel FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo", {qid});
        for (const auto& row : rs.rows()) out << row[0].toInt();
        return out;
    }
};
