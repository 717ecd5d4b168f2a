#pragma once
// Printing a window's image: the printer dialog, through a seam that tests
// replace (a test's dialog points the printer at a PDF file, or cancels), and
// the print of a widget as it looks on screen.
//
// The printing itself lives in a module of its own, quorend-print.so beside
// the program, loaded by the first print: a start of the program does not
// load the printing library. The dialog and the listener below are handed to
// it with each print, and so is the program's writer of whole files
// (platform/WholeFile.h), by which a print to a file is written.

#include <QByteArray>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Shows the printer dialog for `printer`; true when the candidate chose to
// print (the printer then holds the choices made: printer, orientation,
// copies), false for Cancel.
using PrintDialogPresenter = std::function<bool(QPrinter& printer, QWidget* parent)>;

// Replaces the dialog; returns the previous one. An empty one restores the
// real dialog, which is opened without a loop of its own: the print goes on
// when the candidate closes it, while the program's events keep running.
PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter presenter);

// Told of every print job handed to the printer (one a copy of Print
// Screen); returns the previous listener. Tests use it to see each job.
using PrintJobListener = std::function<void(const QPrinter& printer)>;
PrintJobListener setPrintJobListener(PrintJobListener listener);

// Writes a file whole, or says why not (wholefile::write).
using WholeFileWriter = QString (*)(const QString& path, const QByteArray& bytes);

enum class PrintCopies {
    OneJob,         // the copies chosen are left to the printer
    OneJobPerCopy,  // one job for each copy chosen, stopping at the first failure
};

struct PrintOutcome {
    bool chosen = false;  // the candidate chose to print in the dialog
    QString error;        // empty when every job was handed to the printer (or none was asked for)
    // The error is a print to a file that could not be made or written (a
    // full disk, a folder that is not there), not the printer's own.
    bool fileFailed = false;
};

// Shows the printer dialog and prints `widget` with everything on it, each
// job one page, the image scaled to fit the page and centred on it (a print
// to a file is written whole, or fails); `done` is
// told the outcome once the dialog is closed and the jobs handed over (at
// once with a test's dialog). A module that cannot be loaded is an error with
// nothing chosen. Nothing is printed, and `done` is not told, when `widget`
// is gone by the time the dialog closes.
using PrintDone = std::function<void(const PrintOutcome& outcome)>;
void printWindowImage(QWidget* widget, PrintCopies copies, PrintDone done);

// Where printWindowImage finds its module (programs not built beside it,
// such as the tests); empty: beside the running program.
void setPrintModule(const QString& path);
