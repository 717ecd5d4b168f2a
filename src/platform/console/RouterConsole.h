#pragma once
// Our router console: the SimCtl control the windows place as
// `UserControlSim1`. A fixed-pitch text screen over a ConsoleSession; it takes
// the keys of a terminal (typing after the prompt, Enter, Backspace, Up and
// Down through the command history, Tab to complete a keyword, Ctrl+Z to leave
// configuration mode, paste) and shows the exhibit in a window of its own.
// A letter that the file recording the session could not hold is left out
// of what is typed or pasted, and a note under the screen says so until the
// candidate leaves the console (codepage::LeftOutLabel).

#include <QPointer>

#include "platform/CodePageGuard.h"
#include "platform/SimCtl.h"
#include "platform/console/ConsoleSession.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;

class RouterConsole : public SimCtl {
    Q_OBJECT
public:
    explicit RouterConsole(QWidget* parent = nullptr);

    void AppPath(const QString& folder) override;
    void InitSim() override;
    void LoadConfigFile(const QString& fileName) override;
    void LoadExhibitFile(const QString& fileName) override;
    void ShowExhibit() override;
    void ResetConsole() override;
    void LoadSessionText(const QString& text) override;
    void ShowAnswerText(const QString& text) override;
    QString GetSessionText() const override;

    // The text screen (objectName "txtConsole") and the exhibit window
    // (objectName "ConsoleExhibit", null until ShowExhibit opens it).
    QPlainTextEdit* textArea() const { return m_screen; }
    QWidget* exhibitWindow() const { return m_exhibitWindow; }
    // The note naming the letters left out (objectName "lblConsoleLeftOut").
    QLabel* leftOutNote() const { return m_leftOut.label(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* key);
    void render();
    void keepEndInView();
    QString folder() const;
    QString exhibitText() const;
    // The exhibit ShowExhibit shows (none when not loaded), also in its
    // window when that is open.
    void setExhibit(bool loaded, const QString& text);

    QString m_folder;
    console::ConsoleSession m_session;
    QPlainTextEdit* m_screen;
    codepage::LeftOutLabel m_leftOut;
    QString m_shown;  // what the screen holds
    bool m_exhibitLoaded = false;
    QString m_exhibit;
    QPointer<QWidget> m_exhibitWindow;
};
