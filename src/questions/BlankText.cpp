#include "questions/BlankText.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include "platform/Twips.h"

namespace blanktext {

Metrics metricsOf(const QFont& font) {
    const QFontMetrics fm(font);
    Metrics m;
    m.width = [fm](const QString& s) { return twips::fromPx(fm.horizontalAdvance(s)); };
    m.lineHeight = twips::fromPx(fm.height());
    m.wrappedHeight = [fm](const QString& s, int width) {
        const QRect r = fm.boundingRect(QRect(0, 0, twips::toPx(width), 100000), Qt::TextWordWrap, s);
        return twips::fromPx(qMax(r.height(), fm.height()));
    };
    return m;
}

QStringList splitLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r?\n"));
    QStringList lines = text.split(breaks);
    for (QString& l : lines) l.remove(QLatin1Char('\r'));
    return lines;
}

int countBlanks(const QString& text) {
    int n = 0;
    for (const QString& line : splitLines(text)) {
        for (int at = line.indexOf(kMarker); at >= 0; at = line.indexOf(kMarker, at + kMarker.size())) ++n;
    }
    return n;
}

int Layout::scrollMaximum(int frameHeight) const {
    int maximum = 0;
    for (const Line& l : lines)
        if (l.top + l.height > frameHeight) maximum = l.top + l.height;
    return maximum;
}

Layout build(const QString& text, const Options& options, const Metrics& metrics) {
    Layout out;
    out.left = options.left;
    QString room = kRoom;
    const int blank = metrics.width(QStringLiteral(" "));
    while (blank > 0 && metrics.width(room) < options.minRoom) room += QLatin1Char(' ');
    const int lineHeight = qMax(metrics.lineHeight, options.minLineHeight);
    int top = options.top;
    for (const QString& source : splitLines(text)) {
        Line line;
        line.top = top;
        line.height = lineHeight;
        const auto measure = [&] {
            if (!line.wrapped) line.width = metrics.width(line.text);
            if (!line.wrapped && options.wrapAt > 0 && line.width >= options.wrapAt) {
                line.wrapped = true;
                line.width = options.wrapWidth;
            }
            if (line.wrapped) line.height = qMax(lineHeight, metrics.wrappedHeight(line.text, line.width));
        };
        QString rest = source;
        for (int at = rest.indexOf(kMarker); at >= 0; at = rest.indexOf(kMarker)) {
            const QString piece = rest.left(at);
            if (!piece.trimmed().isEmpty()) line.text += piece;
            measure();
            out.blanks.append({int(out.lines.size()), options.left + line.width, line.top});
            line.text += room;
            rest = rest.mid(at + kMarker.size());
        }
        line.text += rest;
        measure();
        out.lines.append(line);
        top += line.height;
    }
    return out;
}

}  // namespace blanktext
