/*
 * Registers process-wide substitutes for four font family names the windows ask for, and builds a
 * font from a family, a fractional point size and a weight.
 */
#include "platform/Fonts.h"

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Book Antiqua"), QStringLiteral("P052"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont namedFont(const QString& family, double points, bool bold) {
    QFont f(family);
    // setPointSizeF keeps fractions such as 11.25, which setPointSize would round to whole points.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
