#pragma once
// What the routers' configurations make of the network: the state of every
// interface, the links between the routers, their routing tables and whether
// a ping gets through. A snapshot taken over the devices as they stand.
//
// The rules are those a candidate expects of a small lab: an interface is up
// unless its block says "shutdown"; a serial line's protocol is up only when
// the router at the far end has an up interface in the same subnet with the
// same encapsulation; two routers are linked through interfaces in one
// subnet; routing protocols exchange the networks of the interfaces they run
// on (those their "network" lines cover, and for OSPF those whose block says
// "ip ospf <process> area <area>") with the neighbours that run them too.
// OSPF areas are not told apart.

#include <QString>
#include <QVector>

#include <optional>

#include "platform/console/RouterConfig.h"

namespace console {

struct InterfaceState {
    QString name;
    std::optional<quint32> address;
    quint32 mask = 0;
    bool adminUp = false;
    bool protocolUp = false;
    QString encapsulation;  // "ARPA", "HDLC", "PPP", ...
    QString description;
    int bandwidth = 0;  // Kbit
    int delay = 0;      // microseconds

    bool usable() const { return protocolUp && address.has_value(); }
    bool serial() const { return name.startsWith(QLatin1String("Serial")); }
};

struct Route {
    QChar code;  // C connected, S static, O OSPF, R RIP, D EIGRP
    quint32 network = 0;
    int length = 0;
    int distance = 0;
    quint64 metric = 0;
    std::optional<quint32> nextHop;
    QString exitInterface;
};

class Network {
public:
    explicit Network(const QVector<RouterDevice>& devices);

    const QVector<InterfaceState>& interfaces(int device) const { return m_interfaces[device]; }
    const InterfaceState* interfaceOf(int device, const QString& name) const;
    // The routing table of a device, ordered by network.
    QVector<Route> routes(int device) const;
    // The device with an up interface holding `address`, or -1.
    int ownerOf(quint32 address) const;
    // Whether echo requests from `device` to `target` come back.
    bool ping(int device, quint32 target) const;

private:
    struct Peer {
        int device;
        int index;  // of the interface in that device's list
    };
    QVector<Peer> peersOf(int device, int index) const;
    void addDynamicRoutes(int device, QVector<Route>& table) const;
    std::optional<Route> lookup(int device, quint32 address) const;
    bool deliver(int from, quint32 target, std::optional<quint32>* source) const;

    const QVector<RouterDevice>& m_devices;
    QVector<QVector<InterfaceState>> m_interfaces;
};

}  // namespace console
