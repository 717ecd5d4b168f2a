#pragma once
// Every picture the program folder is delivered with. Each function draws
// one picture and writes it to `path`; false when it cannot be written.
//
// The picture questions of the sample bank place their drop slots, answer
// boxes and hotspot targets on these pictures: the positions are given in
// the comments beside each drawing, in pixels, and stored in the bank in
// twips (pixels times 15). Move one and the other must move with it.

#include <QString>

// The program's own pictures.
bool drawMarker(const QString& path);         // hotspot marker, "Imageicon.jpg"
bool drawCorrectIcon(const QString& path);    // question list, answered
bool drawIncorrectIcon(const QString& path);  // question list, unanswered
bool drawBanner(const QString& path);         // login window

// Exhibits of single- and multiple-answer questions.
bool drawGatewayExhibit(const QString& path);
bool drawRouteTableExhibit(const QString& path);
bool drawOspfAreasExhibit(const QString& path);
bool drawVlanTrunkExhibit(const QString& path);
bool drawAclExhibit(const QString& path);
bool drawNatExhibit(const QString& path);
bool drawMacTableExhibit(const QString& path);
bool drawPppExhibit(const QString& path);
bool drawDhcpExhibit(const QString& path);

// Pictures of testlets and of the picture question types.
bool drawBranchScenario(const QString& path);
bool drawCampusScenario(const QString& path);
bool drawCablesPicture(const QString& path);
bool drawAddressingPicture(const QString& path);
bool drawMasksPicture(const QString& path);
bool drawPortsPicture(const QString& path);
bool drawGatewayHotspot(const QString& path);
bool drawRootBridgeHotspot(const QString& path);

// Pictures of the picture drag-and-drop questions added later.
bool drawPduLayersPicture(const QString& path);
bool drawTallCampusPicture(const QString& path);
// Pictures whose boxes and targets lie at the picture's edges.
bool drawCommandsPicture(const QString& path);
bool drawEdgeRouterHotspot(const QString& path);
bool drawTallCampusHotspot(const QString& path);
