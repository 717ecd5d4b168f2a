#pragma once
// The router-simulator console that the exam, simulation and picture windows
// place as the control `UserControlSim1`, and the operations the program calls
// on it. Each window calls AppPath, then InitSim, then at most one of
// LoadConfigFile and LoadExhibitFile; the other operations follow as the
// candidate works. The program reads back nothing but GetSessionText.
//
// What callers rely on:
// - after InitSim and a load, the console accepts commands for the devices
//   loaded; a file that is missing or damaged never stops it (the console then
//   has one default device);
// - GetSessionText returns everything shown of the session, lines ended by
//   CR LF, every entered command on one line right after its device prompt
//   (host name and mode, "R1#", "R1(config)#");
// - after ResetConsole, GetSessionText is exactly the start banner
//   (console::ConsoleSession::nothingTyped is true of it);
// - LoadSessionText shows a recorded session again, and GetSessionText then
//   returns that text unchanged.
//
// createSimCtl() makes the console for a window. The console itself and its
// factory live in platform/console/, which implements this interface; a test
// puts a stand-in of its own in the console's place with setSimCtlFactory.

#include <QString>
#include <QWidget>

#include <functional>

class SimCtl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The program folder; the files the bank names are found below it.
    virtual void AppPath(const QString& folder) = 0;
    // Back to a console with no devices loaded but the default one.
    virtual void InitSim() = 0;
    // The devices of a configuration file, named as the bank stores it
    // ("labs\ospf1.con"); the lab's exhibit, a file of the same name ending
    // in ".exp" ("labs\ospf1.exp"), is loaded with it when there is one, and
    // the console has no exhibit when there is none.
    virtual void LoadConfigFile(const QString& fileName) = 0;
    // An exhibit (text) that ShowExhibit shows later.
    virtual void LoadExhibitFile(const QString& fileName) = 0;
    virtual void ShowExhibit() = 0;
    // The start state: the banner alone; a shown answer and the typed session
    // are cleared, the devices and the exhibit are as loaded.
    virtual void ResetConsole() = 0;
    // Shows a recorded session as the session so far.
    virtual void LoadSessionText(const QString& text) = 0;
    // Shows the expected commands in the console area.
    virtual void ShowAnswerText(const QString& text) = 0;
    // The whole session shown, lines ended by CR LF.
    virtual QString GetSessionText() const = 0;
};

// Makes the console of a window, named `UserControlSim1` unless told
// otherwise: our router console, or what a test factory makes instead.
// Defined with the console (platform/console/ConsoleFactory.cpp).
SimCtl* createSimCtl(QWidget* parent, const QString& objectName = QStringLiteral("UserControlSim1"));

using SimCtlFactory = std::function<SimCtl*(QWidget* parent)>;
// Replaces the factory; returns the previous one. An empty one restores the
// router console.
SimCtlFactory setSimCtlFactory(SimCtlFactory factory);
// The factory put in place by setSimCtlFactory; empty while the windows get
// the router console.
const SimCtlFactory& simCtlFactory();
