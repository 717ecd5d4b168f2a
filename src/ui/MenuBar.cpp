/*
 * Clears a window's menu bar and rebuilds the File, Options and Help menus. Every menu and entry
 * gets an object name, so windows can find them by name, and the pointers are returned in a
 * MenuBar. The MenuWindow value picks some captions, the visibility of one submenu, which entries
 * are enabled and which carry font shortcuts.
 */
#include "ui/MenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/Commands.h"

namespace {
QAction* entry(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}
// Both the menu and its menuAction carry the name, so a lookup by name finds either one.
QMenu* submenu(QMenu* menu, const QString& name, const QString& caption) {
    QMenu* m = menu->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}
}  // namespace

MenuBar buildMenuBar(QMainWindow* window, MenuWindow which) {
    MenuBar m;
    QMenuBar* bar = window->menuBar();
    // Clearing first means calling this again on the same window replaces the old entries rather
    // than adding to them.
    bar->clear();

    m.mnuFile = bar->addMenu(QStringLiteral("&File"));
    m.mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m.mnuQuorend = submenu(m.mnuFile, QStringLiteral("mnuQuorend"), QStringLiteral("&Quorend"));
    m.mnuLM = entry(m.mnuQuorend, QStringLiteral("mnuLM"), QStringLiteral("&Learn Mode"));
    // The Mode window gets "&Exam Mode" and "&Text Size" as captions and hides the adaptive
    // submenu; every other window gets the other captions.
    const bool mode = which == MenuWindow::Mode;
    m.mnuCMLin = submenu(m.mnuQuorend, QStringLiteral("mnuCMLin"),
                         mode ? QStringLiteral("&Exam Mode") : QStringLiteral("&Cert Mode(Linear)"));
    QAction* tmpl = entry(m.mnuCMLin, QStringLiteral("mnuExamLin_0"), QStringLiteral("Exam"));
    // Only the linear submenu's template entry is kept in the struct; the adaptive "Exam" entry is
    // reached only by its name.
    m.mnuExamLin << tmpl;
    m.mnuCMAdaptive = submenu(m.mnuQuorend, QStringLiteral("mnuCMAdaptive"), QStringLiteral("&Cert Mode(Adaptive)"));
    entry(m.mnuCMAdaptive, QStringLiteral("mnuExamAdp_0"), QStringLiteral("Exam"));
    if (mode) m.mnuCMAdaptive->menuAction()->setVisible(false);
    m.mnuFile->addSeparator();
    m.mnuExit = entry(m.mnuFile, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));

    m.mnuOptions = bar->addMenu(QStringLiteral("&Options"));
    m.mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    m.mnuSavRes = entry(m.mnuOptions, QStringLiteral("mnuSavRes"), QStringLiteral("&Manage Saved Results"));
    m.mnuUser = entry(m.mnuOptions, QStringLiteral("mnuUser"), QStringLiteral("User"));
    // Shown checked but disabled, below, on every window.
    m.mnuUser->setCheckable(true);
    m.mnuUser->setChecked(true);
    m.mnuAdmin = entry(m.mnuOptions, QStringLiteral("mnuAdmin"), QStringLiteral("Admin"));
    m.mnuTextSize = submenu(m.mnuOptions, QStringLiteral("mnuTextSize"),
                            mode ? QStringLiteral("&Text Size") : QStringLiteral("Text Si&ze"));
    m.mnuIncFont = entry(m.mnuTextSize, QStringLiteral("mnuIncFont"), QStringLiteral("Increase Font"));
    m.mnuDecFont = entry(m.mnuTextSize, QStringLiteral("mnuDecFont"), QStringLiteral("Decrease Font"));
    m.mnuScreen = entry(m.mnuOptions, QStringLiteral("mnuScreen"), QStringLiteral("&Print Screen"));

    m.mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    m.mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    m.mnuContents = entry(m.mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("C&ontents"));
    m.mnuDisclaimer = entry(m.mnuHelp, QStringLiteral("mnuDisclaimer"), QStringLiteral("&Disclaimer"));
    m.mnuAbout = entry(m.mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About"));

    // What each window enables; "User" and "Admin" never are.
    m.mnuQuorend->menuAction()->setEnabled(mode);
    m.mnuSavRes->setEnabled(mode);
    m.mnuUser->setEnabled(false);
    m.mnuAdmin->setEnabled(false);
    m.mnuTextSize->menuAction()->setEnabled(which == MenuWindow::Exam);
    m.mnuScreen->setEnabled(which == MenuWindow::Grade);
    // The Login and Mode windows get the font shortcuts too, but with the entries disabled below
    // they do nothing there.
    if (which == MenuWindow::Login || which == MenuWindow::Mode || which == MenuWindow::Exam) {
        m.mnuIncFont->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
        m.mnuDecFont->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    }
    // A disabled submenu keeps its shortcuts from firing.
    if (which != MenuWindow::Exam) {
        m.mnuIncFont->setEnabled(false);
        m.mnuDecFont->setEnabled(false);
    }

    // The window is the context object, so each connection goes away with the window.
    QObject::connect(m.mnuExit, &QAction::triggered, window, [] { suiteLauncherExit(); });
    QObject::connect(m.mnuContents, &QAction::triggered, window, [] { showHelpContents(); });
    QObject::connect(m.mnuDisclaimer, &QAction::triggered, window, [] { showDisclaimer(); });
    QObject::connect(m.mnuAbout, &QAction::triggered, window, [] { showAbout(); });
    return m;
}
