#pragma once
// The router console's command language, without any window: the devices,
// the mode the console is in, the prompt, and the execution of one command
// line into its output lines.
//
// Modes and prompts (host name R1):
//   user "R1>"  --enable-->  privileged "R1#"  --configure terminal-->
//   configuration "R1(config)#"  --interface/router/line-->
//   "R1(config-if)#", "R1(config-router)#", "R1(config-line)#".
// "exit" goes one level back, "end" from any configuration mode to
// privileged, "disable" from privileged to user; "exit" in user or privileged
// mode ends the session (or a telnet session to another device).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "platform/console/RouterConfig.h"

namespace console {

enum class Mode { User, Privileged, Config, Interface, Router, Line };

struct Reply {
    QStringList lines;        // what the device prints, one entry a line
    QString refill;           // text put back on the next input line (after "?")
    bool loggedOut = false;   // the session ended: the console waits for Enter again
};

class RouterModel {
public:
    RouterModel();

    // Takes the devices of a configuration (at least one) and starts afresh
    // on the first of them.
    void load(QVector<RouterDevice> devices);
    // Back to the configuration last loaded: entered lines are dropped, the
    // console is on the first device in user mode, the history is empty.
    void restart();

    QString prompt() const;
    Mode mode() const { return m_mode; }
    // Runs one line as typed after the prompt.
    Reply execute(const QString& line);
    // The line with its last keyword completed, when only one fits (Tab).
    QString complete(const QString& line) const;
    // Leaves any configuration mode for privileged mode (Ctrl+Z).
    void endConfiguration();

    const QVector<RouterDevice>& devices() const { return m_devices; }
    const RouterDevice& device() const { return m_devices[m_current]; }
    const QStringList& history() const { return m_history; }

private:
    struct Session {  // a device the console came from by telnet
        int device;
        Mode mode;
    };

    Reply run(const QString& line, int column);
    Reply runExec(const QString& line, int column, bool privileged);
    Reply runConfig(const QString& line, int column);
    Reply configCommand(int id, const QStringList& values, const QString& line, int column);
    // A "no" line, whole, typed at `column`.
    Reply negate(const QString& line, int column);
    Reply doCommand(const QString& line, int column);
    Reply telnet(const QString& host);
    Reply logout();
    Reply help(const QString& line);
    // What a router prints for a line it cannot take; `column` is where in
    // the line typed the caret goes.
    Reply error(int status, int column) const;

    // The device whose host name or label is `name` (any letter case), or -1.
    int deviceNamed(const QString& name) const;
    void enterSection(Mode mode, const QString& header);
    // Lines of the global configuration or of the block being configured.
    void store(const QString& line);
    void removeStarting(const QString& text);
    void removeKeyed(const QString& key);
    void removeWhere(const std::function<bool(const QString&)>& drop);
    void editBlock(const std::function<void(QStringList&)>& edit);
    void editTerminalLines(const LineRange& range, const std::function<void(QStringList&)>& edit);
    ConfigSection* currentSection();
    QString lineKey(const QString& line, Mode scope) const;
    Reply setAdminState(bool up);

    QStringList showRunning(const RouterDevice& d, bool startup) const;
    QStringList showInterfacesBrief() const;
    QStringList showInterfaces(const QString& only) const;
    QStringList showRoutes() const;
    QStringList showProtocols() const;
    QStringList showAccessLists() const;
    QStringList showVersion() const;
    QStringList ping(const QString& host) const;

    QVector<RouterDevice> m_loaded;   // as the file gave them
    QVector<RouterDevice> m_devices;  // as they stand now
    QVector<RouterDevice> m_startup;  // saved with "copy running-config startup-config"
    int m_current = 0;
    Mode m_mode = Mode::User;
    QString m_section;  // header of the block a sub-mode works on
    QVector<Session> m_telnet;
    QStringList m_history;
    QDateTime m_started;
    int m_promptWidth = 0;  // of the prompt the line being run was typed after
    QString m_typed;        // the line being run, as typed
};

}  // namespace console
