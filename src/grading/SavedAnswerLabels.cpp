#include "grading/SavedAnswerLabels.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "grading/TypeRules.h"
#include "platform/Cp1252.h"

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

const LabelInfo* labelOfLine(QStringView label) {
    const qsizetype colon = label.indexOf(QLatin1Char(':'));
    return labelNamed((colon < 0 ? label : label.left(colon)).trimmed());
}

Kind kindOf(const LabelInfo& info, bool typedSelections) {
    if (info.kind == Kind::Selection) return typedSelections ? Kind::Text : Kind::Integer;
    return info.kind;
}

LineValue lineValue(const QVariant& value, const LabelInfo* info, const QString& label, Kind kind, bool key) {
    // Most values: an integer column read back as the same integer.
    if (kind == Kind::Integer && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)) {
        const qint64 v = value.toLongLong();
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return {QString::number(v), {}};
    }
    LineValue line{plainText(value), {}};
    QString& text = line.text;
    const auto shown = [&] { return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text; };
    const auto name = [&] { return label.trimmed(); };
    // The replay splits lines at the line feed alone and takes one carriage
    // return before it for the line's end: any other stays in the value.
    if (!info) {
        line.why = QStringLiteral("the label \"%1\" is not read back").arg(name());
    } else if (text.contains(QLatin1Char('\n'))) {
        line.why = QStringLiteral("the answer \"%1\" holds a line break").arg(shown());
    } else if (kind != Kind::Text) {
        double n = 0;
        if (!readNumber(text, kind == Kind::Integer, &n) || (!key && !value.isNull() && n != value.toDouble()))
            line.why = QStringLiteral("the value \"%1\" of \"%2\" cannot be kept").arg(shown(), name());
        else if (!key && value.isNull())  // written as nothing, read back as 0
            line.why = QStringLiteral("the empty value of \"%1\" would come back as 0").arg(name());
        else if (!key && text.trimmed().isEmpty())  // a blank text is no number: it too reads back as 0
            line.why = QStringLiteral("the value \"%1\" of \"%2\" would come back as 0").arg(text, name());
        else if (!key)
            text = kind == Kind::Integer ? QString::number(qint64(n)) : plainText(n);  // the number's own form
    } else if (info->label == Label::QType && (text.trimmed() != text || !cp1252::holds(text))) {
        line.why = QStringLiteral("the type code \"%1\" cannot be kept").arg(shown());
    } else if (info->label != Label::Answer && !cp1252::holds(text)) {
        // A letter the code page lacks would come back as "?". (The bank's
        // answer is written for the reader only: the replay never reads it
        // back.)
        line.why = (info->label == Label::AnsSel ? QStringLiteral("the answer \"%1\"").arg(shown())
                                                 : QStringLiteral("the value \"%1\" of \"%2\"").arg(shown(), name())) +
            QStringLiteral(" cannot be kept: the file's code page lacks %1")
                .arg(cp1252::quotedEach(cp1252::lacked(text)));
    } else if (info->label == Label::AnsSel && text.size() > typerules::kTypedAnswerBytes) {
        // A file of such answers is larger than the reopening reads.
        line.why = QStringLiteral("the answer \"%1\" holds %2 letters, more than the %3 a reopening reads")
                       .arg(shown())
                       .arg(text.size())
                       .arg(typerules::kTypedAnswerBytes);
    }
    return line;
}

}  // namespace savedlabels
