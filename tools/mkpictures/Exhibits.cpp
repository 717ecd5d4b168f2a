// Exhibits of the single- and multiple-answer questions of the sample bank.

#include "Pictures.h"

#include "Sketch.h"

// Draws the exhibits of the single- and multiple-answer questions. Each function builds one
// fixed-size Sketch, places devices at hard-coded pixel centres, links and labels them, and
// returns whether saving to `path` succeeded. The functions share no state and may run in any
// order. Links are drawn before the device icons that sit on their ends. Console boxes carry the
// command output the question asks about.
bool drawGatewayExhibit(const QString& path) {
    Sketch s(560, 250);
    const QPointF pc(70, 90), sw(220, 90), r1(370, 90), far(500, 90);
    s.link(pc, sw);
    s.link(sw, r1);
    s.link(r1, far);
    s.host(pc, "PC-A");
    s.lanSwitch(sw, "SW1");
    s.router(r1, "R1");
    s.cloud(far, "Remote\nnetworks", 100, 60);
    s.text(QPointF(318, 50), "G0/0  192.168.10.33/27", 9);
    s.console(QRectF(20, 150, 300, 84), {"PC-A network settings", "  IPv4 address . . : 192.168.10.45",
                                         "  Subnet mask . . . : 255.255.255.224",
                                         "  Default gateway . : 192.168.10.65"});
    return s.save(path);
}

bool drawRouteTableExhibit(const QString& path) {
    // The box leaves a 10-px margin on every side, as the MAC table exhibit does: 10 + 580 + 10 =
    // 600 wide, 10 + 170 + 10 = 190 high.
    Sketch s(600, 190);
    s.console(QRectF(10, 10, 580, 170),
              {"R1# show ip route", "Gateway of last resort is 192.0.2.1 to network 0.0.0.0", "",
               "S*    0.0.0.0/0 [1/0] via 192.0.2.1",
               "      172.16.0.0/16 is variably subnetted, 4 subnets, 3 masks",
               "O        172.16.0.0/16 [110/65] via 10.0.12.2, 00:12:01, Serial0/0/0",
               "O        172.16.4.0/22 [110/20] via 10.0.13.3, 00:12:01, GigabitEthernet0/1",
               "D        172.16.5.0/25 [90/30720] via 10.0.14.4, 00:08:44, GigabitEthernet0/2",
               "C        172.16.5.128/25 is directly connected, GigabitEthernet0/0"});
    return s.save(path);
}

bool drawOspfAreasExhibit(const QString& path) {
    Sketch s(640, 230);
    // The area boxes lie side by side with 10-px gaps (x 15–205, 215–485, 495–625), so each router
    // on y 120 falls within one: R1 in area 1, R2 to R4 in area 0, R5 in the RIP domain.
    s.area(QRectF(15, 40, 190, 150), "OSPF Area 1", QColor(0x3c, 0x8c, 0x3c));
    s.area(QRectF(215, 40, 270, 150), "OSPF Area 0", QColor(0x2a, 0x5c, 0xaa));
    s.area(QRectF(495, 40, 130, 150), "RIP domain", QColor(0xb4, 0x6e, 0x14));
    const QPointF r1(80, 120), r2(250, 120), r3(340, 120), r4(440, 120), r5(570, 120);
    s.link(r1, r2);
    s.link(r2, r3);
    s.link(r3, r4);
    s.serialLink(r4, r5);
    s.router(r1, "R1");
    s.router(r2, "R2");
    s.router(r3, "R3");
    s.router(r4, "R4");
    s.router(r5, "R5");
    // Two adjacent literals form one string; it sits at y 200, under the area boxes, which end at
    // y 190.
    s.text(QPointF(15, 200), "R2: G0/0 in area 1, G0/1 in area 0.   R4: G0/0 in area 0, S0/0/0 runs RIP "
                             "and is redistributed into OSPF.",
           8);
    return s.save(path);
}

bool drawVlanTrunkExhibit(const QString& path) {
    Sketch s(600, 300);
    const QPointF sw1(180, 60), sw2(420, 60);
    const QPointF pc1(100, 150), pc2(240, 150), pc3(360, 150), pc4(500, 150);
    s.trunk(sw1, sw2);
    s.link(sw1, pc1);
    s.link(sw1, pc2);
    s.link(sw2, pc3);
    s.link(sw2, pc4);
    s.lanSwitch(sw1, "SW1");
    s.lanSwitch(sw2, "SW2");
    s.host(pc1, "PC1\nVLAN 10");
    s.host(pc2, "PC2\nVLAN 20");
    s.host(pc3, "PC3\nVLAN 10");
    s.host(pc4, "PC4\nVLAN 20");
    s.text(QPointF(262, 38), "G0/1 - G0/1", 9, true);
    // The allowed list carries VLANs 1 and 10 only, so of the host labels above just the VLAN 10
    // pair, PC1 and PC3, shares a VLAN across the trunk.
    s.console(QRectF(20, 205, 560, 88), {"SW1# show interfaces trunk", "Port    Mode   Encapsulation  Status    Native vlan",
                                         "Gi0/1   on     802.1q         trunking  1", "",
                                         "Port    Vlans allowed on trunk", "Gi0/1   1,10"});
    return s.save(path);
}

bool drawAclExhibit(const QString& path) {
    Sketch s(620, 200);
    const QPointF lan(60, 90), r1(220, 90), r2(400, 90), srv(550, 90);
    s.link(lan, r1);
    s.serialLink(r1, r2);
    s.link(r2, srv);
    s.lanSwitch(lan, "LAN 10.1.1.0/24");
    s.router(r1, "R1");
    s.router(r2, "R2");
    s.server(srv, "Server\n10.2.2.10");
    // Interface labels sit at y 62, above the links at y 90, near the router end they name: x 150
    // and 250 flank R1 at 220, x 330 and 430 flank R2 at 400.
    s.text(QPointF(150, 62), "G0/0", 9);
    s.text(QPointF(250, 62), "S0/0/0", 9);
    s.text(QPointF(330, 62), "S0/0/0", 9);
    s.text(QPointF(430, 62), "G0/0", 9);
    s.text(QPointF(20, 165), "Telnet from 10.1.1.0/24 to the server must be stopped; all other traffic is permitted.", 9);
    return s.save(path);
}

bool drawNatExhibit(const QString& path) {
    Sketch s(640, 270);
    const QPointF pc(60, 80), r1(240, 80), net(420, 80), web(570, 80);
    s.link(pc, r1);
    s.link(r1, net);
    s.link(net, web);
    s.host(pc, "PC1\n192.168.1.10");
    s.router(r1, "R1");
    s.cloud(net, "Internet", 120, 60);
    s.server(web, "Web server\n198.51.100.20");
    s.text(QPointF(150, 50), "G0/0 inside\n192.168.1.1", 8);
    s.text(QPointF(268, 50), "G0/1 outside\n203.0.113.5", 8);
    s.console(QRectF(10, 160, 620, 70),
              {"R1# show ip nat translations",
               "Pro  Inside global      Inside local        Outside local      Outside global",
               "tcp  203.0.113.5:1025   192.168.1.10:49152  198.51.100.20:80   198.51.100.20:80"});
    return s.save(path);
}

bool drawMacTableExhibit(const QString& path) {
    Sketch s(470, 180);
    s.console(QRectF(10, 10, 450, 160), {"SW1# show mac address-table", "          Mac Address Table",
                                         "-------------------------------------------",
                                         "Vlan    Mac Address       Type        Ports",
                                         "----    -----------       --------    -----",
                                         "  10    0050.7966.6801    DYNAMIC     Fa0/1",
                                         "  20    0050.7966.6802    DYNAMIC     Fa0/2",
                                         "  10    0050.7966.6804    DYNAMIC     Fa0/4",
                                         "  10    000c.29ab.11f0    DYNAMIC     Gi0/1"});
    return s.save(path);
}

bool drawPppExhibit(const QString& path) {
    Sketch s(560, 270);
    const QPointF r1(150, 50), r2(410, 50);
    s.serialLink(r1, r2);
    s.router(r1, "R1");
    s.router(r2, "R2");
    s.text(QPointF(180, 22), "S0/0/0", 9);
    s.text(QPointF(330, 22), "S0/0/0", 9);
    // R1 runs PPP and R2 runs HDLC on one /30, whose two usable addresses are .1 and .2, and both
    // report the line protocol down.
    s.console(QRectF(10, 95, 540, 165), {"R1# show interfaces serial 0/0/0", "Serial0/0/0 is up, line protocol is down",
                                         "  Internet address is 10.0.0.1/30", "  Encapsulation PPP, LCP Closed", "",
                                         "R2# show interfaces serial 0/0/0", "Serial0/0/0 is up, line protocol is down",
                                         "  Internet address is 10.0.0.2/30", "  Encapsulation HDLC, loopback not set"});
    return s.save(path);
}

bool drawDhcpExhibit(const QString& path) {
    Sketch s(600, 200);
    const QPointF pcs(60, 90), sw(180, 90), r1(330, 90), srv(520, 90);
    s.link(pcs, sw);
    s.link(sw, r1);
    s.link(r1, srv);
    s.host(pcs, "Hosts");
    s.lanSwitch(sw, "SW1");
    s.router(r1, "R1");
    s.server(srv, "DHCP server\n10.10.10.5");
    s.text(QPointF(220, 56), "G0/1 192.168.20.1/24", 8);
    s.text(QPointF(360, 56), "G0/0 10.10.10.1/24", 8);
    s.text(QPointF(20, 160), "The server holds a pool for 192.168.20.0/24 with default router 192.168.20.1.", 9);
    return s.save(path);
}
