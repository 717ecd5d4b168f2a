/*
 * Turns configuration text into RouterDevice values and back. parseConfiguration reads the text
 * line by line: it skips noise, starts a device at each unindented "device X", puts indented lines
 * under the last section opened and makes any other line a new section. configLines writes a
 * device back in running-config form with "!" separators. lineRangeOf, labExhibitName and
 * readTextFile are separate helpers for "line" headers, exhibit file names and reading a file's
 * text.
 */
#include "platform/console/RouterConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "platform/console/CommandGrammar.h"

namespace console {

bool ConfigSection::isBlock() const {
    // A router, line or interface header counts as a block even with no lines, so "router ospf 1"
    // alone still gets its "!" separators.
    return !lines.isEmpty() || isInterface() || header.startsWith(QLatin1String("router ")) ||
           header.startsWith(QLatin1String("line "));
}

ConfigSection* RouterDevice::section(const QString& header) {
    for (ConfigSection& s : sections)
        if (s.header == header) return &s;
    return nullptr;
}

const ConfigSection* RouterDevice::section(const QString& header) const {
    // The const overload reuses the search; nothing is changed through the pointer.
    return const_cast<RouterDevice*>(this)->section(header);
}

QStringList RouterDevice::configLines() const {
    const QString bang = QStringLiteral("!");
    QStringList out{bang, QStringLiteral("hostname ") + hostname, bang};
    for (const ConfigSection& s : sections) {
        if (!s.isBlock()) {
            out << s.header;
            continue;
        }
        // Global lines run together, and each block gets one "!" before and after: a route then an
        // interface with one line gives "!", "hostname R", "!", the route, "!", the interface, its
        // line, "!".
        if (out.back() != bang) out << bang;
        out << s.header;
        for (const QString& line : s.lines) out << QLatin1Char(' ') + line;
        out << bang;
    }
    if (out.back() != bang) out << bang;
    return out;
}

QString LineRange::header() const {
    QString h = QStringLiteral("line %1 %2").arg(kind).arg(first);
    // "line vty 0 4" keeps both numbers; a range of one line gives "line con 0".
    if (last != first) h += QLatin1Char(' ') + QString::number(last);
    return h;
}

std::optional<LineRange> lineRangeOf(const QString& header) {
    const QStringList w = header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.size() < 3 || w.size() > 4 || w[0] != QLatin1String("line")) return std::nullopt;
    LineRange r;
    // "console" is taken as "con", so the header written back reads "line con 0".
    r.kind = w[1] == QLatin1String("console") ? QStringLiteral("con") : w[1];
    if (r.kind != QLatin1String("con") && r.kind != QLatin1String("aux") && r.kind != QLatin1String("vty"))
        return std::nullopt;
    // lastOk starts true, so a three-word header needs no second number.
    bool firstOk = false, lastOk = true;
    r.first = w[2].toInt(&firstOk);
    r.last = w.size() == 4 ? w[3].toInt(&lastOk) : r.first;
    // Reversed, negative and too high ranges give nothing: "line vty 5 4" is rejected.
    if (!firstOk || !lastOk || r.first < 0 || r.last < r.first || r.last > kLastLineNumber) return std::nullopt;
    return r;
}

RouterDevice defaultDevice() {
    RouterDevice d;
    d.label = d.hostname = QStringLiteral("Router");
    return d;
}

namespace {
// Control characters of a damaged file are dropped; tabs count as blanks.
QString cleanLine(const QString& line) {
    QString out;
    out.reserve(line.size());
    for (QChar c : line) {
        // Tabs become blanks, so the later split on ' ' separates words that tabs divided.
        if (c == QLatin1Char('\t')) out += QLatin1Char(' ');
        else if (c.isPrint() || c.isSpace()) out += c;
    }
    return out;
}

QString normalisedHeader(const QString& line) {
    if (line.startsWith(QLatin1String("interface "), Qt::CaseInsensitive)) {
        // 10 is the length of "interface "; "interface fa0/0" is stored as "interface
        // FastEthernet0/0", so section() finds it by its full name, while a name
        // canonicalInterface rejects is kept as typed.
        const QString name = canonicalInterface(line.mid(10));
        if (!name.isEmpty()) return QStringLiteral("interface ") + name;
    }
    return line;
}
}  // namespace

QVector<RouterDevice> parseConfiguration(const QString& text) {
    // What "show running-config" and "show startup-config" print above the configuration.
    static const QRegularExpression heading(QStringLiteral(
        "^(Building configuration\\.\\.\\.|Current configuration ?: ?\\d+ bytes|Using \\d+ out of \\d+ bytes)$"));
    QVector<RouterDevice> devices;
    ConfigSection* block = nullptr;  // the section indented lines belong to
    auto current = [&]() -> RouterDevice& {
        // Lines before the first "device" line create the default "Router" device.
        if (devices.isEmpty()) devices.push_back(defaultDevice());
        return devices.back();
    };
    for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString line = cleanLine(raw);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed == QLatin1String("!") ||
            trimmed == QLatin1String("end") || heading.match(trimmed).hasMatch())
            continue;
        const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only an unindented line of exactly two words starts a device; block is reset so its
        // indented lines do not join the previous device's last section.
        if (words.size() == 2 && words[0].compare(QLatin1String("device"), Qt::CaseInsensitive) == 0 &&
            !line.front().isSpace()) {
            RouterDevice d;
            d.label = d.hostname = words[1];
            devices.push_back(d);
            block = nullptr;
            continue;
        }
        RouterDevice& device = current();
        // An indented line with no open block falls through and becomes a global line.
        if (line.front().isSpace() && block) {
            block->lines << trimmed;
        } else if (words.size() == 2 && words[0] == QLatin1String("hostname")) {
            device.hostname = words[1];
            // hostname closes the block, so indented lines after it are not put under the section
            // before it.
            block = nullptr;
        } else {
            device.sections.push_back({normalisedHeader(trimmed), {}});
            // block always points at the section just pushed, and a new device resets it, so no
            // push ever leaves it pointing into old storage.
            block = &device.sections.back();
        }
    }
    // Text with nothing but ignored lines still gives one device.
    if (devices.isEmpty()) devices.push_back(defaultDevice());
    return devices;
}

QString labExhibitName(const QString& configName) {
    const qsizetype dot = configName.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator =
        std::max(configName.lastIndexOf(QLatin1Char('/')), configName.lastIndexOf(QLatin1Char('\\')));
    // In "labs\ospf1.con" the dot is at 10 and the separator at 4, giving "labs\ospf1.exp"; no dot
    // after the last separator, or a name starting with one, gives empty.
    if (dot <= separator + 1) return {};
    if (configName.mid(dot + 1).compare(QLatin1String("exp"), Qt::CaseInsensitive) == 0) return {};
    return configName.left(dot) + QStringLiteral(".exp");
}

std::optional<QString> readTextFile(const QString& path) {
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    QFile f(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    // A file longer than kMaxBytes is cut at the limit rather than refused.
    const QByteArray bytes = f.read(kMaxBytes);
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return QString::fromUtf8(bytes);
}

}  // namespace console
