#pragma once
// The menu bar the six main windows share (login, mode, settings, exam,
// question list, grade). Exit, Contents, Disclaimer and About run the shared
// commands; each window connects the entries of its own that it enables.

#include <QList>

class QAction;
class QMainWindow;
class QMenu;

enum class MenuWindow { Login, Mode, Settings, Exam, QuestionList, Grade };

struct MenuBar {
    QMenu* mnuFile = nullptr;
    QMenu* mnuQuorend = nullptr;     // the submenu named after the program
    QAction* mnuLM = nullptr;        // "&Learn Mode"
    QMenu* mnuCMLin = nullptr;       // the first exam submenu
    QList<QAction*> mnuExamLin;      // its entries; element 0 is the template "Exam"
    QMenu* mnuCMAdaptive = nullptr;  // the second exam submenu
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuSavRes = nullptr;
    QAction* mnuUser = nullptr;
    QAction* mnuAdmin = nullptr;
    QMenu* mnuTextSize = nullptr;
    QAction* mnuIncFont = nullptr;
    QAction* mnuDecFont = nullptr;
    QAction* mnuScreen = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuDisclaimer = nullptr;
    QAction* mnuAbout = nullptr;
};

// Builds the menu bar on `window` with the entries enabled as `which` has
// them, and connects Exit, Contents, Disclaimer and About.
MenuBar buildMenuBar(QMainWindow* window, MenuWindow which);
