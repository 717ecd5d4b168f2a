/*
 * Turns a stored bank measure into whole twips, clamped before rounding so the int conversion
 * cannot overflow.
 */
#include "platform/BankMeasure.h"

#include <algorithm>
#include <cmath>

namespace twips {

int fromStored(const QVariant& value) {
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || std::isnan(d)) return 0;
    return int(std::round(std::clamp(d, -double(kMaxStored), double(kMaxStored))));
}

}  // namespace twips
