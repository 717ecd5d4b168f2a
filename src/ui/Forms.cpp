/*
 * Keeps one live window per class name in a registry, along with per-class wiring callbacks that
 * run when each new window is created. A window leaves by one of two paths: the user's close box
 * (closeEvent) or forms::unload. Both set the unloading flag, run Form_Unload, hide the window,
 * end any modal show, drop it from the registry and schedule deletion. The flag turns a second
 * request on either path into a no-op. A modal show stores a flag and a callback that finishModal
 * clears and runs at most once, whether the window is hidden or unloaded.
 */
#include "ui/Forms.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/Twips.h"
#include "ui/Commands.h"

// Friend of Form that gives the free functions below writable references to its private unloading
// flag, modal flag and modal-close callback.
struct FormsAccess {
    static bool& unloading(Form* f) { return f->m_unloading; }
    static bool& modal(Form* f) { return f->m_modal; }
    static std::function<void()>& onModalClose(Form* f) { return f->m_onModalClose; }
};

namespace {

// A function-local static, so it exists on first use whatever the static initialisation order; its
// QPointer values turn null once their window is destroyed, and insert replaces, so a name holds
// at most one window.
QHash<QString, QPointer<Form>>& registry() {
    static QHash<QString, QPointer<Form>> r;
    return r;
}

// Callbacks added by onCreate stay for the program's whole life, so every later instance of the
// class gets them, in the order they were added.
QHash<QString, QList<std::function<void(Form*)>>>& wirings() {
    static QHash<QString, QList<std::function<void(Form*)>>> w;
    return w;
}

// The flag is cleared and the callback taken out before it runs, so a callback that hides the
// window again or starts a new modal show sees a finished state and is not run twice.
void finishModal(Form* f) {
    if (!FormsAccess::modal(f)) return;
    FormsAccess::modal(f) = false;
    auto cb = std::move(FormsAccess::onModalClose(f));
    // A moved-from std::function is left in an unspecified state; assigning nullptr makes it
    // surely empty.
    FormsAccess::onModalClose(f) = nullptr;
    f->setWindowModality(Qt::NonModal);
    if (cb) cb();
}

// Takes an unloaded window out of the registry: the next touch creates anew.
void forget(Form* f) {
    for (auto it = registry().begin(); it != registry().end(); ++it)
        if (it.value() == f) {
            registry().erase(it);
            return;
        }
}

}  // namespace

// Closing never deletes the window by itself; deletion happens only through the deleteLater calls
// of the unload paths.
Form::Form(QWidget* parent) : QMainWindow(parent), m_client(new QWidget(this)) {
    setCentralWidget(m_client);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The help key, on every window: the help file at its start.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("helpKey"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, [] { showHelpContents(); });
}

Form::~Form() {
    // Also drops entries whose window is already gone, which covers a window deleted without going
    // through an unload path, for example by its parent.
    for (auto it = registry().begin(); it != registry().end();) {
        if (it.value() == this || it.value().isNull())
            it = registry().erase(it);
        else
            ++it;
    }
}

void Form::setClientSize(int w, int h) {
    // resize sets the whole main-window size, which includes the menu bar, so its height is added
    // to keep the client area at the requested twips.
    const int menuH = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(twips::toPx(w), twips::toPx(h) + menuH);
}

QString Form::windowStateDigit() const {
    if (isMinimized()) return QStringLiteral("1");
    if (isMaximized()) return QStringLiteral("2");
    return QStringLiteral("0");
}

void Form::setWindowStateDigit(const QString& digit) {
    // Only the minimised and maximised bits are replaced; other state bits stay. Any digit other
    // than "1" or "2" gives a normal window, so "2" maximises and "x" restores.
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (digit == QLatin1String("1")) s |= Qt::WindowMinimized;
    if (digit == QLatin1String("2")) s |= Qt::WindowMaximized;
    setWindowState(s);
}

// Form_Unload runs before hide, while the window is still on screen. hide sends a hideEvent that
// usually ends the modal show already, so finishModal here only matters when the window was hidden
// beforehand. forget comes before deleteLater so that a touch in between already creates a fresh
// window.
void Form::closeEvent(QCloseEvent* e) {
    if (m_unloading) {  // forms::unload already asked
        e->accept();
        return;
    }
    if (Form_QueryUnload(UnloadMode::User)) {
        e->ignore();
        return;
    }
    e->ignore();  // the unload below hides and destroys the window
    m_unloading = true;
    Form_Unload();
    hide();
    finishModal(this);
    forget(this);
    deleteLater();
}

void Form::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void Form::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Minimising may not change the size, so state changes report separately; a maximise can
    // therefore call Form_Resize twice.
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

void Form::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    // Spontaneous hides come from the window system, such as minimising, and leave the modal show
    // running.
    if (!e->spontaneous()) finishModal(this);  // hiding a modal window ends its modal show
}

void Form::centreOnScreen() {
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

namespace forms {

Form* byName(const QString& className) {
    auto it = registry().constFind(className);
    // Null both when the name was never registered and when its window has been destroyed.
    return it == registry().constEnd() ? nullptr : it.value().data();
}

QList<Form*> loaded() {
    QList<Form*> out;
    for (const auto& p : registry())
        if (p) out << p.data();
    return out;
}

namespace detail {
// The window is registered before its wiring runs, so wiring code that touches forms::get for the
// same class gets this instance. The wiring runs before Form_Load, because get calls runLoad
// afterwards.
void registerInstance(Form* form, const QString& className) {
    form->setObjectName(className);
    registry().insert(className, form);
    for (const auto& wire : wirings().value(className)) wire(form);
}
void addWiring(const QString& className, std::function<void(Form*)> wire) {
    wirings()[className] << std::move(wire);
}
void runLoad(Form* form) {
    try {
        form->Form_Load();
    } catch (...) {
        // Its load never finished, so none of its closing handlers run.
        FormsAccess::unloading(form) = true;
        form->hide();
        finishModal(form);
        forget(form);
        form->deleteLater();
        throw;
    }
}
}  // namespace detail

bool unload(Form* form) {
    // Null and an unload already under way both count as done, so a repeated unload succeeds
    // without asking again.
    if (!form || FormsAccess::unloading(form)) return true;
    if (form->Form_QueryUnload(UnloadMode::Program)) return false;
    FormsAccess::unloading(form) = true;
    form->Form_Unload();
    form->hide();
    finishModal(form);
    forget(form);
    form->deleteLater();
    return true;
}

void unloadAll() {
    // A window's unload may show another (the grade window shows the login
    // window); those are unloaded in a further round.
    for (int round = 0; round < 8 && !loaded().isEmpty(); ++round)
        for (Form* f : loaded()) unload(f);
}

void showModal(Form* form, std::function<void()> onClosed) {
    // Uses show rather than exec, so nothing blocks; a callback still pending from an earlier
    // modal show is replaced.
    FormsAccess::modal(form) = true;
    FormsAccess::onModalClose(form) = std::move(onClosed);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
}

void showModeless(Form* form) {
    form->show();
    form->raise();
    form->activateWindow();
}

}  // namespace forms
