#pragma once
// The picture drag-and-drop window opened on a question of the test's own
// database copy, as the exam window opens it, with drags made of plain mouse
// events.

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "common/ProgramFixture.h"
#include "platform/Db.h"
#include "platform/Twips.h"
#include "questions/DragDrop.h"
#include "questions/OptionOrder.h"
#include "questions/PictureArea.h"
#include "questions/frmsimudragdrop.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

class PictureWindowFixture : public ProgramFixture {
protected:
    enum class Mode { Learn, Cert, GradeReview, ViewSaved };

    void SetUp() override {
        ProgramFixture::SetUp();
        optionorder::seed(7);
        // Every question of the bank is in the exam's list, none attempted.
        con().Execute("DELETE FROM QuestIds");
        con().Execute("INSERT INTO QuestIds ([Index], QId, Attempted) SELECT QId, QId, 0 FROM Questions");
    }

    frmsimudragdrop* open(int qid, Mode mode = Mode::Learn) {
        forms::unload<frmsimudragdrop>();
        processEvents();
        gintCurQId = qid;
        gblnCertMode = mode == Mode::Cert;
        gblnGradeReview = mode == Mode::GradeReview;
        gblnViewSaved = mode == Mode::ViewSaved;
        w = forms::get<frmsimudragdrop>();
        forms::showModal(w);
        QTest::qWait(0);
        return w;
    }
    // Closes through Cancel.
    void cancel() {
        w->cmdcancel->click();
        processEvents();
        w = nullptr;
    }
    void saveAndClose() {
        ASSERT_TRUE(w->cmdsaveandclose->isEnabled());
        w->cmdsaveandclose->click();
        processEvents();
        w = nullptr;
    }

    // The option label showing `text`, or null.
    QLabel* optionShowing(const QString& text) const {
        for (QLabel* o : w->lblansoption)
            if (!o->isHidden() && o->text() == text) return o;
        return nullptr;
    }
    QStringList shownOptions() const {
        QStringList out;
        for (QLabel* o : w->lblansoption)
            if (!o->isHidden()) out << o->text();
        return out;
    }
    QStringList slotCaptions() const {
        QStringList out;
        for (QLabel* s : w->lblsetans)
            if (!s->isHidden()) out << s->text();
        return out;
    }

    // Scrolls the question area, as the candidate would, until `slot` is
    // wholly in view (when the bar allows).
    void scrollIntoView(QWidget* slot) {
        QWidget* frame = w->FraDragType1qus;
        const int bottom = twips::fromPx(slot->mapTo(frame, QPoint(0, slot->height())).y());
        const int top = twips::fromPx(slot->mapTo(frame, QPoint(0, 0)).y());
        QScrollBar* bar = w->VscDragType1;
        if (bottom > twips::height(frame)) bar->setValue(qMin(bar->maximum(), bar->value() + bottom - twips::height(frame) + 120));
        else if (top < 0) bar->setValue(qMax(0, bar->value() + top - 120));
    }

    // Brings `slot` into view and drags the option showing `text` onto it.
    void drop(const QString& text, QWidget* slot) {
        scrollIntoView(slot);
        drag(text, slot);
    }
    // Drags the option showing `text` with the left button and releases it at
    // the centre of `target` (where it is on the screen now).
    void drag(const QString& text, QWidget* target) {
        QLabel* o = optionShowing(text);
        ASSERT_NE(o, nullptr) << text.toStdString();
        dragTo(o, target->mapToGlobal(target->rect().center()));
    }
    void dragTo(QLabel* o, QPoint global) {
        QTest::mousePress(o, Qt::LeftButton, {}, o->rect().center());
        QTest::mouseMove(o, o->mapFromGlobal(global));
        QTest::mouseRelease(o, Qt::LeftButton, {}, o->mapFromGlobal(global));
    }

    // AnsSel of the question's rows in AnsSrNo order.
    QList<int> chosen(int qid) {
        QList<int> out;
        auto rs = con().OpenRecordset("SELECT AnsSel FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo", {qid});
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Int("AnsSel");
        return out;
    }
    int attempted(int qid) { return count("SELECT Attempted FROM QuestIds WHERE QId = ?", {qid}); }
    int storedOrders() { return count("SELECT count(*) FROM DragDropType1 WHERE AnsRnd <> 0"); }
    static std::uint32_t colourOf(const QWidget* wd) {
        const QColor c = wd->palette().color(QPalette::Window);
        return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
    }

    frmsimudragdrop* w = nullptr;
};

// Layout is given in twips and placed in whole pixels: places agree within one.
constexpr int kOnePixel = 15;
