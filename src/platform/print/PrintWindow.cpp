// The printing module (quorend-print.so): the printer dialog and the print
// of a window's image, loaded by the program's first print (see
// platform/Printing.h).
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <memory>

#include "platform/Printing.h"
#include "platform/ShellWord.h"

namespace {

// Draws `image`, the picture of a window of `size`, on `page` (in the
// device's pixels), scaled to fit it and centred.
void drawPage(QPainter& painter, const QImage& image, QSize size, const QRectF& page) {
    const double scale = qMin(page.width() / size.width(), page.height() / size.height());
    const QSizeF shown(size.width() * scale, size.height() * scale);
    painter.drawImage(QRectF(QPointF((page.width() - shown.width()) / 2, (page.height() - shown.height()) / 2), shown),
                      image);
}

// A print to a file: the document made whole in memory, then written whole or
// not at all (the printer's own file says nothing of a write that fails, as
// on a full disk).
QString printToFile(QPrinter& printer, const QImage& image, QSize size, WholeFileWriter write) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&document);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setCreator(printer.creator());
    pdf.setTitle(printer.docName());
    QPainter painter;
    if (!painter.begin(&pdf))
        return QStringLiteral("The print to %1 could not be started.").arg(quoted(printer.outputFileName()));
    drawPage(painter, image, size, pdf.pageLayout().paintRectPixels(pdf.resolution()));
    if (!painter.end())
        return QStringLiteral("The page could not be made for %1.").arg(quoted(printer.outputFileName()));
    document.close();
    if (const QString failed = write(printer.outputFileName(), document.data()); !failed.isEmpty())
        return QStringLiteral("The print could not be written to %1: %2.")
            .arg(quoted(printer.outputFileName()), failed);
    return {};
}

// What one job did: empty on success, else what went wrong, and whether it
// was the file printed to.
struct JobOutcome {
    QString error;
    bool fileFailed = false;
};

// One job: `widget`'s image on one page.
JobOutcome printImage(QWidget* widget, QPrinter& printer, const PrintJobListener& listener, WholeFileWriter write) {
    if (!printer.isValid()) return {QStringLiteral("No printer is available.")};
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

    if (!printer.outputFileName().isEmpty()) {
        if (const QString failed = printToFile(printer, image, size, write); !failed.isEmpty()) return {failed, true};
    } else {
        QPainter painter;
        if (!painter.begin(&printer)) {
            const QString name = printer.printerName().trimmed();
            return {name.isEmpty() ? QStringLiteral("The printer could not be started.")
                                   : QStringLiteral("The printer %1 could not be started.").arg(quoted(name))};
        }
        // One page, the image scaled to fit it and centred.
        drawPage(painter, image, size, printer.pageLayout().paintRectPixels(printer.resolution()));
        if (!painter.end()) return {QStringLiteral("The page could not be handed to the printer.")};
    }
    if (listener) listener(printer);
    return {};
}

// The jobs of a print whose dialog was answered.
PrintOutcome printChosen(QWidget* widget, QPrinter& printer, PrintCopies copies, const PrintJobListener& listener,
                         WholeFileWriter write) {
    PrintOutcome outcome;
    outcome.chosen = true;
    const int jobs = copies == PrintCopies::OneJob ? 1 : qMax(1, printer.copyCount());
    if (copies == PrintCopies::OneJobPerCopy) printer.setCopyCount(1);
    for (int i = 0; i < jobs && outcome.error.isEmpty(); ++i) {
        const JobOutcome job = printImage(widget, printer, listener, write);
        outcome.error = job.error;
        outcome.fileFailed = job.fileFailed;
    }
    return outcome;
}

}  // namespace

extern "C" Q_DECL_EXPORT void quorendPrintWindow(QWidget* widget, PrintCopies copies,
                                                 const PrintDialogPresenter* presenter,
                                                 const PrintJobListener* listener, const PrintDone* done,
                                                 WholeFileWriter write) {
    const PrintDone finished = *done ? *done : PrintDone([](const PrintOutcome&) {});
    if (*presenter) {
        QPrinter printer(QPrinter::HighResolution);
        finished((*presenter)(printer, widget) ? printChosen(widget, printer, copies, *listener, write)
                                               : PrintOutcome{});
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
        finished(result == QDialog::Accepted ? printChosen(target, *printer, copies, jobs, write) : PrintOutcome{});
    });
    dialog->open();
}
