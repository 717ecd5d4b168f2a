#pragma once
// Support for the tests of the exhibit and explanation windows: a question
// of one's own in the test's database, and pictures drawn on the spot.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QVariant>

#include "common/ProgramFixture.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

// Adds a single-answer question with the given exhibit path and explanation
// (a null QVariant stores Null).
inline void addQuestion(int qid, const QVariant& exhibitPath, const QVariant& expln) {
    gconDb().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
                                    "VALUES (?, ?, 'S', 'B', 1, ?, ?)"),
                     {qid, QStringLiteral("Which layer routes packets?"), exhibitPath, expln});
}

// Writes a picture of width x height pixels to `path`.
inline void drawPicture(const QString& path, int width, int height) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    ASSERT_TRUE(image.save(path, "PNG"));
}

// A test of window W opened on a question of its own: open() adds the
// question and loads the window for it, close() unloads the window and
// removes the question again (for the next case of a table).
template <class W>
class OneQuestionFixture : public ProgramFixture {
protected:
    static constexpr int kQId = 9101;
    W* open(const QVariant& exhibitPath, const QVariant& expln) {
        addQuestion(kQId, exhibitPath, expln);
        gintCurQId = kQId;
        return forms::get<W>();
    }
    void close() {
        forms::unload<W>();
        processEvents();
        con().Execute(QStringLiteral("DELETE FROM Questions WHERE QId = ?"), {kQId});
    }
};
