#include "grading/GridFormat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace {

Qt::Alignment alignmentOf(QChar c) {
    if (c == u'^') return Qt::AlignHCenter | Qt::AlignVCenter;
    if (c == u'>') return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void setFormatString(QTableWidget* grid, const QString& format) {
    const QStringList pieces = format.split(u'|');
    grid->setColumnCount(int(pieces.size()));
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    for (int c = 0; c < pieces.size(); ++c) {
        QString text = pieces[c];
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (!text.isEmpty() && QStringLiteral("<^>").contains(text.front())) {
            align = alignmentOf(text.front());
            text.remove(0, 1);
        }
        auto* header = new QTableWidgetItem(text.trimmed());
        header->setTextAlignment(align);
        grid->setHorizontalHeaderItem(c, header);
        grid->setColumnWidth(c, metrics.horizontalAdvance(text) + padding);
    }
}

void setGridText(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (const QTableWidgetItem* header = grid->horizontalHeaderItem(column))
        item->setTextAlignment(Qt::Alignment(header->textAlignment()));
    grid->setItem(row, column, item);
}

QString gridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}
