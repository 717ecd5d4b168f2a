// The printing module (quorend-print.so): the printer dialog and the print
// of a window's image, loaded by the program's first print (see
// platform/Printing.h).
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <memory>

#include "platform/Printing.h"

namespace {

// One job: `widget`'s image on one page. Returns empty on success, else what
// went wrong.
QString printImage(QWidget* widget, QPrinter& printer, const PrintJobListener& listener) {
    if (!printer.isValid()) return QStringLiteral("No printer is available.");
    // The window's image, drawn at three times the screen's resolution so
    // that its text stays sharp on paper.
    constexpr int kSharpness = 3;
    const QSize size = widget->size();
    QImage image(size * kSharpness, QImage::Format_RGB32);
    image.setDevicePixelRatio(kSharpness);
    image.fill(Qt::white);
    {
        QPainter onImage(&image);
        widget->render(&onImage, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        return QStringLiteral("The printer %1 could not be started.").arg(target);
    }
    // One page, the image scaled to fit it and centred.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = qMin(page.width() / size.width(), page.height() / size.height());
    const QSizeF shown(size.width() * scale, size.height() * scale);
    painter.drawImage(QRectF(QPointF((page.width() - shown.width()) / 2, (page.height() - shown.height()) / 2), shown),
                      image);
    if (!painter.end()) return QStringLiteral("The page could not be handed to the printer.");
    if (listener) listener(printer);
    return {};
}

// The jobs of a print whose dialog was answered.
PrintOutcome printChosen(QWidget* widget, QPrinter& printer, PrintCopies copies, const PrintJobListener& listener) {
    PrintOutcome outcome;
    outcome.chosen = true;
    if (copies == PrintCopies::OneJob) {
        outcome.error = printImage(widget, printer, listener);
        return outcome;
    }
    const int count = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    for (int i = 0; i < count && outcome.error.isEmpty(); ++i) outcome.error = printImage(widget, printer, listener);
    return outcome;
}

}  // namespace

extern "C" Q_DECL_EXPORT void quorendPrintWindow(QWidget* widget, PrintCopies copies,
                                                 const PrintDialogPresenter* presenter,
                                                 const PrintJobListener* listener, const PrintDone* done) {
    const PrintDone finished = *done ? *done : PrintDone([](const PrintOutcome&) {});
    if (*presenter) {
        QPrinter printer(QPrinter::HighResolution);
        finished((*presenter)(printer, widget) ? printChosen(widget, printer, copies, *listener) : PrintOutcome{});
        return;
    }
    // The real dialog, window-modal and without a loop of its own (open, not
    // exec): the print goes on from its answer. The printer lives as long as
    // the dialog.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer.get(), widget);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> target(widget);
    const PrintJobListener jobs = *listener;
    QObject::connect(dialog, &QDialog::finished, dialog, [=](int result) {
        if (!target) return;
        finished(result == QDialog::Accepted ? printChosen(target, *printer, copies, jobs) : PrintOutcome{});
    });
    dialog->open();
}
