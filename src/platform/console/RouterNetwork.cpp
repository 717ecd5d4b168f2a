/*
 * Derives the live state of a network from the devices' configuration text: each interface's
 * address and link state, every router's routing table, and whether a packet reaches an address
 * and a reply comes back. The constructor parses each interface block once and settles which
 * serial links come up; later queries work only on those stored states. routes() merges connected,
 * static and dynamic routes for one device, with addDynamicRoutes walking neighbours that share a
 * routing process. lookup() picks the longest match from that table, and deliver() and ping()
 * chain lookups router by router. Tables are recomputed on every query.
 */
#include "platform/console/RouterNetwork.h"

#include <QMap>
#include <QQueue>
#include <QSet>

#include <algorithm>

#include "platform/console/CommandGrammar.h"

namespace console {

namespace {

// Reads one interface block into its state. Defaults come from the first prefix in the table that
// the name starts with, so "Serial0/0/0" gets bandwidth 1544 and HDLC. Lines apply in order, so a
// later line overrides an earlier one of the same kind.
InterfaceState stateOf(const ConfigSection& s) {
    InterfaceState st;
    st.name = s.interfaceName();
    struct Defaults {
        const char* prefix;
        int bandwidth;
        int delay;
        const char* encapsulation;
    };
    static const Defaults defaults[] = {
        {"GigabitEthernet", 1000000, 10, "ARPA"}, {"FastEthernet", 100000, 100, "ARPA"},
        {"Ethernet", 10000, 1000, "ARPA"},        {"Serial", 1544, 20000, "HDLC"},
        {"Loopback", 8000000, 5000, "LOOPBACK"},  {"Tunnel", 100, 50000, "TUNNEL"},
        {"Vlan", 100000, 10, "ARPA"},             {"Null", 10000000, 0, "ARPA"}};
    // A kind the console does not know by name counts as Fast Ethernet.
    const Defaults* kind = &defaults[1];
    for (const Defaults& d : defaults) {
        if (st.name.startsWith(QLatin1String(d.prefix))) {
            kind = &d;
            break;
        }
    }
    st.bandwidth = kind->bandwidth;
    st.delay = kind->delay;
    st.encapsulation = QLatin1String(kind->encapsulation);
    // An interface is enabled unless its block says "shutdown": a router
    // lists "shutdown" for a disabled interface and nothing for an enabled one.
    st.adminUp = true;
    for (const QString& line : s.lines) {
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (line == QLatin1String("shutdown")) st.adminUp = false;
        else if (line == QLatin1String("no shutdown")) st.adminUp = true;
        else if (w.size() == 4 && w[0] == QLatin1String("ip") && w[1] == QLatin1String("address")) {
            const auto a = parseIPv4(w[2]), m = parseIPv4(w[3]);
            if (a && m && maskLength(*m) > 0) {
                st.address = a;
                st.mask = *m;
            }
        } else if (w.size() >= 2 && w[0] == QLatin1String("encapsulation")) {
            st.encapsulation = w[1].toUpper();
        }
        else if (w.size() == 2 && w[0] == QLatin1String("bandwidth")) st.bandwidth = std::max(1, w[1].toInt());
        else if (w.size() >= 2 && w[0] == QLatin1String("description")) st.description = line.mid(12);
    }
    return st;
}

bool sameSubnet(const InterfaceState& a, const InterfaceState& b) {
    return a.address && b.address && a.mask == b.mask && ((*a.address ^ *b.address) & a.mask) == 0 &&
           *a.address != *b.address;
}

quint32 classfulMask(quint32 address) {
    if (address < 0x80000000u) return 0xFF000000u;
    if (address < 0xC0000000u) return 0xFFFF0000u;
    return 0xFFFFFF00u;
}

// A routing process of one router: which of its interfaces it runs on.
struct Process {
    QString name; // "ospf 1", "rip", "eigrp 10": the words after "router"
    QString key;  // "ospf", "rip", "eigrp 10": neighbours must run the same
    // Letter the routing table shows for its routes, and the administrative distance that better()
    // compares first.
    QChar code;
    int distance = 0;
    QSet<int> running;  // interface indexes covered by a "network" line
    // Interfaces that form no neighbour links; their networks are still advertised by
    // addDynamicRoutes.
    QSet<int> passive;
};

// Lists the OSPF, RIP and EIGRP processes of a device; other protocols and an EIGRP header without
// a number are skipped. Indexes into `ifs` assume it lists the device's interface blocks in
// section order, as the Network constructor builds it.
QVector<Process> processesOf(const RouterDevice& device, const QVector<InterfaceState>& ifs) {
    QVector<Process> out;
    for (const ConfigSection& s : device.sections) {
        const QStringList h = s.header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (h.size() < 2 || h[0] != QLatin1String("router")) continue;
        Process p;
        if (h[1] == QLatin1String("ospf")) p = {{}, QStringLiteral("ospf"), QLatin1Char('O'), 110, {}, {}};
        else if (h[1] == QLatin1String("rip")) p = {{}, QStringLiteral("rip"), QLatin1Char('R'), 120, {}, {}};
        else if (h[1] == QLatin1String("eigrp") && h.size() > 2)
            p = {{}, QStringLiteral("eigrp ") + h[2], QLatin1Char('D'), 90, {}, {}};
        else continue;
        p.name = h.mid(1).join(QLatin1Char(' '));
        bool passiveDefault = false;
        QSet<QString> passiveNames, activeNames;
        for (const QString& line : s.lines) {
            const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.size() >= 2 && w[0] == QLatin1String("network")) {
                const auto net = parseIPv4(w[1]);
                if (!net) continue;
                std::optional<quint32> wildcard = w.size() >= 3 ? parseIPv4(w[2]) : std::nullopt;
                for (int i = 0; i < ifs.size(); ++i) {
                    if (!ifs[i].address) continue;
                    const quint32 care = wildcard ? ~*wildcard : classfulMask(*net);
                    if (((*ifs[i].address ^ *net) & care) == 0) p.running.insert(i);
                }
            } else if (w.size() == 2 && w[0] == QLatin1String("passive-interface")) {
                if (w[1] == QLatin1String("default")) passiveDefault = true;
                else passiveNames.insert(w[1]);
            } else if (w.size() == 3 && w[0] == QLatin1String("no") && w[1] == QLatin1String("passive-interface")) {
                activeNames.insert(w[2]);
            }
        }
        // An interface named in a plain passive-interface line stays passive even if a "no
        // passive-interface" line also names it; the "no" form only exempts it from "default".
        for (int i = 0; i < ifs.size(); ++i)
            if (passiveNames.contains(ifs[i].name) || (passiveDefault && !activeNames.contains(ifs[i].name)))
                p.passive.insert(i);
        out.push_back(p);
    }
    // An interface whose block says "ip ospf 1 area 0" runs that OSPF process
    // whatever the process's "network" lines cover.
    int index = -1;
    for (const ConfigSection& s : device.sections) {
        if (!s.isInterface()) continue;
        // Counts interface blocks only, so the index matches the position in the interface list.
        ++index;
        for (const QString& line : s.lines) {
            const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.size() != 5 || w[0] != QLatin1String("ip") || w[1] != QLatin1String("ospf") ||
                w[3] != QLatin1String("area"))
                continue;
            const QString name = QStringLiteral("ospf ") + w[2];
            auto p = std::find_if(out.begin(), out.end(), [&](const Process& q) { return q.name == name; });
            // With no "router ospf N" block, the process is created here with no passive
            // interfaces. The iterator is taken again because push_back can invalidate it.
            if (p == out.end()) {
                out.push_back({name, QStringLiteral("ospf"), QLatin1Char('O'), 110, {}, {}});
                p = out.end() - 1;
            }
            p->running.insert(index);
        }
    }
    return out;
}

// Lower administrative distance wins, then lower metric. An equal route is not better, so offer
// keeps the one offered first.
bool better(const Route& a, const Route& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.metric < b.metric;
}

}  // namespace

// Interface states are kept per device in the order of their blocks; processesOf and the route
// code index them this way.
Network::Network(const QVector<RouterDevice>& devices) : m_devices(devices) {
    for (const RouterDevice& d : devices) {
        QVector<InterfaceState> list;
        for (const ConfigSection& s : d.sections)
            if (s.isInterface()) list.push_back(stateOf(s));
        m_interfaces.push_back(list);
    }
    // A serial line's protocol needs an up interface at the far end that
    // speaks the same encapsulation; other kinds are up when enabled.
    for (int d = 0; d < m_interfaces.size(); ++d) {
        for (InterfaceState& st : m_interfaces[d]) {
            st.protocolUp = st.adminUp;
            if (!st.serial() || !st.adminUp) continue;
            bool peered = false;
            // A peer must be on another device. The far end's admin state counts, not its protocol
            // state, so two enabled serial ends with a matching subnet and encapsulation bring
            // each other up.
            for (int e = 0; e < m_interfaces.size() && !peered; ++e) {
                if (e == d) continue;
                for (const InterfaceState& other : m_interfaces[e])
                    if (other.serial() && other.adminUp && sameSubnet(st, other) &&
                        other.encapsulation == st.encapsulation)
                        peered = true;
            }
            st.protocolUp = peered;
        }
    }
}

// Exact, case-sensitive name match; the pointer points into this object's stored states.
const InterfaceState* Network::interfaceOf(int device, const QString& name) const {
    for (const InterfaceState& st : m_interfaces[device])
        if (st.name == name) return &st;
    return nullptr;
}

// Neighbours on the link of interface `index`: usable interfaces of other devices in the same
// subnet. The result is empty when the interface itself is not usable.
QVector<Network::Peer> Network::peersOf(int device, int index) const {
    QVector<Peer> out;
    const InterfaceState& st = m_interfaces[device][index];
    if (!st.usable()) return out;
    for (int e = 0; e < m_interfaces.size(); ++e) {
        if (e == device) continue;
        for (int j = 0; j < m_interfaces[e].size(); ++j)
            if (m_interfaces[e][j].usable() && sameSubnet(st, m_interfaces[e][j])) out.push_back({e, j});
    }
    return out;
}

// The lowest-indexed device holding the address on a usable interface; with a duplicate address,
// later devices are never found.
int Network::ownerOf(quint32 address) const {
    for (int d = 0; d < m_interfaces.size(); ++d)
        for (const InterfaceState& st : m_interfaces[d])
            if (st.usable() && *st.address == address) return d;
    return -1;
}

QVector<Route> Network::routes(int device) const {
    // One route per network and prefix length; QMap orders the result by network, then length.
    QMap<QPair<quint32, int>, Route> table;
    auto offer = [&](const Route& r) {
        const auto key = qMakePair(r.network, r.length);
        if (!table.contains(key) || better(r, table[key])) table[key] = r;
    };
    for (const InterfaceState& st : m_interfaces[device]) {
        if (!st.usable()) continue;
        Route r;
        r.code = QLatin1Char('C');
        r.network = *st.address & st.mask;
        r.length = maskLength(st.mask);
        r.exitInterface = st.name;
        offer(r);
    }
    // Snapshot of the connected routes only: a static next hop must lie in a directly connected
    // network, not in one reached through another static or dynamic route.
    QVector<Route> connected = table.values().toVector();
    for (const ConfigSection& s : m_devices[device].sections) {
        const QStringList w = s.header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (s.isBlock() || w.size() < 5 || w[0] != QLatin1String("ip") || w[1] != QLatin1String("route")) continue;
        const auto net = parseIPv4(w[2]), mask = parseIPv4(w[3]);
        if (!net || !mask || maskLength(*mask) < 0) continue;
        Route r;
        r.code = QLatin1Char('S');
        r.network = *net & *mask;
        r.length = maskLength(*mask);
        r.distance = w.size() > 5 ? w[5].toInt() : 1;
        if (const auto hop = parseIPv4(w[4])) {
            const auto via = std::find_if(connected.begin(), connected.end(), [&](const Route& c) {
                return ((*hop ^ c.network) & maskOfLength(c.length)) == 0;
            });
            if (via == connected.end()) continue;  // next hop not reachable: route not installed
            r.nextHop = hop;
            r.exitInterface = via->exitInterface;
        } else {
            // Otherwise the fifth word names an exit interface, which must have its protocol up.
            const InterfaceState* out = interfaceOf(device, w[4]);
            if (!out || !out->protocolUp) continue;
            r.exitInterface = out->name;
        }
        offer(r);
    }
    QVector<Route> dynamic;
    // Dynamic routes are offered last, so they replace a connected or static route of the same
    // prefix only when better() prefers them.
    addDynamicRoutes(device, dynamic);
    for (const Route& r : dynamic) offer(r);
    return table.values().toVector();
}

// Each routing process of the device learns, through neighbours that run the
// same process on a shared link, the networks those routers run it on.
void Network::addDynamicRoutes(int device, QVector<Route>& table) const {
    // Processes of every device are rebuilt on each call.
    QVector<QVector<Process>> processes;
    for (int d = 0; d < m_devices.size(); ++d) processes.push_back(processesOf(m_devices[d], m_interfaces[d]));
    auto processOf = [&](int d, const QString& key) -> const Process* {
        for (const Process& p : processes[d])
            if (p.key == key) return &p;
        return nullptr;
    };
    struct Hop {
        int device;
        quint32 nextHop;
        QString exitInterface;
        int hops;
        quint64 cost;
        int minBandwidth;
        quint64 delay;
    };
    // Breadth-first search from the device over links where both ends run a process with the same
    // key on non-passive, usable interfaces. A device is taken on its first dequeue, so by the
    // fewest links rather than the lowest metric; later paths to it are dropped.
    for (const Process& own : processes[device]) {
        QSet<int> visited{device};
        QQueue<Hop> queue;
        auto expand = [&](int from, const Hop* via) {
            const Process* p = processOf(from, own.key);
            for (int i : p->running) {
                const InterfaceState& out = m_interfaces[from][i];
                if (p->passive.contains(i) || !out.usable()) continue;
                for (const Peer& peer : peersOf(from, i)) {
                    const Process* q = processOf(peer.device, own.key);
                    if (!q || !q->running.contains(peer.index) || q->passive.contains(peer.index)) continue;
                    Hop h;
                    h.device = peer.device;
                    // The next hop and exit interface are fixed by the first link and carried
                    // unchanged; the next hop is the neighbour's address on that link.
                    h.nextHop = via ? via->nextHop : *m_interfaces[peer.device][peer.index].address;
                    h.exitInterface = via ? via->exitInterface : out.name;
                    h.hops = (via ? via->hops : 0) + 1;
                    // The OSPF cost of a link is 100000 divided by its bandwidth, at least 1: Fast
                    // Ethernet costs 1 and a 1544 serial link 64.
                    h.cost = (via ? via->cost : 0) + std::max(1, 100000 / out.bandwidth);
                    h.minBandwidth = std::min(via ? via->minBandwidth : out.bandwidth, out.bandwidth);
                    h.delay = (via ? via->delay : 0) + out.delay;
                    queue.enqueue(h);
                }
            }
        };
        expand(device, nullptr);
        while (!queue.isEmpty()) {
            const Hop h = queue.dequeue();
            if (visited.contains(h.device)) continue;
            visited.insert(h.device);
            // Every interface the reached router runs the process on is advertised, passive ones
            // included.
            for (int j : processOf(h.device, own.key)->running) {
                const InterfaceState& st = m_interfaces[h.device][j];
                if (!st.usable()) continue;
                Route r;
                r.code = own.code;
                r.network = *st.address & st.mask;
                r.length = maskLength(st.mask);
                r.distance = own.distance;
                r.nextHop = h.nextHop;
                r.exitInterface = h.exitInterface;
                // RIP counts links; OSPF adds the cost of the destination interface itself to the
                // path cost.
                if (own.code == QLatin1Char('R')) r.metric = h.hops;
                else if (own.code == QLatin1Char('O')) r.metric = h.cost + std::max(1, 100000 / st.bandwidth);
                else
                    r.metric = 256 * (10000000ull / std::max(1, std::min(h.minBandwidth, st.bandwidth)) +
                                      (h.delay + st.delay) / 10);
                table.push_back(r);
            }
            expand(h.device, &h);
        }
    }
}

// Longest prefix match over a freshly computed table; a /0 route matches any address.
std::optional<Route> Network::lookup(int device, quint32 address) const {
    std::optional<Route> best;
    for (const Route& r : routes(device))
        if (((address ^ r.network) & maskOfLength(r.length)) == 0 && (!best || r.length > best->length)) best = r;
    return best;
}

// Follows the routing tables hop by hop from `from` towards `target`.
// `source` receives the address the first router sends from.
bool Network::deliver(int from, quint32 target, std::optional<quint32>* source) const {
    int current = from;
    // Sixteen hops at most, so a routing loop ends in failure.
    for (int hop = 0; hop < 16; ++hop) {
        for (const InterfaceState& st : m_interfaces[current])
            if (st.usable() && *st.address == target) return true;
        const std::optional<Route> r = lookup(current, target);
        if (!r) return false;
        const auto& list = m_interfaces[current];
        const auto exit = std::find_if(list.begin(), list.end(),
                                       [&](const InterfaceState& st) { return st.name == r->exitInterface; });
        if (exit == list.end()) return false;
        // Records the first exit interface's address, which ping uses as the reply's destination.
        if (hop == 0 && source) *source = exit->address;
        const QVector<Peer> peers = peersOf(current, int(exit - list.begin()));
        auto addressOf = [&](const Peer& p) { return *m_interfaces[p.device][p.index].address; };
        // A connected route has no next hop, so the packet must reach the peer that holds the
        // target itself.
        const quint32 wanted = r->nextHop ? *r->nextHop : target;
        const auto next =
            std::find_if(peers.begin(), peers.end(), [&](const Peer& p) { return addressOf(p) == wanted; });
        if (next != peers.end()) {
            current = next->device;
        } else if (!r->nextHop && r->code == QLatin1Char('S') && !peers.isEmpty()) {
            current = peers.front().device;  // static route out of an interface: the router at the far end
        } else {
            return false;
        }
    }
    return false;
}

// Succeeds only if the request reaches the target and a reply from the target's owner gets back to
// the address the request left from. Pinging one's own address returns true before any source is
// set, hence the owner == device case.
bool Network::ping(int device, quint32 target) const {
    std::optional<quint32> source;
    if (!deliver(device, target, &source)) return false;
    const int owner = ownerOf(target);
    if (owner < 0) return false;
    return owner == device || (source && deliver(owner, *source, nullptr));
}

}  // namespace console
