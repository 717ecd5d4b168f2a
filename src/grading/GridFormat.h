#pragma once
// The report grids (categories of the grade window, the saved results) are
// designed with a format string: one column per "|"-separated piece, the
// piece's first character its alignment ("<" left, "^" centred, ">" right),
// the rest its header, whose trailing blanks widen the column.

#include <QString>

class QTableWidget;

// Sets the grid's columns, headers and column widths from `format`.
void setFormatString(QTableWidget* grid, const QString& format);

// Puts `text` into a cell as a read-only item aligned as its column.
void setGridText(QTableWidget* grid, int row, int column, const QString& text);

// The cell's text, empty for a cell without an item.
QString gridText(const QTableWidget* grid, int row, int column);
