// What the router prints for its show commands and for ping.

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

#include "platform/Clock.h"
#include "platform/console/CommandGrammar.h"
#include "platform/console/RouterModel.h"
#include "platform/console/RouterNetwork.h"

namespace console {

namespace {

// Administrative shutdown takes precedence over the protocol: an interface that is admin-up but
// protocol-down shows as "down", and a shut one shows as "administratively down" whatever its
// protocol is.
QString statusText(const InterfaceState& st) {
    return st.adminUp ? (st.protocolUp ? QStringLiteral("up") : QStringLiteral("down"))
                      : QStringLiteral("administratively down");
}

// "FastEthernet" of "FastEthernet0/1".
QString kindOf(const QString& interfaceName) {
    // Keeps everything before the first digit. A name with no digit makes indexOf return -1, and
    // left(-1) gives back the whole name.
    return interfaceName.left(interfaceName.indexOf(QRegularExpression(QStringLiteral("\\d"))));
}

QString withLength(quint32 address, quint32 mask) {
    // The mask is shown as a prefix length after the address, so a 24-bit mask gives an address
    // followed by "/24".
    return ipv4Text(address) + QLatin1Char('/') + QString::number(maskLength(mask));
}

}  // namespace

QStringList RouterModel::showRunning(const RouterDevice& d, bool startup) const {
    // The byte count charges each line its length plus one for its newline. For example, "hostname
    // R1" (11) and "end" (3) count as 12 + 4 = 16 bytes.
    const QStringList body = d.configLines() << QStringLiteral("end");
    qsizetype bytes = 0;
    for (const QString& line : body) bytes += line.size() + 1;
    QStringList out;
    if (startup) {
        // The startup form prints only a usage line against a fixed capacity. The running form
        // prints a header, a blank line and the size.
        out << QStringLiteral("Using %1 out of 262136 bytes").arg(bytes);
    } else {
        out << QStringLiteral("Building configuration...") << QString()
            << QStringLiteral("Current configuration : %1 bytes").arg(bytes);
    }
    return out << body << QString();
}

QStringList RouterModel::showInterfacesBrief() const {
    // The Network is built afresh on each call, so the table reflects the configurations as they
    // stand now.
    const Network net(m_devices);
    // Negative field widths left-align and pad, giving columns of 27, 16, 4, 7 and 22 characters;
    // the last column is not padded.
    QStringList out{QStringLiteral("%1%2%3%4%5%6")
                        .arg(QStringLiteral("Interface"), -27)
                        .arg(QStringLiteral("IP-Address"), -16)
                        .arg(QStringLiteral("OK?"), -4)
                        .arg(QStringLiteral("Method"), -7)
                        .arg(QStringLiteral("Status"), -22)
                        .arg(QStringLiteral("Protocol"))};
    // Rows follow the order of the device's interface list. The OK? column is always YES, and
    // Method depends only on whether an address is set.
    for (const InterfaceState& st : net.interfaces(m_current)) {
        out << QStringLiteral("%1%2%3%4%5%6")
                   .arg(st.name, -27)
                   .arg(st.address ? ipv4Text(*st.address) : QStringLiteral("unassigned"), -16)
                   .arg(QStringLiteral("YES"), -4)
                   .arg(st.address ? QStringLiteral("manual") : QStringLiteral("unset"), -7)
                   .arg(statusText(st), -22)
                   .arg(st.protocolUp ? QStringLiteral("up") : QStringLiteral("down"));
    }
    return out;
}

QStringList RouterModel::showInterfaces(const QString& only) const {
    const Network net(m_devices);
    QStringList out;
    // The index counts every interface, including those filtered out below, so an interface's MAC
    // is the same whether or not a single interface is asked for.
    int index = 0;
    for (const InterfaceState& st : net.interfaces(m_current)) {
        ++index;
        if (!only.isEmpty() && st.name != only) continue;
        out << QStringLiteral("%1 is %2, line protocol is %3")
                   .arg(st.name, statusText(st), st.protocolUp ? QStringLiteral("up") : QStringLiteral("down"));
        const QString kind = kindOf(st.name);
        if (st.encapsulation == QLatin1String("ARPA")) {
            // Only ARPA interfaces get a MAC, built from the device number plus one and the
            // interface's position. For example, the third interface of device 0 gives
            // 0011.2201.0003.
            const QString mac = QStringLiteral("0011.22%1.%2")
                                    .arg(m_current + 1, 2, 10, QLatin1Char('0'))
                                    .arg(index, 4, 10, QLatin1Char('0'));
            out << QStringLiteral("  Hardware is %1, address is %2 (bia %2)").arg(kind, mac);
        } else {
            out << QStringLiteral("  Hardware is %1").arg(kind);
        }
        if (!st.description.isEmpty()) out << QStringLiteral("  Description: ") + st.description;
        // The address line appears only when an address is set.
        if (st.address) out << QStringLiteral("  Internet address is ") + withLength(*st.address, st.mask);
        out << QStringLiteral("  MTU 1500 bytes, BW %1 Kbit, DLY %2 usec").arg(st.bandwidth).arg(st.delay)
            << QStringLiteral("  Encapsulation %1, loopback not set").arg(st.encapsulation);
    }
    return out;
}

QStringList RouterModel::showRoutes() const {
    const Network net(m_devices);
    const QVector<Route> routes = net.routes(m_current);
    QStringList out{QStringLiteral("Codes: C - connected, S - static, R - RIP, O - OSPF, D - EIGRP"),
                    QStringLiteral("       * - candidate default"), QString()};
    // The first zero-length route is taken as the default. The gateway line names it only when
    // that route has a next hop; a default with only an exit interface reads as "not set".
    const auto fallback = std::find_if(routes.begin(), routes.end(), [](const Route& r) { return r.length == 0; });
    if (fallback != routes.end() && fallback->nextHop)
        out << QStringLiteral("Gateway of last resort is %1 to network 0.0.0.0").arg(ipv4Text(*fallback->nextHop));
    else
        out << QStringLiteral("Gateway of last resort is not set");
    out << QString();
    for (const Route& r : routes) {
        // A zero-length route gets a star after its code, as in "S*".
        const QString code = r.length == 0 ? r.code + QStringLiteral("*") : QString(r.code);
        const QString prefix = withLength(r.network, maskOfLength(r.length));
        if (!r.nextHop) {
            // Routes without a next hop are connected ones. The padded code takes %1, and the
            // prefix and exit interface then fill %2 and %3.
            out << QStringLiteral("%1%2 is directly connected, %3").arg(code, -5).arg(prefix, r.exitInterface);
        } else {
            QString line = QStringLiteral("%1%2 [%3/%4] via %5")
                               .arg(code, -5)
                               .arg(prefix)
                               .arg(r.distance)
                               .arg(r.metric)
                               .arg(ipv4Text(*r.nextHop));
            // Static routes end at the next hop. Learned routes add a fixed age and their exit
            // interface.
            if (r.code != QLatin1Char('S')) line += QStringLiteral(", 00:00:12, ") + r.exitInterface;
            out << line;
        }
    }
    return out;
}

QStringList RouterModel::showProtocols() const {
    QStringList out;
    for (const ConfigSection& s : device().sections) {
        if (!s.header.startsWith(QLatin1String("router "))) continue;
        // The protocol name is the header after "router ", so "router ospf 1" prints as "ospf 1".
        out << QStringLiteral("Routing Protocol is \"%1\"").arg(s.header.mid(7))
            << QStringLiteral("  Routing for Networks:");
        QStringList passive;
        for (const QString& line : s.lines) {
            if (line.startsWith(QLatin1String("network "))) out << QStringLiteral("    ") + line.mid(8);
            else if (line.startsWith(QLatin1String("passive-interface "))) passive << line.mid(18);
        }
        // Interfaces put in an OSPF process by their own "ip ospf <process> area <area>".
        QMap<QString, QStringList> explicitly;
        // The characters after "router ospf " give the process; the value is only used for OSPF
        // headers.
        const QString process = s.header.mid(12);
        for (const ConfigSection& i : device().sections) {
            // The test is on the routing section's header, so a section that is not OSPF collects
            // no interfaces at all.
            if (!s.header.startsWith(QLatin1String("router ospf ")) || !i.isInterface()) continue;
            for (const QString& line : i.lines) {
                const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Only lines of exactly five words match. Each matching interface is grouped under
                // its area text, and the QMap lists areas in ascending text order.
                if (w.size() == 5 && w[0] == QLatin1String("ip") && w[1] == QLatin1String("ospf") &&
                    w[2] == process && w[3] == QLatin1String("area"))
                    explicitly[w[4]] << i.interfaceName();
            }
        }
        for (auto it = explicitly.cbegin(); it != explicitly.cend(); ++it) {
            out << QStringLiteral("  Routing on Interfaces Configured Explicitly (Area %1):").arg(it.key());
            for (const QString& name : it.value()) out << QStringLiteral("    ") + name;
        }
        if (!passive.isEmpty()) {
            out << QStringLiteral("  Passive Interface(s):");
            for (const QString& p : passive) out << QStringLiteral("    ") + p;
        }
        // Default administrative distance: 110 for OSPF, 120 for RIP, otherwise 90.
        const int distance = s.header.contains(QLatin1String("ospf")) ? 110
                             : s.header.contains(QLatin1String("rip")) ? 120
                                                                       : 90;
        out << QStringLiteral("  Distance: (default is %1)").arg(distance) << QString();
    }
    return out;
}

QStringList RouterModel::showAccessLists() const {
    QMap<int, QStringList> lists;
    for (const ConfigSection& s : device().sections) {
        const QStringList w = s.header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The list number keys the map, so lists print in numeric order. Each entry is the
        // header's words after the number, and remark lines are dropped.
        if (w.size() >= 3 && w[0] == QLatin1String("access-list") && w[2] != QLatin1String("remark"))
            lists[w[1].toInt()] << w.mid(2).join(QLatin1Char(' '));
    }
    QStringList out;
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        // Numbers 1–99 and 1300–1999 are standard lists; every other number is extended.
        const bool standard = (it.key() >= 1 && it.key() <= 99) || (it.key() >= 1300 && it.key() <= 1999);
        out << QStringLiteral("%1 IP access list %2")
                   .arg(standard ? QStringLiteral("Standard") : QStringLiteral("Extended"))
                   .arg(it.key());
        int sequence = 0;
        // Entries are numbered 10, 20, 30 and so on, in the order their sections appear.
        for (const QString& entry : it.value()) out << QStringLiteral("    %1 %2").arg(sequence += 10).arg(entry);
    }
    return out;
}

QStringList RouterModel::showVersion() const {
    QMap<QString, int> kinds;
    for (const ConfigSection& s : device().sections) {
        if (!s.isInterface()) continue;
        // Counts interface sections per kind, so "FastEthernet0/0" and "FastEthernet0/1" add two
        // to "FastEthernet".
        ++kinds[kindOf(s.interfaceName())];
    }
    // Integer division truncates, so 119 seconds shows as 1 minute. A clock earlier than the start
    // time is clamped to 0.
    const qint64 minutes = std::max<qint64>(0, m_started.secsTo(clockNow()) / 60);
    QStringList out{
        QStringLiteral("Router console software, Version 2.2"), QString(),
        QStringLiteral("%1 uptime is %2 minute%3").arg(device().hostname).arg(minutes).arg(minutes == 1 ? "" : "s"),
        QStringLiteral("System image file is \"flash:router-console.bin\""), QString()};
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        out << QStringLiteral("%1 %2 interface%3").arg(it.value()).arg(it.key()).arg(it.value() == 1 ? "" : "s");
    out << QString() << QStringLiteral("Configuration register is 0x2102");
    return out;
}

QStringList RouterModel::ping(const QString& host) const {
    const Network net(m_devices);
    std::optional<quint32> target = parseIPv4(host);
    // A device's name stands for its first address.
    if (const int named = deviceNamed(host); !target && named >= 0) {
        for (const InterfaceState& st : net.interfaces(named))
            if (st.usable()) {
                target = st.address;
                break;
            }
    }
    // Neither an address nor a device with a usable interface was found.
    if (!target) return {QStringLiteral("% Unrecognized host or address, or protocol not running."), QString()};
    const bool answered = net.ping(m_current, *target);
    // The reply is all or nothing: five "!" and 100 percent, or five "." and 0 percent.
    return {QStringLiteral("Type escape sequence to abort."),
            QStringLiteral("Sending 5, 100-byte ICMP Echos to %1, timeout is 2 seconds:").arg(ipv4Text(*target)),
            answered ? QStringLiteral("!!!!!") : QStringLiteral("....."),
            answered ? QStringLiteral("Success rate is 100 percent (5/5), round-trip min/avg/max = 1/2/4 ms")
                     : QStringLiteral("Success rate is 0 percent (0/5)")};
}

}  // namespace console
