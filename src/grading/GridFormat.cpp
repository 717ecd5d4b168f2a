/*
 * Builds report grids from a format string and fills their cells. setFormatString makes the
 * columns, header items and designed widths; shareGridWidth reads those header texts and widths
 * back to fit the columns to the grid, so it must run after the format is set and again once the
 * rows are in. setGridText copies each column's alignment from its header item, so cells follow
 * the format too.
 */
#include "grading/GridFormat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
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
    // An empty format still splits into one piece, giving one column with an empty header.
    const QStringList pieces = format.split(u'|');
    grid->setColumnCount(int(pieces.size()));
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    for (int c = 0; c < pieces.size(); ++c) {
        QString text = pieces[c];
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        // Only a leading alignment character is stripped; a piece like "Name" keeps its first
        // letter and is left-aligned.
        if (!text.isEmpty() && QStringLiteral("<^>").contains(text.front())) {
            align = alignmentOf(text.front());
            text.remove(0, 1);
        }
        auto* header = new QTableWidgetItem(text.trimmed());
        header->setTextAlignment(align);
        grid->setHorizontalHeaderItem(c, header);
        // The width is measured on the untrimmed text, so trailing blanks widen the column while
        // the header shows it trimmed.
        grid->setColumnWidth(c, metrics.horizontalAdvance(text) + padding);
    }
}

void shareGridWidth(QTableWidget* grid, int stretchColumn) {
    const int columns = grid->columnCount();
    if (columns == 0) return;
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) + 4;
    // Room for the vertical scroll bar when the rows will need it.
    int rowsHeight = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->height();
    for (int r = 0; r < grid->rowCount(); ++r) rowsHeight += grid->rowHeight(r);
    const bool scrolls = grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                         (grid->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                          rowsHeight > grid->height() - 2 * grid->frameWidth());
    const int room =
        grid->width() - 2 * grid->frameWidth() -
        (scrolls ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar()) : 0);
    QVector<int> least(columns), wanted(columns);
    int leastSum = 0, wantedSum = 0;
    for (int c = 0; c < columns; ++c) {
        const QTableWidgetItem* header = grid->horizontalHeaderItem(c);
        // A column's least width fits its header text, which setFormatString stored trimmed, plus
        // the padding.
        least[c] = (header ? metrics.horizontalAdvance(header->text()) : 0) + padding;
        wanted[c] = qMax(least[c], grid->columnWidth(c));
        leastSum += least[c];
        wantedSum += wanted[c];
    }
    QVector<int> width = wanted;
    if (stretchColumn >= 0 && stretchColumn < columns) {
        // For example room 500 and wanted widths 100, 150, 100 with column 1 stretching give it
        // 300, so the total meets the room exactly.
        width[stretchColumn] = qMax(least[stretchColumn], room - (wantedSum - wanted[stretchColumn]));
        wantedSum += width[stretchColumn] - wanted[stretchColumn];
    }
    if (wantedSum != room) {
        // Above its least width each column gives or takes in proportion.
        const int spare = qMax(0, room - leastSum);
        const int above = wantedSum - leastSum;
        for (int c = 0; c < columns; ++c)
            width[c] = above > 0 ? least[c] + int(qint64(width[c] - least[c]) * spare / above)
                                 : least[c] + spare / columns;
    }
    int used = 0;
    for (int c = 0; c < columns - 1; ++c) used += width[c];
    // Integer division can leave a few pixels over; the last column never shrinks under its least,
    // so the grid may then overflow the room.
    width[columns - 1] = qMax(least[columns - 1], room - used);  // the rounding goes to the last
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, width[c]);
}

void setEmptyLines(QTableWidget* grid, int firstRow) {
    for (int row = firstRow; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(row, column, item);
        }
}

void setGridText(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Cells of a column without a header item keep the default alignment.
    if (const QTableWidgetItem* header = grid->horizontalHeaderItem(column))
        item->setTextAlignment(Qt::Alignment(header->textAlignment()));
    grid->setItem(row, column, item);
}

QString gridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}
