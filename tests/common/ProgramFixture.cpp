/*
 * Builds each test's program folder and supplies the helpers that tests use to drive widgets and
 * to make unusual files. SetUp copies the delivered folder into the temporary directory, points
 * the app path, help reader and launch seam at values the test controls, and opens the shared
 * database. TearDown closes forms, drains events and resets each of those settings, so the next
 * test starts from the same state. The free functions hold no state of their own; they work on
 * paths, widgets, the database file or the settings file.
 */
#include "common/ProgramFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/ProgramLock.h"
#include "platform/Settings.h"
#include "startup/ModuleState.h"
#include "ui/ChmArchive.h"
#include "ui/Forms.h"

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    // Hidden entries are included so that dot-files are copied too. QFile::copy does not
    // overwrite, so a file already present in `to` is kept as it is.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir src(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(QDir(to).filePath(rel));
        else
            QFile::copy(path, QDir(to).filePath(rel));
    }
}

QMap<QString, QByteArray> folderTree(const QString& folder, const QStringList& leaving) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The trailing '/' keeps a folder's key apart from a file of the same name. System is
        // included so that pipes and sockets appear as entries as well.
        out.insert(QDir(folder).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : ""), fileBytes(path));
    }
    // Keys in `leaving` must match exactly, so a folder needs its trailing '/'. Only that one
    // entry is dropped; the entries below it stay.
    for (const QString& rel : leaving) out.remove(rel);
    return out;
}

QString deliveredFolder() { return QStringLiteral(QUOREND_DELIVERED_DIR); }

void ProgramFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    copyFolder(deliveredFolder(), m_dir.path());
    // mkpath succeeds on a folder that already exists, so these folders are there whether or not
    // the copy brought them.
    for (const char* sub : {"results", "Simures", "help"}) QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
    setAppPath(m_dir.path());
    // The help reader is built beside the program, not beside the tests.
    ChmArchive::setReaderProgram(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend-helpreader"));
    ChmArchive::setReaderTimeout(0);
    resetModuleState();
    // No program is really started: each request is appended to `launched` and reported as
    // started, and quit only stores its code.
    launchSeam().start = [this](const QString& program, const QString&) {
        launched << program;
        return true;
    };
    launchSeam().quit = [this](int code) { quitCode = code; };
    ASSERT_NO_THROW(gconDb().open(databasePath()));
}

void ProgramFixture::TearDown() {
    // Forms are unloaded and their deferred deletes drained while the database is still open; only
    // then is the connection closed and the global seams reset.
    forms::unloadAll();
    processEvents();
    gconDb().close();
    programLock().release();  // taken by the start-up procedure, when a test ran it
    setAppPath({});
    setClockSource({});
    resetLaunchSeam();
    resetModuleState();
}

QString ProgramFixture::file(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }

int ProgramFixture::count(const QString& sql, const db::Params& params) {
    return gconDb().Scalar(sql, params).toInt();
}

void ProgramFixture::processEvents() {
    QCoreApplication::processEvents();
    // processEvents alone does not run deferred deletes outside an event loop, so they are sent
    // explicitly. The second pass handles anything those destructors posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void clickButton(QObject* root, const QString& name) {
    auto* b = child<QAbstractButton>(root, name);
    ASSERT_NE(b, nullptr);
    // click() on a disabled button does nothing, so the test fails here and names the button
    // instead of passing silently.
    ASSERT_TRUE(b->isEnabled()) << name.toStdString() << " is disabled";
    b->click();
}

QStringList gridRows(const QTableWidget* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        // A cell without an item reads as empty text, so every row of a three-column grid has two
        // '|' separators.
        for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void typeKeys(QWidget* w, const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'\n') {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        // A character beyond 16 bits is a surrogate pair. Both halves go into one key event, and
        // `at` then skips the low half.
        const qsizetype n = text[at].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(at, n), Qt::NoModifier);
        at += n - 1;
    }
}

void pasteKeys(QWidget* w, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

QString asNoted(const QString& text, const QWidget* note) {
    const QFontMetrics metrics(note->font());
    QString out;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Only a '[' followed later by a ']' starts a named letter; a lone '[' is copied
        // unchanged.
        const qsizetype end = text[at] == u'[' ? text.indexOf(u']', at) : -1;
        if (end < 0) {
            out += text[at];
            continue;
        }
        const QString letter = text.mid(at + 1, end - at - 1);
        out += QChar(0x2068) + letter + QChar(0x2069);
        const char32_t c = letter.toUcs4().value(0);
        // Letters up to U+00FF never get a number, even when the font lacks them. The code is
        // padded to four hex digits and upper-cased, so 0x3a9 becomes " (U+03A9)".
        if (c > 0xFF && !metrics.inFontUcs4(c))
            out += QStringLiteral(" (U+%1)").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        at = end;
    }
    return out;
}

void makePipe(const QString& path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(mkfifo(name.constData(), mode), 0) << path.toStdString();
    ASSERT_EQ(::chmod(name.constData(), mode), 0) << path.toStdString();  // whatever the umask took away
}

void makeSocket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The check is strictly less, so the zero-filled address keeps a terminating NUL after the
    // copied path.
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path)) << path.toStdString();
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::close(fd);
    ASSERT_EQ(bound, 0) << path.toStdString();
}

void makeSparseFile(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_TRUE(f.resize(size)) << path.toStdString();
}

void damageTable(const QString& database, const QString& table) {
    db::Connection c;
    c.open(database, db::OpenMode::AsItIs);
    // Root pages are numbered from 1, so the byte offset is (page - 1) * pageSize; page 3 with
    // 4096-byte pages starts at 8192.
    const int page = c.Scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}).toInt();
    const int pageSize = c.Scalar("PRAGMA page_size").toInt();
    c.close();
    // Page 1 holds the file header and the schema, so this check keeps the junk from landing
    // there.
    ASSERT_GT(page, 1) << table.toStdString();
    QFile f(database);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << database.toStdString();
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(pageSize, '\xff')), pageSize);
}

void writeSetting(const QString& key, const QVariant& value) {
    QSettings ini(settings::filePath(), QSettings::IniFormat);
    ini.setValue(key, value);
    // sync writes the file at once and sets status, so a failed write is reported here under the
    // key's name.
    ini.sync();
    EXPECT_EQ(ini.status(), QSettings::NoError) << key.toStdString();
}

QByteArray pngPicture(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}
