/*
 * Hands each print to the printing module's one function along with the dialog presenter, the job
 * listener and the whole-file writer, the first two held in function-local statics that the
 * setters swap.
 */
#include "platform/Printing.h"

#include "platform/ProgramModule.h"
#include "platform/WholeFile.h"

namespace {

PrintDialogPresenter& presenter() {
    static PrintDialogPresenter p;
    return p;
}

PrintJobListener& jobListener() {
    static PrintJobListener l;
    return l;
}

// The module's one function; an empty presenter stands for the real dialog.
using PrintWindowFn = void (*)(QWidget*, PrintCopies, const PrintDialogPresenter*, const PrintJobListener*,
                               const PrintDone*, WholeFileWriter);

ProgramModule& printModule() {
    static ProgramModule module(QStringLiteral("quorend-print.so"), QStringLiteral("printing"), "quorendPrintWindow");
    return module;
}

}  // namespace

// Copies out the old presenter before replacing it, so that a test can put it back.
PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter next) {
    PrintDialogPresenter previous = presenter();
    presenter() = std::move(next);
    return previous;
}

PrintJobListener setPrintJobListener(PrintJobListener listener) {
    PrintJobListener previous = jobListener();
    jobListener() = std::move(listener);
    return previous;
}

void printWindowImage(QWidget* widget, PrintCopies copies, PrintDone done) {
    PrintOutcome failed;
    // When the module cannot be loaded or lacks the function, done hears at once of nothing chosen
    // and of the loader's message.
    if (const auto print = printModule().function<PrintWindowFn>(&failed.error))
        print(widget, copies, &presenter(), &jobListener(), &done, &wholefile::write);
    else if (done)
        done(failed);
}

void setPrintModule(const QString& path) { printModule().setPath(path); }
