#pragma once
// The exam window on questions of the fill-in picture, hotspot and tree-view
// types built into the test's own bank, and the mouse on its controls.

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/ExamWindowFixture.h"

class TypeWindowFixture : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        for (const char* table : {"NodeQus", "NodeAns", "TvwAnsSelected", "ImgCoord", "HsIconCoord", "Coordinates1",
                                  "FillNBlankType2", "Type1ImagePath"})
            con().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // A picture of `px` pixels in the program folder, named `name`.
    void writePicture(const QString& name, QSize px) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngPicture(px, Qt::lightGray));
    }

    // "TW": nodes (id, parent, name) and answers (id, text, node).
    void addTree(int qid, const QString& text, const QList<std::tuple<int, int, QString>>& nodes,
                 const QList<std::tuple<int, QString, int>>& answers) {
        addQuestion(qid, "TW", text);
        for (const auto& [id, parent, name] : nodes)
            con().Execute("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, ?, ?, ?)",
                          {qid, id, name, parent});
        for (const auto& [id, answer, node] : answers)
            con().Execute("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)",
                          {qid, id, answer, node});
    }

    // "HS": a picture of `width` x `height` twips and a target (left, top,
    // right edge, bottom edge).
    void addHotspot(int qid, const QString& picture, int width, int height, QRect target) {
        addQuestion(qid, "HS", "Click the router.");
        writePicture(picture, QSize(width / kPixel, height / kPixel));
        con().Execute("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight)"
                      " VALUES (?, 'PictureBox', ?, 0, 0, ?, ?), (?, 'Image', 'NA', ?, ?, ?, ?)",
                      {qid, picture, width, height, qid, target.top(), target.left(), target.right(), target.bottom()});
    }

    // "F2": a 6000 x 3000 twips picture, `places` boxes down its left side
    // and `answers` rows.
    void addFill(int qid, int places, const QStringList& answers, const QString& picture = "f2.png") {
        addQuestion(qid, "F2", "Type the masks.");
        writePicture(picture, QSize(400, 200));
        con().Execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (?, ?, 'q', 'NA')",
                      {qid, picture});
        con().Execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth)"
                      " VALUES (?, 'PictureBox', 1, 0, 0, 3000, 6000)",
                      {qid});
        for (int i = 0; i < places; ++i)
            con().Execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth)"
                          " VALUES (?, 'TextBox', 1, ?, ?, 225, 1500)",
                          {qid, 30 + 225 * i, 30 + (i % 2) * 3000});
        for (int i = 0; i < answers.size(); ++i)
            con().Execute("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, 1)",
                          {qid, i + 1, answers[i]});
    }

    QStringList storedTexts(int qid) {
        QStringList out;
        const auto rs = con().OpenRecordset(
            "SELECT ifnull(AnsSel, '<null>') FROM FillNBlankType2 WHERE QID = ? ORDER BY AnsSrNo", {qid});
        for (const auto& r : rs.rows()) out << r[0].toString();
        return out;
    }

    QVector<QPair<int, int>> storedPlacements(int qid) {
        QVector<QPair<int, int>> out;
        const auto rs = con().OpenRecordset(
            "SELECT LinkNodeid, AnsId FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid", {qid});
        for (const auto& r : rs.rows()) out.append({r[0].toInt(), r[1].toInt()});
        return out;
    }

    // Tree and list by name, a node by its text.
    QTreeWidget* tree() { return child<QTreeWidget>(exam, "TvwQuestion"); }
    QListWidget* answerList() { return child<QListWidget>(exam, "lstanswer"); }
    // The node shown as `text` (under the node `parent`, when given).
    QTreeWidgetItem* node(const QString& text, const QString& parent = {}) {
        for (QTreeWidgetItem* item : tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
            if (parent.isEmpty() || (item->parent() && item->parent()->text(0) == parent)) return item;
        return nullptr;
    }
    void clickNode(const QString& text, const QString& parent = {}) {
        QTreeWidgetItem* item = node(text, parent);
        ASSERT_NE(item, nullptr) << text.toStdString();
        tree()->scrollToItem(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
    }
    void selectAnswer(const QString& text) {
        const auto found = answerList()->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        QTest::mouseClick(answerList()->viewport(), Qt::LeftButton, {}, answerList()->visualItemRect(found.first()).center());
    }
    // The answers under a node, as shown.
    QStringList under(const QString& text) {
        QStringList out;
        if (QTreeWidgetItem* item = node(text))
            for (int i = 0; i < item->childCount(); ++i) out << item->child(i)->text(0);
        return out;
    }
    // Every answer node's text, anywhere in the tree.
    int answerNodes() {
        int n = 0;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().contains("CH")) ++n;
        return n;
    }

    QLineEdit* box(int i) { return child<QLineEdit>(exam, QStringLiteral("txtfilltype2(%1)").arg(i)); }
    QScrollBar* bar(const QString& name) { return child<QScrollBar>(exam, name); }
};
