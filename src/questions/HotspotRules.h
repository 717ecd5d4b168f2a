#pragma once
// The hotspot question ("HS") without its widgets: the picture and target a
// question gives (ImgCoord), and the marker the candidate placed on the
// picture (HsIconCoord). Every measure is in twips, from the picture's
// top-left corner; the marker's answer point is its top-left corner.

#include <QRect>
#include <QString>

#include <optional>

struct TypeRules;

namespace hotspot {

// The marker's name, kind and picture as the stored row carries them.
inline const QString kMarkerName = QStringLiteral("Pichsicon");
inline const QString kMarkerType = QStringLiteral("PictureBox");
inline const QString kMarkerPicture = QStringLiteral("Imageicon.jpg");
// The marker's size as designed (its picture is 24 pixels square).
constexpr int kMarkerSize = 360;

struct Marker {
    int left = 0;
    int top = 0;
    int width = kMarkerSize;
    int height = kMarkerSize;
    bool operator==(const Marker&) const = default;
};

// The question's picture: its file (as the bank names it) and the size of
// the picture area.
struct Picture {
    QString path;
    int width = 0;
    int height = 0;
};
std::optional<Picture> readPicture(int qid);

// The target's top-left corner (where Show Ans puts the marker); none when
// the question has no target row.
std::optional<Marker> targetCorner(int qid);

// The marker stored for the question (its first row); none when unanswered.
std::optional<Marker> readMarker(int qid);

// Replaces the question's stored marker: with `marker` and whether it lies on
// the target (a question without a target row stores it as not on target),
// or with nothing when no marker is shown.
void saveMarker(int qid, const std::optional<Marker>& marker);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace hotspot
