// Draws every picture of the program folder.
//
//   mkpictures PROGRAM_DIR ICON_DIR
//
// writes the marker, the banner and the question bank's pictures below
// PROGRAM_DIR and the question-list icons as PPM files into ICON_DIR (the
// build turns those into GIF pictures, which Qt cannot write).

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <functional>

#include "Pictures.h"

int main(int argc, char* argv[]) {
    // The offscreen platform lets painting and fonts work without a display; it is set only when
    // the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication, not a core one, is needed for the font and painting calls the pictures
    // use.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Exactly two arguments after the program name; a wrong count ends with 2 and draws nothing.
    if (args.size() != 3) {
        err << "usage: mkpictures PROGRAM_DIR ICON_DIR\n";
        return 2;
    }
    const QDir program(args[1]);
    const QDir icons(args[2]);

    // Each entry pairs an output path with a function that draws and writes that path, returning
    // false when it cannot; the icons go to ICON_DIR and everything else under PROGRAM_DIR.
    const QList<std::pair<QString, std::function<bool(const QString&)>>> pictures = {
        {program.filePath("Imageicon.jpg"), drawMarker},
        {program.filePath("banner.png"), drawBanner},
        {icons.filePath("correct.ppm"), drawCorrectIcon},
        {icons.filePath("incorrect.ppm"), drawIncorrectIcon},
        {program.filePath("exhibits/ex_gateway.png"), drawGatewayExhibit},
        {program.filePath("exhibits/ex_route_table.png"), drawRouteTableExhibit},
        {program.filePath("exhibits/ex_ospf_areas.png"), drawOspfAreasExhibit},
        {program.filePath("exhibits/ex_vlan_trunk.png"), drawVlanTrunkExhibit},
        {program.filePath("exhibits/ex_acl.png"), drawAclExhibit},
        {program.filePath("exhibits/ex_nat.png"), drawNatExhibit},
        {program.filePath("exhibits/ex_mac_table.png"), drawMacTableExhibit},
        {program.filePath("exhibits/ex_ppp.png"), drawPppExhibit},
        {program.filePath("exhibits/ex_dhcp.png"), drawDhcpExhibit},
        {program.filePath("exhibits/tl_branch.png"), drawBranchScenario},
        {program.filePath("exhibits/tl_campus.png"), drawCampusScenario},
        {program.filePath("exhibits/dt1_cables.png"), drawCablesPicture},
        {program.filePath("exhibits/dt1_addressing.png"), drawAddressingPicture},
        {program.filePath("exhibits/dt1_pdu_layers.png"), drawPduLayersPicture},
        {program.filePath("exhibits/dt1_campus_tall.png"), drawTallCampusPicture},
        {program.filePath("exhibits/f2_masks.png"), drawMasksPicture},
        {program.filePath("exhibits/f2_ports.png"), drawPortsPicture},
        {program.filePath("exhibits/hs_gateway.png"), drawGatewayHotspot},
        {program.filePath("exhibits/hs_root_bridge.png"), drawRootBridgeHotspot},
        {program.filePath("exhibits/f2_commands.png"), drawCommandsPicture},
        {program.filePath("exhibits/hs_edge_router.png"), drawEdgeRouterHotspot},
        {program.filePath("exhibits/hs_tall_campus.png"), drawTallCampusHotspot},
    };
    // Every picture is attempted even after one fails, each failure is named, and the run ends
    // with 1 if any failed.
    int failed = 0;
    for (const auto& [path, draw] : pictures) {
        if (!draw(path)) {
            err << "mkpictures: cannot write " << path << "\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
