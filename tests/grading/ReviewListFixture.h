#pragma once
// The question list opened from a running exam: the exam window of
// ExamWindowFixture over a bank of our own (GradingFixture's row builders
// give the questions of every type their answer rows), and the list reached
// through the exam window's Review button.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableWidget>

#include "GradingFixture.h"
#include "common/ExamWindowFixture.h"
#include "grading/frmReview.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

// The picture in a row's Attempted cell.
enum class Icon { None, Answered, NotAnswered, Unknown };

class ReviewListFixture : public ExamWindowFixture {
protected:
    using Bank = GradingFixture;

    void SetUp() override {
        ExamWindowFixture::SetUp();
        Bank::clearTables();
        Bank::category(1, QStringLiteral("Routing"));
        gstrCandName = QStringLiteral("Siobhan O'Brien");
    }

    // Questions 1..n of type "S" (the first option right), and no others, as
    // the exam's list.
    void singleAnswerExam(int n) {
        con().Execute("DELETE FROM Questions");
        con().Execute("DELETE FROM Answers");
        QList<int> qids;
        for (int qid = 1; qid <= n; ++qid) {
            addQuestion(qid, "S", QStringLiteral("Question number %1").arg(qid), {{"right", true}, {"wrong"}});
            qids << qid;
        }
        setExam(qids);
    }

    // The list as the Review button opens it.
    frmReview* openList() {
        clickButton(exam, QStringLiteral("cmdReview"));
        list = forms::ifLoaded<frmReview>();
        EXPECT_NE(list, nullptr);
        if (list) {
            EXPECT_TRUE(list->isVisible());
        }
        return list;
    }

    QTableWidget* grid() const { return list->msgReview; }
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }
    // The grid row of question `qid`, or -1.
    int rowOf(int qid) const {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (cell(r, 1) == QString::number(qid)) return r;
        return -1;
    }
    // The grid's rows as "S.No|QID|Question".
    QStringList rows() const {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r) out << cell(r, 0) + u'|' + cell(r, 1) + u'|' + cell(r, 2);
        return out;
    }

    Icon iconAt(int row) const {
        const QVariant decoration = grid()->item(row, 3)->data(Qt::DecorationRole);
        if (!decoration.isValid()) return Icon::None;
        const QImage shown = decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (shown == picture(QStringLiteral("correct.gif"))) return Icon::Answered;
        if (shown == picture(QStringLiteral("incorrect.gif"))) return Icon::NotAnswered;
        return Icon::Unknown;
    }
    QImage picture(const QString& name) const {
        return QImage(file(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Whether every cell of the row has the bookmark colour.
    bool rowColoured(int row) const {
        int coloured = 0;
        for (int c = 0; c < 4; ++c)
            coloured += grid()->item(row, c)->background().color() == QColor(0xFF, 0xC0, 0xC0) ? 1 : 0;
        EXPECT_TRUE(coloured == 0 || coloured == 4) << "row " << row << " is coloured in part";
        return coloured == 4;
    }

    // A double-click on the row as the window system delivers it: press,
    // release, double-click, release.
    void doubleClickRow(int row) {
        const QModelIndex at = grid()->model()->index(row, 0);
        grid()->scrollTo(at);
        QWidget* viewport = grid()->viewport();
        const QPoint p = grid()->visualRect(at).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent e(type, p, viewport->mapToGlobal(p), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(viewport, &e);
        }
    }

    // Chooses a filter in the list's combo as the candidate does.
    void chooseFilter(const QString& text) {
        const int index = list->cmbreview->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->cmbreview->setCurrentIndex(index);
        emit list->cmbreview->activated(index);
    }

    QStringList filterItems() const {
        QStringList items;
        for (int i = 0; i < list->cmbreview->count(); ++i) items << list->cmbreview->itemText(i);
        return items;
    }

    int bookmarks(const char* table) { return count(QStringLiteral("SELECT count(*) FROM %1").arg(table)); }

    frmReview* list = nullptr;
};
