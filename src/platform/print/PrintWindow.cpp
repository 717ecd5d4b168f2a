// The printing module (quorend-print.so): the printer dialog and the print
// of a window's image, loaded by the program's first print (see
// platform/Printing.h).
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "platform/Printing.h"

namespace {

// The printer dialog's own modal loop. Only the grade window prints, and it
// is loaded once the exam has ended (its clock stopped), so no exam is
// running while this loop does; tests put their presenter in its place.
bool realDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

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

}  // namespace

extern "C" Q_DECL_EXPORT void quorendPrintWindow(QWidget* widget, PrintCopies copies,
                                                 const PrintDialogPresenter* presenter,
                                                 const PrintJobListener* listener, PrintOutcome* outcome) {
    QPrinter printer(QPrinter::HighResolution);
    outcome->chosen = *presenter ? (*presenter)(printer, widget) : realDialog(printer, widget);
    if (!outcome->chosen) return;
    if (copies == PrintCopies::OneJob) {
        outcome->error = printImage(widget, printer, *listener);
        return;
    }
    const int count = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    for (int i = 0; i < count && outcome->error.isEmpty(); ++i) outcome->error = printImage(widget, printer, *listener);
}
