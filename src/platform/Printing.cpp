#include "platform/Printing.h"

#include "platform/ProgramModule.h"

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
                               PrintOutcome*);

ProgramModule& printModule() {
    static ProgramModule module(QStringLiteral("quorend-print.so"), QStringLiteral("printing"), "quorendPrintWindow");
    return module;
}

}  // namespace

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

PrintOutcome printWindowImage(QWidget* widget, PrintCopies copies) {
    PrintOutcome outcome;
    if (const auto print = printModule().function<PrintWindowFn>(&outcome.error))
        print(widget, copies, &presenter(), &jobListener(), &outcome);
    return outcome;
}

void setPrintModule(const QString& path) { printModule().setPath(path); }
