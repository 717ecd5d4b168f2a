#pragma once
// The routers of the console: their host names and configuration lines, as a
// configuration file gives them and as the candidate changes them.
//
// A configuration file names its devices ("device R1"); below each, lines in
// running-config form, as a router prints them: "hostname R1", "interface
// Serial0/0" with the lines indented by one blank below it, and global lines
// kept in order. Lines that start with "#" or are "!" alone, blank lines,
// "end" and the headings "show running-config" prints above the
// configuration are ignored.

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace console {

// One entry of a configuration: a global line ("ip route ...") with no lines
// below it, or a block ("interface Serial0/0", "router ospf 1", "line con 0")
// with its lines.
struct ConfigSection {
    QString header;
    QStringList lines;  // without their leading blank

    bool isInterface() const { return header.startsWith(QLatin1String("interface ")); }
    QString interfaceName() const { return isInterface() ? header.mid(10) : QString(); }
    bool isBlock() const;
};

struct RouterDevice {
    QString label;     // as the configuration file names it (R1, SW1)
    QString hostname;  // shown in the prompt
    QVector<ConfigSection> sections;

    ConfigSection* section(const QString& header);
    const ConfigSection* section(const QString& header) const;
    // The configuration as "show running-config" lists it between its heading
    // and "end" (the "!" separators included).
    QStringList configLines() const;
};

// The terminal lines a "line" block configures: "line vty 0 4" is vty 0 to 4,
// "line con 0" the console line alone.
struct LineRange {
    QString kind;  // "con", "aux", "vty"
    int first = 0;
    int last = 0;

    QString header() const;  // "line vty 0 4", "line con 0"
};
// The highest line number a router has.
inline constexpr int kLastLineNumber = 1869;
// Nothing for a header that names no lines, or lines a router does not have.
std::optional<LineRange> lineRangeOf(const QString& header);

// The device the console has when no configuration is loaded.
RouterDevice defaultDevice();

// Reads a configuration file's text. Never fails: lines it cannot place are
// taken as global lines, lines before the first "device" go to a device
// "Router", and a text without devices gives the default device.
QVector<RouterDevice> parseConfiguration(const QString& text);

// The exhibit of a configuration's lab: the same name with the extension
// ".exp" in place of the configuration's own ("labs\ospf1.con" gives
// "labs\ospf1.exp"); empty for a name without an extension or one that is an
// exhibit already.
QString labExhibitName(const QString& configName);

// A UTF-8 text file's content (at most a few megabytes); nothing when it
// cannot be read.
std::optional<QString> readTextFile(const QString& path);

}  // namespace console
