#include "platform/console/RouterConsole.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/AppPaths.h"
#include "platform/BankFile.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/console/RouterConfig.h"

namespace {
QFont consoleFont() { return namedFont(QStringLiteral("Courier New"), 10); }
}  // namespace

RouterConsole::RouterConsole(QWidget* parent) : SimCtl(parent), m_screen(new QPlainTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    m_screen->setObjectName(QStringLiteral("txtConsole"));
    m_screen->setAccessibleName(QStringLiteral("Router console"));
    m_screen->setFont(consoleFont());
    m_screen->setReadOnly(true);  // every change goes through the session
    m_screen->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_screen->setUndoRedoEnabled(false);
    m_screen->setLineWrapMode(QPlainTextEdit::NoWrap);  // tables keep their columns
    m_screen->setFocusPolicy(Qt::StrongFocus);
    m_screen->installEventFilter(this);
    setFocusProxy(m_screen);
    render();
}

QString RouterConsole::folder() const { return m_folder.isEmpty() ? appPath() : m_folder; }

void RouterConsole::AppPath(const QString& folder) { m_folder = folder; }

void RouterConsole::InitSim() {
    m_session.model().load({});
    m_session.restart();
    m_exhibitLoaded = false;
    m_exhibit.clear();
    render();
}

void RouterConsole::LoadConfigFile(const QString& fileName) {
    const std::optional<QString> text = console::readTextFile(resolveBankFile(folder(), fileName));
    // A missing or unreadable file leaves the console with its default device.
    m_session.model().load(text ? console::parseConfiguration(*text) : QVector<console::RouterDevice>{});
    m_session.restart();
    render();
    // The lab's exhibit comes with its configuration when there is one.
    const QString exhibit = console::labExhibitName(fileName);
    if (!exhibit.isEmpty() && QFileInfo(resolveBankFile(folder(), exhibit)).isFile()) LoadExhibitFile(exhibit);
}

void RouterConsole::LoadExhibitFile(const QString& fileName) {
    const std::optional<QString> text = console::readTextFile(resolveBankFile(folder(), fileName));
    m_exhibitLoaded = true;
    m_exhibit = text ? *text : QStringLiteral("The exhibit \"%1\" could not be read.").arg(fileName);
    if (m_exhibitWindow) m_exhibitWindow->findChild<QPlainTextEdit*>()->setPlainText(exhibitText());
}

QString RouterConsole::exhibitText() const {
    return m_exhibitLoaded ? m_exhibit : QStringLiteral("No exhibit is available for this question.");
}

void RouterConsole::ShowExhibit() {
    if (!m_exhibitWindow) {
        // A window of its own, owned by the console, so that it goes with it;
        // not modal, so that the candidate can type while looking at it.
        auto* window = new QWidget(this, Qt::Window);
        window->setObjectName(QStringLiteral("ConsoleExhibit"));
        window->setWindowTitle(QStringLiteral("Exhibit"));
        auto* text = new QPlainTextEdit(window);
        text->setObjectName(QStringLiteral("txtExhibit"));
        text->setAccessibleName(QStringLiteral("Exhibit"));
        text->setReadOnly(true);
        text->setFont(consoleFont());
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text);
        m_exhibitWindow = window;
    }
    auto* text = m_exhibitWindow->findChild<QPlainTextEdit*>();
    text->setPlainText(exhibitText());
    const QFontMetrics fm(text->font());
    int widest = 0;
    const QStringList lines = exhibitText().split(QLatin1Char('\n'));
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    const QSize wanted(widest + 40, int(lines.size()) * fm.lineSpacing() + 40);
    const QSize screen = QWidget::screen() ? QWidget::screen()->availableSize() * 3 / 4 : QSize(900, 600);
    m_exhibitWindow->resize(wanted.expandedTo(QSize(320, 200)).boundedTo(screen));
    m_exhibitWindow->show();
    m_exhibitWindow->raise();
    m_exhibitWindow->activateWindow();
}

void RouterConsole::ResetConsole() {
    m_session.restart();
    render();
}

void RouterConsole::LoadSessionText(const QString& text) {
    m_session.loadTranscript(text);
    render();
}

void RouterConsole::ShowAnswerText(const QString& text) {
    m_session.showAnswer(text);
    render();
}

QString RouterConsole::GetSessionText() const { return m_session.sessionText(); }

bool RouterConsole::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_screen && event->type() == QEvent::KeyPress) return handleKey(static_cast<QKeyEvent*>(event));
    return SimCtl::eventFilter(watched, event);
}

bool RouterConsole::handleKey(QKeyEvent* key) {
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
        key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
        return false;  // the screen's own
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key->matches(QKeySequence::Paste)) {
        m_session.paste(QApplication::clipboard()->text());
    } else {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: m_session.enter(); break;
        case Qt::Key_Backspace: m_session.backspace(); break;
        case Qt::Key_Up: m_session.recall(-1); break;
        case Qt::Key_Down: m_session.recall(+1); break;
        case Qt::Key_Tab: m_session.complete(); break;
        case Qt::Key_Z:
            if (key->modifiers() & Qt::ControlModifier) {
                m_session.endConfiguration();
                break;
            }
            [[fallthrough]];
        default:
            if (!command) m_session.type(key->text());
            break;
        }
    }
    render();
    return true;
}

// Brings the screen up to the session's text, changing only the end that
// differs, and keeps the end in view.
void RouterConsole::render() {
    // A line longer than the screen can usefully show (an expected command of
    // the bank, say) is cut, or laying it out would hold the window.
    const QString text = cutLongLines(m_session.displayText());
    qsizetype same = 0;
    const qsizetype common = std::min(text.size(), m_shown.size());
    while (same < common && text[same] == m_shown[same]) ++same;
    if (same != m_shown.size() || same != text.size()) {
        QTextCursor cursor(m_screen->document());
        cursor.setPosition(int(same));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.insertText(text.mid(same));
        m_shown = text;
    }
    m_screen->moveCursor(QTextCursor::End);
    m_screen->ensureCursorVisible();
}
