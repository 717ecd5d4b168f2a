#pragma once
// Printing a window's image: the printer dialog, through a seam that tests
// replace (a test's dialog points the printer at a PDF file, or cancels), and
// the print of a widget as it looks on screen.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Shows the printer dialog for `printer`; true when the candidate chose to
// print (the printer then holds the choices made: printer, orientation,
// copies), false for Cancel.
using PrintDialogPresenter = std::function<bool(QPrinter& printer, QWidget* parent)>;

bool showPrintDialog(QPrinter& printer, QWidget* parent);
// Replaces the dialog; returns the previous one. An empty one restores the
// real dialog.
PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter presenter);

// Told of every print job handed to the printer (one a copy of Print
// Screen); returns the previous listener. Tests use it to see each job.
using PrintJobListener = std::function<void(const QPrinter& printer)>;
PrintJobListener setPrintJobListener(PrintJobListener listener);

// Prints `widget` with everything on it, as one page scaled to fit the page
// and centred on it. Returns empty on success, else what went wrong.
QString printWidgetImage(QWidget* widget, QPrinter& printer);
