// Printing the grade report: to a PDF file in place of a printer, Cancel in
// the printer dialog, and a printer that cannot start.

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QTimer>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include "GradeWindowFixture.h"
#include "platform/Printing.h"
#include "platform/WholeFile.h"
#include "platform/ShellWord.h"

namespace {

// The printer dialog as a test answers it: Print to a PDF file, or Cancel.
// Every job handed to the printer is kept as it was printed.
class ScriptedPrintDialog {
public:
    ScriptedPrintDialog() {
        m_previous = setPrintDialogPresenter([this](QPrinter& printer, QWidget*) {
            ++shown;
            if (cancel) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);  // none: the print goes to the printer itself
            printer.setCopyCount(copies);
            return true;
        });
        m_previousListener = setPrintJobListener([this](const QPrinter& printer) {
            jobs << fileBytes(printer.outputFileName());
            jobCopies << printer.copyCount();
        });
    }
    ~ScriptedPrintDialog() {
        setPrintDialogPresenter(m_previous);
        setPrintJobListener(m_previousListener);
    }

    QString outputFile;
    bool cancel = false;
    int copies = 1;
    int shown = 0;
    QList<QByteArray> jobs;  // each job's PDF
    QList<int> jobCopies;    // the copies each job asked the printer for

private:
    PrintDialogPresenter m_previous;
    PrintJobListener m_previousListener;
};

// What a PDF page of the report holds: its pages, and the size of the one
// picture on them (the window's image).
struct PdfContent {
    int pages = 0;
    QSize picture;
};
PdfContent readPdf(const QByteArray& pdf) {
    PdfContent c;
    const QString text = QString::fromLatin1(pdf);
    c.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s*(\\d+)\\s*/Height\\s*(\\d+)"));
    const QRegularExpressionMatch m = image.match(text);
    if (m.hasMatch()) c.picture = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return c;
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
    clickButton(grade, "cmdPrint");
    EXPECT_EQ(dialog.shown, 1);
    ASSERT_EQ(dialog.jobs.size(), 1);
    const QByteArray pdf = fileBytes(dialog.outputFile);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    // One page holding the window's image, drawn sharp at three times its pixels.
    const PdfContent page = readPdf(pdf);
    EXPECT_EQ(page.pages, 1);
    EXPECT_EQ(page.picture, grade->size() * 3);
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

// The printer's own failure asks for the printer, in one plain box.
TEST_F(PrintReport, APrinterThatCannotStartIsReported) {
    dialog.outputFile.clear();  // to the printer the dialog left chosen: none that can start here
    clickButton(grade, "cmdPrint");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith("The printer")) << msgs.last().text.toStdString();
    // A printer without a name reads right too.
    EXPECT_FALSE(msgs.last().text.contains("  ")) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.endsWith("Please connect the Printer")) << msgs.last().text.toStdString();
    EXPECT_EQ(msgs.last().icon, MsgIcon::None);
    EXPECT_EQ(msgs.last().title, "");
    EXPECT_TRUE(dialog.jobs.isEmpty());

    // Print Screen fails without a word.
    msgs.clear();
    grade->findChild<QAction*>("mnuScreen")->trigger();
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// A print to a file is written whole or reported: a file that cannot be
// written leaves no file, and the candidate is told why; the printer has no
// part in it, so the box does not ask for one.
TEST_F(PrintReport, APrintToAFileThatCannotBeWrittenSaysWhy) {
    const struct {
        const char* name;
        const char* file;
        bool fullDisk;  // the disk cannot hold the document
        const char* says;
    } cases[] = {
        {"a full disk", "report.pdf", true,
         "the disk is full (No space left on device); free some space on it and try again."},
        {"a folder that is not there", "no such folder/report.pdf", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        dialog.outputFile = file(c.file);
        const auto fullDisk = [](const QString&, const QByteArray&) {
            return wholefile::fullDiskReason("No space left on device");
        };
        const wholefile::Writer real = wholefile::setWriter(c.fullDisk ? wholefile::Writer(fullDisk) : nullptr);
        clickButton(grade, "cmdPrint");
        wholefile::setWriter(real);
        ASSERT_EQ(msgs.shown().size(), 1);
        const QString said = msgs.last().text;
        EXPECT_TRUE(said.startsWith("The print could not be written to " + quoted(dialog.outputFile) + ": "))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(c.says)) << said.toStdString();
        EXPECT_FALSE(said.contains("Printer")) << said.toStdString();
        EXPECT_EQ(msgs.last().icon, MsgIcon::None);
        EXPECT_TRUE(dialog.jobs.isEmpty());
        EXPECT_FALSE(QFile::exists(dialog.outputFile));
    }
}

TEST_F(PrintReport, PrintScreenPrintsTheReport) {
    auto* screen = grade->findChild<QAction*>("mnuScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isEnabled());
    dialog.copies = 2;
    screen->trigger();
    EXPECT_EQ(dialog.shown, 1);
    // One print job a copy, each one copy of the one-page report.
    ASSERT_EQ(dialog.jobs.size(), 2);
    EXPECT_EQ(dialog.jobCopies, (QList<int>{1, 1}));
    for (const QByteArray& job : dialog.jobs) {
        EXPECT_TRUE(job.startsWith("%PDF"));
        const PdfContent page = readPdf(job);
        EXPECT_EQ(page.pages, 1);
        EXPECT_EQ(page.picture, grade->size() * 3);
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The real printer dialog runs no loop of its own: the command returns with
// the dialog open, the program's events (the exam clock's among them) keep
// running, and the print goes on from the dialog's answer.
TEST_F(PrintReport, TheRealDialogOpensWithoutALoopOfItsOwn) {
    const PrintDialogPresenter scripted = setPrintDialogPresenter({});
    const auto openDialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) return d;
        return static_cast<QPrintDialog*>(nullptr);
    };
    // Were the dialog run in a loop of its own, this would end it, and the
    // command would come back with no dialog open.
    QTimer::singleShot(2000, grade, [openDialog] {
        if (QPrintDialog* d = openDialog()) d->reject();
    });
    for (int run = 0; run < 2; ++run) {
        if (run == 0)
            clickButton(grade, "cmdPrint");
        else
            grade->findChild<QAction*>("mnuScreen")->trigger();
        QPrintDialog* open = openDialog();
        ASSERT_NE(open, nullptr) << "run " << run;
        EXPECT_NE(open->windowModality(), Qt::NonModal);
        open->reject();
    }
    setPrintDialogPresenter(scripted);
    EXPECT_TRUE(dialog.jobs.isEmpty());
    EXPECT_FALSE(QFile::exists(dialog.outputFile));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(PrintReport, WithoutThePrintingModuleBothCommandsSaySoAndPrintNothing) {
    setPrintModule(file("no-such-folder/quorend-print.so"));
    clickButton(grade, "cmdPrint");
    grade->findChild<QAction*>("mnuScreen")->trigger();
    setPrintModule(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend-print.so"));
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_FALSE(QFile::exists(dialog.outputFile));
    ASSERT_EQ(msgs.shown().size(), 2);
    for (const auto& shown : msgs.shown())
        EXPECT_TRUE(shown.text.startsWith("The printing module cannot be loaded")) << shown.text.toStdString();
}
