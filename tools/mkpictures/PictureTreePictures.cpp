// Pictures of the fill-in picture and hotspot questions that test the edges
// of their pictures: answer boxes in the picture's corners, hotspot targets
// in its corners, and a picture taller than the question's frame.

#include "Pictures.h"

#include "Sketch.h"

bool drawCommandsPicture(const QString& path) {
    // Answer boxes (pixels), one in each corner, each 150x22: 2,2 / 448,2 /
    // 2,216 / 448,216. Picture 600x240.
    Sketch s(600, 240);
    const QPointF r1(300, 120);
    for (const QPointF corner : {QPointF(150, 50), QPointF(450, 50), QPointF(150, 190), QPointF(450, 190)})
        s.link(r1, corner);
    s.router(r1, "R1");
    s.text(QPointF(2, 28), "Enter privileged EXEC mode:", 8);
    s.text(QPointF(400, 28), "Save the running configuration:", 8);
    s.text(QPointF(2, 178), "Give G0/0 the description Link to \"HQ\":", 8);
    s.text(QPointF(430, 196), "Leave interface mode:", 8);
    for (const QRectF& r : {QRectF(2, 2, 150, 22), QRectF(448, 2, 150, 22), QRectF(2, 216, 150, 22),
                            QRectF(448, 216, 150, 22)})
        s.slot(r);
    return s.save(path);
}

bool drawEdgeRouterHotspot(const QString& path) {
    // Target (pixels): the edge router in the top-left corner, from 0,0 to
    // 60,60. Picture 600x260.
    Sketch s(600, 260);
    const QPointF edge(30, 24), core(200, 130), sw(380, 130), pc(540, 80), srv(540, 200), isp(30, 200);
    s.link(edge, core);
    s.link(core, sw);
    s.link(sw, pc);
    s.link(sw, srv);
    s.serialLink(QPointF(30, 60), QPointF(30, 170));
    s.router(edge, "");
    s.text(QPointF(66, 4), "Edge", 9, true);
    s.multilayerSwitch(core, "Core");
    s.lanSwitch(sw, "Access");
    s.host(pc, "PC");
    s.server(srv, "Server");
    s.cloud(isp, "ISP", 56, 40);
    return s.save(path);
}

bool drawTallCampusHotspot(const QString& path) {
    // Target (pixels): the syslog server in the bottom-right corner, from
    // 480,340 to 560,420. Picture 560x420, taller than the question's frame.
    Sketch s(560, 420);
    const QPointF net(280, 40), fw(280, 120), core(280, 200), accA(140, 290), accB(420, 290), pcA(60, 380),
        pcB(200, 380), pcC(340, 380), srv(520, 376);
    s.link(net, fw);
    s.link(fw, core);
    s.link(core, accA);
    s.link(core, accB);
    s.link(accA, pcA);
    s.link(accA, pcB);
    s.link(accB, pcC);
    s.link(accB, srv);
    s.cloud(net, "Internet", 120, 50);
    s.router(fw, "Firewall");
    s.multilayerSwitch(core, "Core");
    s.lanSwitch(accA, "Access 1");
    s.lanSwitch(accB, "Access 2");
    s.host(pcA, "PC1");
    s.host(pcB, "PC2");
    s.host(pcC, "PC3");
    s.server(srv, "");
    s.text(QPointF(440, 400), "10.9.9.9", 8);
    return s.save(path);
}
