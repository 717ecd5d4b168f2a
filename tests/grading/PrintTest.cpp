// Printing the grade report: to a PDF file in place of a printer, Cancel in
// the printer dialog, and a printer that cannot start.

#include <QAction>
#include <QFile>
#include <QPrinter>

#include "GradeWindowFixture.h"
#include "platform/Printing.h"

namespace {

// The printer dialog as a test answers it: Print to a PDF file, or Cancel.
class ScriptedPrintDialog {
public:
    ScriptedPrintDialog() {
        m_previous = setPrintDialogPresenter([this](QPrinter& printer, QWidget*) {
            ++shown;
            if (cancel) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
            printer.setCopyCount(copies);
            return true;
        });
    }
    ~ScriptedPrintDialog() { setPrintDialogPresenter(m_previous); }

    QString outputFile;
    bool cancel = false;
    int copies = 1;
    int shown = 0;

private:
    PrintDialogPresenter m_previous;
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class PrintReport : public GradeWindowFixture {
protected:
    void SetUp() override {
        GradeWindowFixture::SetUp();
        category(1, "Routing");
        singleAnswers(3, 2);
        grade = openGrade();
        dialog.outputFile = file("report.pdf");
    }

    frmGrade* grade = nullptr;
    ScriptedPrintDialog dialog;
};

TEST_F(PrintReport, PrintsTheReportToThePrinterChosen) {
    grade->grab().save("/tmp/grade.png");
    clickButton(grade, "cmdPrint");
    EXPECT_EQ(dialog.shown, 1);
    const QByteArray pdf = fileBytes(dialog.outputFile);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    EXPECT_GT(pdf.size(), 1000);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(PrintReport, CancelPrintsNothing) {
    dialog.cancel = true;
    clickButton(grade, "cmdPrint");
    grade->findChild<QAction*>("mnuScreen")->trigger();
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_FALSE(QFile::exists(dialog.outputFile));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(PrintReport, APrinterThatCannotStartIsReported) {
    dialog.outputFile = file("no such folder/report.pdf");
    clickButton(grade, "cmdPrint");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.last().text.endsWith("Please connect the Printer")) << msgs.last().text.toStdString();
    EXPECT_EQ(msgs.last().icon, MsgIcon::None);
    EXPECT_EQ(msgs.last().title, "");

    // Print Screen fails without a word.
    msgs.clear();
    grade->findChild<QAction*>("mnuScreen")->trigger();
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(PrintReport, PrintScreenPrintsTheReport) {
    auto* screen = grade->findChild<QAction*>("mnuScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isEnabled());
    dialog.copies = 2;  // one job a copy, each to the same file here
    screen->trigger();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(fileBytes(dialog.outputFile).startsWith("%PDF"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}
