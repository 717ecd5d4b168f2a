#pragma once
// Each test gets a program folder of its own: a copy of the delivered folder
// (database, pictures, help, empty "results" and "Simures") in a temporary
// directory, with the shared connection open on its database. Message boxes
// are scripted, the launcher is recorded, nothing blocks.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <ostream>

#include <sys/types.h>

#include <gtest/gtest.h>

#include "platform/Db.h"
#include "platform/MsgBox.h"

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary program folder and a path inside it.
    QString folder() const { return m_dir.path(); }
    QString file(const QString& relative) const;

    db::Connection& con() { return gconDb(); }
    int count(const QString& sql, const db::Params& params = {});

    // Runs posted events, deferred deletes included.
    static void processEvents();

    ScriptedMessages msgs;
    QStringList launched;  // programs the launcher seam was asked to start
    int quitCode = -1;     // the status the program was asked to end with, -1 if not

private:
    QTemporaryDir m_dir;
};

// The folder each test's program folder is a copy of: the one the build
// delivers, never the program folder the program runs from, whose database
// and results are the candidate's.
QString deliveredFolder();

// Copies the folder `from` into `to` (made when missing), with everything
// below it.
void copyFolder(const QString& from, const QString& to);

// Every file and folder below `folder` by path relative to it (a folder's
// ending in "/"), with the bytes of each file; the paths `leaving` left out.
QMap<QString, QByteArray> folderTree(const QString& folder, const QStringList& leaving = {});

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Finds a child by objectName below `root`; fails the test when it is absent.
template <class T = QWidget>
T* child(QObject* root, const QString& name) {
    T* w = root->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no " << name.toStdString() << " in " << root->objectName().toStdString();
    return w;
}

// Sets `key` in the program folder's settings file, as its owner would by
// hand (the program itself only reads the file).
void writeSetting(const QString& key, const QVariant& value);

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// Text typed into `w` one key event a character, as a keyboard of any
// language sends it (a character beyond 16 bits as one key), "\n" as Enter.
void typeKeys(QWidget* w, const QString& text);
// Text pasted into `w` from the clipboard with Ctrl+V.
void pasteKeys(QWidget* w, const QString& text);

// The note of letters left out `text` as the label `note` shows it. A named
// letter is written in brackets, "[Ł] cannot be kept ...": it stands between
// the isolate marks U+2068 and U+2069 and, where the label's font lacks it,
// is followed by its number, "漢 (U+6F22)", so that a test's notes hold
// whatever fonts the machine has.
QString asNoted(const QString& text, const QWidget* note);

// Things that stand under a file's name without being a file to read whole,
// as the readers of the candidate's files must expect them: a named pipe
// (of the mode `mode`), a socket file left behind by a server that has
// ended, and a sparse file of `size` bytes (it takes no disk).
void makePipe(const QString& path, mode_t mode = 0600);
void makeSocket(const QString& path);
void makeSparseFile(const QString& path, qint64 size);

// Damages the database file `database` (closed, its log written into it)
// deeper inside than opening it looks: the first page of the table `table`
// is overwritten with junk.
void damageTable(const QString& database, const QString& table);

// The bytes of a PNG picture of one colour.
QByteArray pngPicture(QSize size, QColor colour);

class QTableWidget;
// A grid's rows as "cell|cell|...", empty cells included.
QStringList gridRows(const QTableWidget* grid);

// Clicks a button found by objectName.
void clickButton(QObject* root, const QString& name);
