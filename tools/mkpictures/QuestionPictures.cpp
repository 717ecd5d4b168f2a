// Pictures of the testlets and of the picture question types (labels
// dropped onto a picture, boxes on a picture, hotspots).

#include "Pictures.h"

#include "Sketch.h"

// Draws the testlet scenarios and the pictures of the drop, answer-box and hotspot questions, one
// fixed-size Sketch per function, saved to `path`. The functions share no state. The slot, box and
// target positions noted beside each drawing are kept in the bank in twips, 15 per pixel. For
// example, slot A of the cables picture at 115,30 is stored as 1725,450.
bool drawBranchScenario(const QString& path) {
    Sketch s(440, 170);
    const QPointF pc(40, 60), sw(120, 60), br(220, 60), hq(330, 60), net(400, 140);
    s.link(pc, sw);
    s.link(sw, br);
    s.serialLink(br, hq);
    s.link(hq, net);
    s.host(pc, "Hosts");
    s.lanSwitch(sw, "");
    s.router(br, "BR1");
    s.router(hq, "HQ");
    s.cloud(net, "Internet", 76, 44);
    s.text(QPointF(10, 110), "Branch LAN\n192.168.50.0/24", 8);
    s.text(QPointF(232, 20), "10.50.0.0/30", 8, true);
    return s.save(path);
}

bool drawCampusScenario(const QString& path) {
    Sketch s(440, 210);
    const QPointF r1(220, 35), sw(220, 110), sales(90, 170), eng(350, 170);
    s.trunk(QPointF(220, 76), sw);  // from under R1's name
    s.link(sw, sales);
    s.link(sw, eng);
    s.router(r1, "R1");
    s.lanSwitch(sw, "SW1");
    s.host(sales, "Sales");
    s.host(eng, "Engineering");
    s.text(QPointF(232, 80), "G0/0 - G0/1 trunk", 8, true);
    s.text(QPointF(10, 120), "VLAN 10\n10.10.0.0/24", 8);
    s.text(QPointF(360, 110), "VLAN 20\n10.20.0.0/24", 8);
    return s.save(path);
}

bool drawCablesPicture(const QString& path) {
    // Drop slots (pixels): A 115,30 110x22 (PC1-SW1); B 335,30 (SW1-SW2);
    // C 115,145 (console laptop-R1); D 335,145 (R1-R2). Picture 560x230.
    Sketch s(560, 230);
    // Each slot is centred on its link's midpoint, 40 px above the line: slot A spans x 115–225
    // around 170, halfway between PC1 at 60 and SW1 at 280, with its top at 30 against the link at
    // y 70.
    const QPointF pc(60, 70), sw1(280, 70), sw2(500, 70), admin(60, 185), r1(280, 185), r2(500, 185);
    s.link(pc, sw1);
    s.link(sw1, sw2);
    s.link(admin, r1);
    s.serialLink(r1, r2);
    s.host(pc, "PC1");
    s.lanSwitch(sw1, "SW1");
    s.lanSwitch(sw2, "SW2");
    s.laptop(admin, "Admin");
    s.router(r1, "R1");
    s.router(r2, "R2");
    for (const QRectF& r : {QRectF(115, 30, 110, 22), QRectF(335, 30, 110, 22), QRectF(115, 145, 110, 22),
                            QRectF(335, 145, 110, 22)})
        s.slot(r);
    s.text(QPointF(100, 192), "to console port", 8);
    return s.save(path);
}

bool drawAddressingPicture(const QString& path) {
    // Drop slots (pixels): G0/0 120,40 110x22; G0/1 330,40; S0/0/0 330,140.
    // Picture 560x240.
    Sketch s(560, 240);
    const QPointF lanA(80, 80), r1(280, 80), lanB(480, 80), isp(280, 200);
    s.link(lanA, r1);
    s.link(r1, lanB);
    s.serialLink(QPointF(280, 120), QPointF(280, 172));
    s.lanSwitch(lanA, "LAN A");
    s.router(r1, "R1");
    s.lanSwitch(lanB, "LAN B");
    s.cloud(isp, "ISP", 120, 56);
    s.text(QPointF(222, 86), "G0/0", 8, true);
    s.text(QPointF(308, 86), "G0/1", 8, true);
    s.text(QPointF(236, 140), "S0/0/0", 8, true);
    // The G0/0 and G0/1 slots sit above their labels at y 86; the S0/0/0 slot sits right of its
    // label, across the serial line at x 280.
    for (const QRectF& r : {QRectF(120, 40, 110, 22), QRectF(330, 40, 110, 22), QRectF(330, 140, 110, 22)})
        s.slot(r);
    return s.save(path);
}

bool drawMasksPicture(const QString& path) {
    // Answer boxes (pixels): LAN A 70,147 110x22; LAN B 445,147; WAN 355,221.
    // Picture 560x250.
    Sketch s(560, 250);
    const QPointF lanA(80, 70), r1(280, 70), lanB(470, 70), r2(280, 215);
    s.link(lanA, r1);
    s.link(r1, lanB);
    s.serialLink(QPointF(280, 110), QPointF(280, 195));
    s.lanSwitch(lanA, "LAN A");
    s.router(r1, "R1");
    s.lanSwitch(lanB, "LAN B");
    s.router(r2, "R2");
    s.text(QPointF(25, 120), "192.168.5.0/26", 9, true);
    s.text(QPointF(25, 150), "Mask:", 9);
    s.text(QPointF(400, 120), "192.168.5.64/27", 9, true);
    s.text(QPointF(400, 150), "Mask:", 9);
    s.text(QPointF(310, 196), "WAN 192.168.5.96/30", 9, true);
    s.text(QPointF(310, 224), "Mask:", 9);
    // Each box lies 45 px right of and 3 px above its "Mask:" label: 25,150 to 70,147, 400,150 to
    // 445,147, and 310,224 to 355,221.
    for (const QRectF& r : {QRectF(70, 147, 110, 22), QRectF(445, 147, 110, 22), QRectF(355, 221, 110, 22)})
        s.slot(r);
    return s.save(path);
}

bool drawPortsPicture(const QString& path) {
    // Answer boxes (pixels): the Port cells, at 300,50 / 300,84 / 300,118 /
    // 300,152, each 100x22. Picture 420x190.
    Sketch s(420, 190);
    // No slots are drawn; the empty Port cells take the answer boxes. From x 10, the columns of
    // 160 and 120 put the Port column at 290–410, so each 100-px box at x 300 has 10 px either
    // side. The header row is y 10–44, the first box at y 50 lies 6 px inside row 44–78, and each
    // next box is one 34-px row lower.
    s.table(QPointF(10, 10), {160, 120, 120}, 34,
            {{"Protocol", "Transport", "Port"},
             {"SSH", "TCP", ""},
             {"DNS query", "UDP", ""},
             {"HTTPS", "TCP", ""},
             {"SNMP polling", "UDP", ""}});
    return s.save(path);
}

bool drawGatewayHotspot(const QString& path) {
    // Target (pixels): R1, from 292,70 to 348,122. Picture 600x220.
    Sketch s(600, 220);
    // The target 292,70–348,122 is R1's centre 320,96 widened by 28 px left and right and 26 px up
    // and down.
    const QPointF pc(50, 96), sw(180, 96), r1(320, 96), r2(450, 96), net(545, 96), srv(180, 176);
    s.link(pc, sw);
    s.link(sw, r1);
    s.serialLink(r1, r2);
    s.link(r2, net);
    s.link(sw, srv);
    s.host(pc, "PC1");
    s.lanSwitch(sw, "SW1");
    s.router(r1, "R1");
    s.router(r2, "R2");
    s.cloud(net, "Internet", 100, 56);
    s.server(srv, "");
    s.text(QPointF(215, 176), "File server", 8);
    s.text(QPointF(10, 140), "192.168.1.10/24", 8);
    s.text(QPointF(236, 50), "G0/0 192.168.1.1", 8);
    s.text(QPointF(342, 72), "S0/0/0", 8);
    s.text(QPointF(396, 104), "S0/0/0", 8);
    return s.save(path);
}

bool drawRootBridgeHotspot(const QString& path) {
    // Target (pixels): SW-B, from 356,50 to 424,100. Picture 560x260.
    Sketch s(560, 260);
    // The target 356,50–424,100 is centred across SW-B at 390 (± 34) and reaches 30 px below its y
    // of 70 but only 20 above. SW-B and SW-D share the lower priority, 28672, and SW-B has the
    // lower MAC of the two.
    const QPointF a(170, 70), b(390, 70), c(170, 195), d(390, 195);
    s.link(a, b);
    s.link(a, c);
    s.link(b, d);
    s.link(c, d);
    s.link(a, d);
    s.lanSwitch(a, "SW-A");
    s.lanSwitch(b, "SW-B");
    s.lanSwitch(c, "SW-C");
    s.lanSwitch(d, "SW-D");
    s.text(QPointF(12, 55), "Priority 32768\nMAC 0019.aaaa.0001", 9);
    s.text(QPointF(435, 55), "Priority 28672\nMAC 0019.aaaa.0003", 9);
    s.text(QPointF(12, 180), "Priority 32768\nMAC 0019.aaaa.0002", 9);
    s.text(QPointF(435, 180), "Priority 28672\nMAC 0019.aaaa.0004", 9);
    return s.save(path);
}
