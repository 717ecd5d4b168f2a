#pragma once
// The fonts the windows name, mapped to free look-alikes on this platform.

#include <QFont>

void installFontSubstitutes();
// "Book Antiqua" and the like at a point size (fractions such as 11.25 kept).
QFont namedFont(const QString& family, double points, bool bold = false);
