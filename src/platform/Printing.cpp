#include "platform/Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

PrintDialogPresenter& presenter() {
    static PrintDialogPresenter p;
    return p;
}

PrintJobListener& jobListener() {
    static PrintJobListener l;
    return l;
}

QString& printModule() {
    static QString path;
    return path;
}

// The module's one function; an empty presenter stands for the real dialog.
using PrintWindowFn = void (*)(QWidget*, PrintCopies, const PrintDialogPresenter*, const PrintJobListener*,
                               PrintOutcome*);

PrintWindowFn printFunction(QString* error) {
    static QString loadedFrom;
    static PrintWindowFn print = nullptr;
    const QString path = printModule().isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorend-print.so"))
                             : printModule();
    if (print && loadedFrom == path) return print;
    print = nullptr;
    QLibrary module(path);  // once loaded it stays: the function is kept
    if (!module.load()) {
        *error = QStringLiteral("The printing module cannot be loaded: %1").arg(module.errorString());
        return nullptr;
    }
    print = reinterpret_cast<PrintWindowFn>(module.resolve("quorendPrintWindow"));
    if (!print) *error = QStringLiteral("The printing module cannot be used: %1").arg(module.errorString());
    loadedFrom = path;
    return print;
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
    if (const PrintWindowFn print = printFunction(&outcome.error))
        print(widget, copies, &presenter(), &jobListener(), &outcome);
    return outcome;
}

void setPrintModule(const QString& path) { printModule() = path; }
