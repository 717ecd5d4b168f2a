#pragma once
// Places and sizes read from the question bank, in twips (15 to a pixel at
// 96 dpi), taken within what a window can hold.

#include <QVariant>

#include "platform/Twips.h"

namespace twips {

// The farthest a place or size read from the bank can reach: 32767 pixels,
// more than any screen a window stands on. A stored measure beyond it is
// taken as this bound (with its sign), so that the pixels of a place, and the
// edges of rectangles built from a place and a size, stay within an int.
constexpr int kMaxStored = 32767 * kPerPixel;

// A measure stored in the bank (an integer, a number with a fraction or a
// numeric text) as whole twips within +-kMaxStored, halves away from zero;
// Null and what is not a number read 0.
int fromStored(const QVariant& value);

}  // namespace twips
