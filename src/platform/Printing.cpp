#include "platform/Printing.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace {

bool realDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogPresenter& presenter() {
    static PrintDialogPresenter p = realDialog;
    return p;
}

PrintJobListener& jobListener() {
    static PrintJobListener l;
    return l;
}

}  // namespace

PrintJobListener setPrintJobListener(PrintJobListener listener) {
    PrintJobListener previous = jobListener();
    jobListener() = std::move(listener);
    return previous;
}

bool showPrintDialog(QPrinter& printer, QWidget* parent) { return presenter()(printer, parent); }

PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter next) {
    PrintDialogPresenter previous = presenter();
    presenter() = next ? std::move(next) : PrintDialogPresenter(realDialog);
    return previous;
}

QString printWidgetImage(QWidget* widget, QPrinter& printer) {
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
    if (jobListener()) jobListener()(printer);
    return {};
}
