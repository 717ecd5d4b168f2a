#pragma once
// The report grids (categories of the grade window, the saved results) are
// designed with a format string: one column per "|"-separated piece, the
// piece's first character its alignment ("<" left, "^" centred, ">" right),
// the rest its header, whose trailing blanks widen the column.

#include <QString>

class QTableWidget;

// Sets the grid's columns, headers and column widths from `format`.
void setFormatString(QTableWidget* grid, const QString& format);

// Shares the grid's width between its columns, so that every column shows and
// no part of the grid is left empty: each column keeps at least its header's
// text; the rest of the width goes to the columns in proportion to their
// designed widths, or all to `stretchColumn` when one is given. Room is kept
// for the vertical scroll bar when the rows need it: share again once the
// rows are in.
void shareGridWidth(QTableWidget* grid, int stretchColumn = -1);

// Puts `text` into a cell as a read-only item aligned as its column.
void setGridText(QTableWidget* grid, int row, int column, const QString& text);

// Fills the cells of the rows from `firstRow` on with empty items that cannot
// be selected: only lines that hold something are ever highlighted.
void setEmptyLines(QTableWidget* grid, int firstRow);

// The cell's text, empty for a cell without an item.
QString gridText(const QTableWidget* grid, int row, int column);
