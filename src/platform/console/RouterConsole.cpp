#include "platform/console/RouterConsole.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>

#include "platform/AppPaths.h"
#include "platform/BankFile.h"
#include "platform/CodePageGuard.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/console/RouterConfig.h"

namespace {
QFont consoleFont() { return namedFont(QStringLiteral("Courier New"), 10); }

// The console's text screen. Whenever its size changes (the window resized,
// or the horizontal bar coming or going under a wide line), what it shows is
// placed again, as after a change of text.
class ConsoleScreen : public QPlainTextEdit {
public:
    ConsoleScreen(QWidget* parent, std::function<void()> sized) : QPlainTextEdit(parent), m_sized(std::move(sized)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        m_sized();
    }

private:
    std::function<void()> m_sized;
};
}  // namespace

RouterConsole::RouterConsole(QWidget* parent)
    : SimCtl(parent),
      m_screen(new ConsoleScreen(this, [this] { keepEndInView(); })),
      m_leftOut(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_screen);
    layout->addWidget(m_leftOut.label());
    m_leftOut.label()->setObjectName(QStringLiteral("lblConsoleLeftOut"));
    m_leftOut.label()->setWordWrap(true);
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
    m_leftOut.hide();
    m_session.model().load({});
    m_session.restart();
    setExhibit(false, {});
    render();
}

void RouterConsole::LoadConfigFile(const QString& fileName) {
    const std::optional<QString> text = console::readTextFile(resolveBankFile(folder(), fileName));
    // A missing or unreadable file leaves the console with its default device.
    m_session.model().load(text ? console::parseConfiguration(*text) : QVector<console::RouterDevice>{});
    m_session.restart();
    m_leftOut.hide();
    render();
    // The lab's exhibit comes with its configuration when there is one; a lab
    // without one leaves no exhibit, not the one an earlier lab brought.
    const QString exhibit = console::labExhibitName(fileName);
    if (!exhibit.isEmpty() && QFileInfo(resolveBankFile(folder(), exhibit)).isFile())
        LoadExhibitFile(exhibit);
    else
        setExhibit(false, {});
}

void RouterConsole::LoadExhibitFile(const QString& fileName) {
    const std::optional<QString> text = console::readTextFile(resolveBankFile(folder(), fileName));
    setExhibit(true, text ? *text : QStringLiteral("The exhibit \"%1\" could not be read.").arg(fileName));
}

void RouterConsole::setExhibit(bool loaded, const QString& text) {
    m_exhibitLoaded = loaded;
    m_exhibit = text;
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
    m_leftOut.hide();
    m_session.restart();
    render();
}

void RouterConsole::LoadSessionText(const QString& text) {
    m_leftOut.hide();
    m_session.loadTranscript(text);
    render();
}

void RouterConsole::ShowAnswerText(const QString& text) {
    m_leftOut.hide();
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
    bool typed = false;  // text typed or pasted
    if (key->matches(QKeySequence::Paste)) {
        m_session.paste(QApplication::clipboard()->text());
        typed = true;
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
            if (!command && !key->text().isEmpty()) {
                m_session.type(key->text());
                typed = true;
            }
            break;
        }
    }
    if (typed) m_leftOut.add(m_screen, m_session.leftOut());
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
    keepEndInView();
}

// Shows the last line whole, above the horizontal bar, and the lines from
// their starts. Only while the candidate types does the screen follow the
// cursor sideways, and then no further than keeps it in sight.
void RouterConsole::keepEndInView() {
    QScrollBar* down = m_screen->verticalScrollBar();
    down->setValue(down->maximum());
    QScrollBar* across = m_screen->horizontalScrollBar();
    across->setValue(0);
    if (m_session.showingAnswer() || m_session.waitingForEnter()) return;
    const QRect cursor = m_screen->cursorRect();
    const int width = m_screen->viewport()->width();
    const int margin = QFontMetrics(m_screen->font()).averageCharWidth();
    if (cursor.right() + margin > width) across->setValue(cursor.right() + margin - width);
}
