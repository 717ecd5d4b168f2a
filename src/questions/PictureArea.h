#pragma once
// The picture box of the picture question types: a picture of the question
// bank with controls laid over it. The picture is read from the program folder
// under the name the bank gives (any letter case, "\" or "/") and drawn at its
// own size from the box's top-left corner. Controls placed on it are given in
// twips from that corner and move with it when the window scrolls the box.
// Hit testing maps a screen point through the box's present place, so it holds
// wherever the box has been scrolled to, and it ignores the parts of the box
// that its containers cut off.

#include "ui/PictureLabel.h"
#include <QPoint>
#include <QString>

class PictureArea : public PictureLabel {
    Q_OBJECT
public:
    // A white box without border, named `name`, on `parent`.
    PictureArea(QWidget* parent, const QString& name);

    // Reads the picture `bankName` names below the program folder. When it is
    // "NA", empty, missing or unreadable the box is left without a picture,
    // false is returned and errorText() says why in a sentence for the
    // candidate. The box keeps its size: sizeToPicture() fits it.
    bool loadPicture(const QString& bankName);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    QString errorText() const { return m_error; }

    // The picture's own size in twips; 0 x 0 without a picture.
    int pictureWidth() const;
    int pictureHeight() const;
    // The box takes the size of its picture (and keeps its size without one).
    void sizeToPicture();

    // Puts `control` on the picture (it becomes the box's child) at a place
    // and size in twips from the picture's top-left corner.
    void placeControl(QWidget* control, int left, int top, int width, int height);

    // The point of the picture under the screen point `globalPos`, in twips
    // from the picture's top-left corner (it may lie outside the picture).
    QPoint twipsAt(QPoint globalPos) const;
    // Whether the screen point lies on the box where it can be seen: inside
    // the box and inside every container up to its window.
    bool showsPoint(QPoint globalPos) const;
    // Whether `control`, a visible control placed on this box, lies under the
    // screen point where it can be seen.
    bool isUnder(const QWidget* control, QPoint globalPos) const;
    // The position in `controls` of the first one under the screen point, -1
    // when none is.
    template <class Range>
    int controlAt(QPoint globalPos, const Range& controls) const {
        int i = 0;
        for (const auto* c : controls) {
            if (isUnder(c, globalPos)) return i;
            ++i;
        }
        return -1;
    }

private:
    QPixmap m_picture;
    QString m_error;
};

namespace picturelayout {

// The maximum of the scroll bar that brings into view a picture reaching
// `end` twips (its top + height, or its left + width) in a frame `frame`
// twips long; 0 when it fits, and the bar then stays hidden at value 0.
int scrollMax(int end, int frame);

}  // namespace picturelayout
