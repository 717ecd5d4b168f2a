#include "grading/SavedAnswerLabels.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace savedlabels {

bool readNumber(QStringView value, bool integer, double* out) {
    const QStringView v = value.trimmed();
    if (v.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    if (integer) {  // most values: a plain integer, read as one
        const qlonglong i = v.toLongLong(&ok);
        if (ok) {
            if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max()) return false;
            *out = double(i);
            return true;
        }
    }
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    if (!integer) {
        *out = d;
        return true;
    }
    const double n = std::nearbyint(d);  // the default rounding mode rounds halves to even
    if (n < double(std::numeric_limits<qint32>::min()) || n > double(std::numeric_limits<qint32>::max())) return false;
    *out = n;
    return true;
}

QString plainText(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);  // reads back as the same number
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

const LabelInfo* labelNamed(QStringView name) {
    for (const LabelInfo& l : kLabels)
        if (name == l.name) return &l;
    return nullptr;
}

Kind kindOf(const LabelInfo& info, bool typedSelections) {
    if (info.kind == Kind::Selection) return typedSelections ? Kind::Text : Kind::Integer;
    return info.kind;
}

}  // namespace savedlabels
