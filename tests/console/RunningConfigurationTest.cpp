// The router console on configurations written as routers list them: no
// "no shutdown" lines, "!" between blocks, the headings of "show
// running-config", and the global lines a router always has.

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/console/CommandGrammar.h"
#include "platform/console/RouterConfig.h"
#include "platform/console/RouterModel.h"

using namespace console;

namespace {

// The OSPF lab of the sample bank (assets/labs/sim_ospf.con) as the two
// routers list their running configurations.
const char* const kOspfLabAsRunning = R"(device R1
Building configuration...

Current configuration : 1146 bytes
!
version 15.4
service timestamps debug datetime msec
service timestamps log datetime msec
no service password-encryption
!
hostname R1
!
boot-start-marker
boot-end-marker
!
no aaa new-model
!
no ip domain lookup
ip cef
no ipv6 cef
!
interface GigabitEthernet0/0
 description Campus LAN
 ip address 10.10.0.1 255.255.0.0
 duplex auto
 speed auto
!
interface Serial0/0/0
 description Link to R2
 ip address 172.16.12.1 255.255.255.252
 clock rate 2000000
!
ip forward-protocol nd
!
no ip http server
!
control-plane
!
line con 0
 logging synchronous
line aux 0
line vty 0 4
 login
 transport input none
!
end
device R2
Building configuration...

Current configuration : 1012 bytes
!
version 15.4
service timestamps debug datetime msec
service timestamps log datetime msec
no service password-encryption
!
hostname R2
!
boot-start-marker
boot-end-marker
!
no ip domain lookup
ip cef
!
interface Serial0/0/0
 description Link to R1
 ip address 172.16.12.2 255.255.255.252
!
router ospf 1
 network 172.16.12.0 0.0.0.3 area 0
!
ip forward-protocol nd
!
line con 0
line aux 0
line vty 0 4
 login
!
end
)";

// The two routers of the sample simlet lab assets/labs/sml_edge.con.
const char* const kEdgeLabAsRunning = R"(device R1
!
version 15.2
no service password-encryption
!
hostname Edge-R1
!
ip cef
!
interface GigabitEthernet0/0
 description Link to Core-R2
 ip address 10.0.12.1 255.255.255.252
 duplex auto
 speed auto
!
interface Serial0/0/0
 description Provider link
 ip address 203.0.113.2 255.255.255.252
!
ip route 0.0.0.0 0.0.0.0 203.0.113.1
ip route 10.8.0.0 255.255.248.0 10.0.12.2
!
line con 0
line vty 0 4
 login
!
end
device R2
!
version 15.2
!
hostname Core-R2
!
interface GigabitEthernet0/0
 description Link to Edge-R1
 ip address 10.0.12.2 255.255.255.252
!
interface GigabitEthernet0/1
 description Users
 ip address 10.8.1.1 255.255.255.0
!
interface GigabitEthernet0/2
 description Servers
 ip address 10.8.2.1 255.255.255.192
!
interface GigabitEthernet0/3
 description Spare
 no ip address
 shutdown
!
ip route 0.0.0.0 0.0.0.0 10.0.12.1
!
line con 0
line vty 0 4
 login
!
end
)";

// Sends each line to the model in order and returns only the reply to the last one, so callers put
// the command whose output they want at the end. With an empty list the result is the lines of a
// default-constructed Reply.
QStringList runAll(RouterModel& m, const QStringList& lines) {
    Reply last;
    for (const QString& line : lines) last = m.execute(line);
    return last.lines;
}

// Builds the path from the QUOREND_SOURCE_DIR macro, so the lab files are read from the source
// tree and not from a copy. A file that cannot be opened gives an empty string, and the test
// checks for that before parsing.
QString labText(const char* name) {
    QFile f(QStringLiteral(QUOREND_SOURCE_DIR "/assets/labs/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every address the devices' interfaces hold.
QStringList addressesOf(const QVector<RouterDevice>& devices) {
    QStringList out;
    // Only a line that starts at its first character with "ip address" and is followed by exactly
    // two fields matches. "no ip address" and lines with a third field are skipped. The capture is
    // the address, not the mask. The expression is static, so it is compiled once for every call.
    static const QRegularExpression address(QStringLiteral("^ip address (\\S+) \\S+$"));
    // Walks devices, then sections, then lines, so the addresses come out in device order with
    // repeats kept; every caller pings each of them.
    for (const RouterDevice& d : devices)
        for (const ConfigSection& s : d.sections)
            for (const QString& line : s.lines)
                if (const auto m = address.match(line); m.hasMatch()) out << m.captured(1);
    return out;
}

// What a candidate sees of the network from each device in turn: the
// interfaces' states, the routes, and which addresses answer a ping.
QStringList networkSeen(RouterModel& m, const QStringList& addresses) {
    QStringList seen;
    // One pass per device. Each pass starts from restart(), so nothing typed or telnetted in the
    // previous pass carries over.
    for (int d = 0; d < m.devices().size(); ++d) {
        m.restart();
        runAll(m, {"enable"});
        // The first device is the one the console starts on. Every other device is reached by
        // telnet to its hostname, and "enable" is given again because the remote session starts
        // unprivileged.
        if (d > 0) runAll(m, {"telnet " + m.devices()[d].hostname, "enable"});
        // The prompt shows which device answered, so a telnet that failed shows up in the
        // comparison as a different prompt.
        seen << m.prompt();
        seen << runAll(m, {"show ip interface brief"}) << runAll(m, {"show ip route"});
        // value(2) is the third line of the ping reply, the line the other tests compare with
        // "!!!!!" or "....."; a shorter reply gives an empty string instead of failing here.
        for (const QString& a : addresses) seen << a + ": " + runAll(m, {"ping " + a}).value(2);
    }
    return seen;
}

// A fresh model per text, loaded from the parsed configuration. Each test gets models that share
// no state.
RouterModel loaded(const QString& text) {
    RouterModel m;
    m.load(parseConfiguration(text));
    return m;
}

}  // namespace

// Each sample lab is loaded twice, from its file and from its running-config form, and both models
// must show the same hostnames, the same brief interface tables, routes and ping results from
// every device.
TEST(RunningConfiguration, SampleLabsWrittenAsRoutersListThemBehaveAsTheLabs) {
    struct Case {
        const char* lab;
        const char* running;
        QStringList typed;  // on the first device, from privileged mode, before looking again
    };
    // Only the OSPF lab types commands: they put R1's LAN and serial link into OSPF process 1.
    // After that, R2 should learn the LAN as an OSPF route in both models.
    const Case cases[] = {
        {"sim_ospf.con", kOspfLabAsRunning,
         {"configure terminal", "router ospf 1", "network 10.10.0.0 0.0.255.255 area 0",
          "network 172.16.12.0 0.0.0.3 area 0", "end"}},
        {"sml_edge.con", kEdgeLabAsRunning, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lab);
        const QString lab = labText(c.lab);
        // ASSERT_FALSE returns from the whole test body, so an unreadable first lab also skips the
        // second case.
        ASSERT_FALSE(lab.isEmpty());
        RouterModel fromLab = loaded(lab);
        RouterModel fromRunning = loaded(QString::fromUtf8(c.running));
        // The device counts are checked first so that the loop below never indexes past the end of
        // the running-config model's device list.
        ASSERT_EQ(fromRunning.devices().size(), fromLab.devices().size());
        for (int d = 0; d < fromLab.devices().size(); ++d)
            EXPECT_EQ(fromRunning.devices()[d].hostname, fromLab.devices()[d].hostname);

        // The addresses come only from the lab model, and both models are pinged at the same list.
        // An address one model lacks therefore shows up as a different ping line, not as a shorter
        // list.
        const QStringList addresses = addressesOf(fromLab.devices());
        const QStringList seen = networkSeen(fromLab, addresses);
        EXPECT_EQ(networkSeen(fromRunning, addresses), seen);
        // At least one ping must succeed, so the two lists can't agree merely because both
        // networks are unreachable.
        EXPECT_GT(seen.filter(QStringLiteral(": !!!!!")).size(), 0);

        // The edge lab has nothing typed and stops after the comparison.
        if (c.typed.isEmpty()) continue;
        for (RouterModel* m : {&fromLab, &fromRunning}) {
            m->restart();
            // Both models get "enable" and then the same typed lines from a fresh start. The
            // prompt check afterwards confirms that "end" left configuration mode on the first
            // device.
            runAll(*m, QStringList{"enable"} + c.typed);
            EXPECT_EQ(m->prompt(), m->devices().front().hostname + "#");
        }
        // The routers keep what was typed when the console moves between them.
        auto afterTyping = [&](RouterModel& m) {
            QStringList out;
            // restart() is not called here, so the console goes on from the state the typed
            // commands left, telnets to the last device and looks at its routes and pings.
            runAll(m, {"telnet " + m.devices().back().hostname, "enable"});
            out << runAll(m, {"show ip route"});
            for (const QString& a : addresses) out << a + ": " + runAll(m, {"ping " + a}).value(2);
            return out;
        };
        const QStringList typed = afterTyping(fromLab);
        EXPECT_EQ(afterTyping(fromRunning), typed);
        // A line starting with "O " is the form the other tests match for an OSPF route. At least
        // one must exist on the last device after the typing.
        EXPECT_GT(typed.filter(QRegularExpression(QStringLiteral("^O "))).size(), 0);
    }
}

// R1 holds interfaces that are shut, interfaces left as routers list them (with no shutdown line)
// and one with an explicit "no shutdown". R2's second serial is shut so that R1's end of the link
// can be checked.
TEST(RunningConfiguration, AnInterfaceIsDownOnlyWhereItsBlockSaysShutdown) {
    RouterModel m = loaded(QStringLiteral(R"(device R1
hostname R1
!
interface Loopback0
 ip address 1.1.1.1 255.255.255.255
!
interface Loopback1
 ip address 1.1.1.2 255.255.255.255
 shutdown
!
interface GigabitEthernet0/0
 ip address 10.0.0.1 255.255.255.0
!
interface GigabitEthernet0/1
 no ip address
 shutdown
!
interface GigabitEthernet0/2
 ip address 10.0.2.1 255.255.255.0
 no shutdown
!
interface Serial0/0/0
 ip address 10.1.0.1 255.255.255.252
!
interface Serial0/0/1
 ip address 10.1.1.1 255.255.255.252
!
interface Null0
 no ip unreachables
!
ip route 10.99.0.0 255.255.0.0 Null0
!
end
device R2
hostname R2
!
interface Serial0/0/0
 ip address 10.1.0.2 255.255.255.252
!
interface Serial0/0/1
 ip address 10.1.1.2 255.255.255.252
 shutdown
!
end
)"));
    struct Case {
        const char* interface;
        const char* status;
        const char* protocol;
    };
    // Interfaces with no shutdown line, such as Loopback0 and GigabitEthernet0/0, must come up
    // exactly like GigabitEthernet0/2 with its explicit "no shutdown".
    const Case cases[] = {
        {"Loopback0", "up", "up"},
        {"Loopback1", "administratively down", "down"},
        {"GigabitEthernet0/0", "up", "up"},
        {"GigabitEthernet0/1", "administratively down", "down"},
        {"GigabitEthernet0/2", "up", "up"},
        {"Serial0/0/0", "up", "up"},
        {"Serial0/0/1", "down", "down"},  // the far end is shut down
        {"Null0", "up", "up"},
    };
    // No telnet was given, so the brief table is R1's; it is read once and searched per interface.
    const QStringList brief = runAll(m, {"show ip interface brief"});
    for (const Case& c : cases) {
        // The name is escaped so that "/" and "." are literal, and the trailing space keeps
        // Loopback1 from also matching a row for Loopback10.
        const QStringList row = brief.filter(QRegularExpression("^" + QRegularExpression::escape(c.interface) + " "));
        ASSERT_EQ(row.size(), 1) << c.interface;
        // mid(54) drops the columns before Status. The expected text pads the status to 22
        // characters, because a negative field width in QString::arg pads on the right. "up"/"up",
        // for example, becomes "up" followed by 20 spaces and then "up". trimmed() removes any
        // padding after the protocol.
        EXPECT_EQ(row.front().mid(54).trimmed().toStdString(),
                  QStringLiteral("%1%2").arg(QLatin1String(c.status), -22).arg(QLatin1String(c.protocol)).toStdString())
            << c.interface;
    }
    EXPECT_EQ(runAll(m, {"ping 10.1.0.2"}).value(2), "!!!!!");
    EXPECT_EQ(runAll(m, {"ping 10.1.1.2"}).value(2), ".....");
    // Null0 takes what is routed to it and drops it.
    EXPECT_TRUE(runAll(m, {"show ip route"}).contains("S    10.99.0.0/16 is directly connected, Null0"));
    EXPECT_EQ(runAll(m, {"ping 10.99.0.1"}).value(2), ".....");
}

TEST(RunningConfiguration, AnOspfLabLearnsEveryNetworkWhetherNetworkOrInterfaceLinesPutThemInTheArea) {
    // Four routers in a row, R1 - R2 - R3 - R4, the way lab configurations
    // often are: some run OSPF through "network" lines, some through
    // "ip ospf 1 area 0" under each interface, one has a shut spare port.
    const QString lab = QStringLiteral(R"(device R1
hostname R1
!
interface Loopback0
 ip address 1.1.1.1 255.255.255.255
!
interface GigabitEthernet0/0
 ip address 10.0.12.1 255.255.255.0
!
interface GigabitEthernet0/1
 ip address 192.168.1.1 255.255.255.0
!
router ospf 1
 router-id 1.1.1.1
 passive-interface GigabitEthernet0/1
 network 1.1.1.1 0.0.0.0 area 0
 network 10.0.12.0 0.0.0.255 area 0
 network 192.168.1.0 0.0.0.255 area 0
!
end
device R2
hostname R2
!
interface Loopback0
 ip address 2.2.2.2 255.255.255.255
 ip ospf 1 area 0
!
interface GigabitEthernet0/0
 ip address 10.0.12.2 255.255.255.0
 ip ospf 1 area 0
!
interface GigabitEthernet0/1
 ip address 10.0.23.2 255.255.255.0
 ip ospf 1 area 0
!
router ospf 1
 router-id 2.2.2.2
!
end
device R3
hostname R3
!
interface Loopback0
 ip address 3.3.3.3 255.255.255.255
 ip ospf 10 area 0
!
interface GigabitEthernet0/0
 ip address 10.0.23.3 255.255.255.0
 ip ospf 10 area 0
!
interface GigabitEthernet0/1
 ip address 10.0.34.3 255.255.255.0
 ip ospf 10 area 0
!
interface GigabitEthernet0/2
 ip address 10.0.99.3 255.255.255.0
 shutdown
!
router ospf 10
!
end
device R4
hostname R4
!
interface Loopback0
 ip address 4.4.4.4 255.255.255.255
!
interface GigabitEthernet0/0
 ip address 10.0.34.4 255.255.255.0
!
interface GigabitEthernet0/1
 ip address 192.168.4.1 255.255.255.0
!
router ospf 1
 network 0.0.0.0 255.255.255.255 area 0
!
end
)");
    // Every check below is made from R1, which sees the rest of the chain only through R2.
    RouterModel m = loaded(lab);
    runAll(m, {"enable"});
    const QStringList routes = runAll(m, {"show ip route"});
    for (const char* network : {"2.2.2.2/32", "3.3.3.3/32", "4.4.4.4/32", "10.0.23.0/24", "10.0.34.0/24",
                                "192.168.4.0/24"})
        EXPECT_EQ(routes.filter(QRegularExpression(QStringLiteral("^O    ") + QRegularExpression::escape(network) +
                                                   " \\[110/\\d+\\] via 10\\.0\\.12\\.2,")).size(),
                  1)
            << network;
    EXPECT_TRUE(routes.filter("10.0.99.0").isEmpty());  // R3's shut port

    // Every interface address of the four routers, R1's own included, must answer from R1, except
    // the address on R3's shut port.
    for (const QString& address : addressesOf(m.devices()))
        EXPECT_EQ(runAll(m, {"ping " + address}).value(2), address == "10.0.99.3" ? "....." : "!!!!!")
            << address.toStdString();
}

TEST(RunningConfiguration, AnInterfaceAreaLineTypedStartsTheProcessAndTheRoutesFollow) {
    // R2 runs OSPF on the link; R1 has no routing process yet.
    RouterModel m = loaded(QStringLiteral(R"(device R1
hostname R1
!
interface GigabitEthernet0/0
 ip address 10.1.0.1 255.255.255.0
!
interface Serial0/0/0
 ip address 172.16.0.1 255.255.255.252
!
end
device R2
hostname R2
!
interface Loopback0
 ip address 2.2.2.2 255.255.255.255
!
interface Serial0/0/0
 ip address 172.16.0.2 255.255.255.252
!
router ospf 1
 network 0.0.0.0 255.255.255.255 area 0
!
end
)"));
    // The interface name is typed abbreviated as "g0/0", and the area is typed once as "0" and
    // once in dotted form, so the checks below see both spellings.
    runAll(m, {"enable", "configure terminal", "interface Serial0/0/0", "ip ospf 1 area 0", "interface g0/0",
               "ip ospf 1 area 0.0.0.0", "end"});
    const QStringList config = runAll(m, {"show running-config"});
    // The interface lines alone must create exactly one "router ospf 1" block in R1's
    // configuration.
    EXPECT_EQ(config.count("router ospf 1"), 1);
    // count() matches whole lines, so each spelling must be kept exactly as typed and neither may
    // be rewritten into the other.
    EXPECT_EQ(config.count(" ip ospf 1 area 0"), 1);
    EXPECT_EQ(config.count(" ip ospf 1 area 0.0.0.0"), 1);
    // R1 now forms an adjacency over the serial link and learns R2's loopback through 172.16.0.2.
    EXPECT_EQ(runAll(m, {"show ip route"}).filter(QRegularExpression("^O    2\\.2\\.2\\.2/32 .* via 172\\.16\\.0\\.2,")).size(), 1);
    // The exact line "show ip protocols" prints for interfaces put into area 0 by interface
    // commands.
    EXPECT_TRUE(runAll(m, {"show ip protocols"}).contains("  Routing on Interfaces Configured Explicitly (Area 0):"));

    // R2 learns R1's LAN only from the interface line.
    runAll(m, {"telnet R2", "enable"});
    // R2's network statement takes in every address, but R1's LAN reaches R2 only because R1
    // advertises it through the interface line.
    EXPECT_EQ(runAll(m, {"show ip route"}).filter(QRegularExpression("^O    10\\.1\\.0\\.0/24 ")).size(), 1);
    // "exit" ends the telnet session, so the configuration commands are entered on R1 again.
    runAll(m, {"exit", "configure terminal", "interface g0/0", "ip ospf 2 area 1"});  // replaces the area line
    runAll(m, {"no ip ospf 2 area 1", "end"});
    // After "no ip ospf 2 area 1" only the Serial0/0/0 area line remains in R1's configuration;
    // the GigabitEthernet0/0 line has gone with the one that replaced it.
    EXPECT_TRUE(runAll(m, {"show running-config"}).filter(QRegularExpression("^ ip ospf \\d+ area")).size() == 1);
    runAll(m, {"telnet R2", "enable"});
    // With the LAN no longer in OSPF, R2 must drop its route to 10.1.0.0.
    EXPECT_TRUE(runAll(m, {"show ip route"}).filter("10.1.0.0").isEmpty());
}
