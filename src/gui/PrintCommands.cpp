/*
 * Adds the print entries to the File menu and carries them out. Printing and preview each set up a
 * printer of their own and meet in paint, which lays the table out and draws it on the calling
 * thread. The PDF route runs inside the window's dispatch: it checks the page count, asks for a
 * file name and ends in writePdf, which exports as stoppable work. Both routes take the table and
 * its file name from forms_ at the time of use.
 */
#include "PrintCommands.h"

#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "FileNames.h"
#include "MainWindow.h"
#include "app/Forms.h"
#include "app/StoppableWork.h"
#include "print/PdfExport.h"
#include "print/TablePainter.h"
#include "units/Error.h"
#include "units/WorkProgress.h"

namespace verilune {

namespace {

// These are starting values: the print and preview dialogs work on the same printer and may change
// them.
void SetUpPrinter(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

PrintCommands::PrintCommands(Forms& forms, MainWindow& window, QMenu& fileMenu, QAction& exitEntry)
    : QObject(&window), forms_(forms), window_(window) {
    // insertAction with a null position appends, which is what happens when Exit is the last entry
    // or is not in this menu. With Open, Exit and one recent file, exitAt is 1 and after is the
    // recent file. Each insertion goes directly before after, so the new entries keep the order in
    // which they are added.
    QAction* after = nullptr;
    const QList<QAction*> entries = fileMenu.actions();
    const qsizetype exitAt = entries.indexOf(&exitEntry);
    if (exitAt >= 0 && exitAt + 1 < entries.size()) {
        after = entries.at(exitAt + 1);
    }
    const auto add = [&](const QString& caption, const char* name, const QKeySequence& key) {
        auto* entry = new QAction(caption, &fileMenu);
        entry->setObjectName(QString::fromLatin1(name));
        entry->setShortcut(key);
        fileMenu.insertAction(after, entry);
        return entry;
    };
    fileMenu.insertSeparator(after);
    Print1 = add(QStringLiteral("&Print..."), "Print1", QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintPreview1 = add(QStringLiteral("Print pre&view"), "PrintPreview1", {});
    ExportPdf1 = add(QStringLiteral("Export to P&DF..."), "ExportPdf1", {});
    connect(Print1, &QAction::triggered, this, &PrintCommands::print);
    connect(PrintPreview1, &QAction::triggered, this, &PrintCommands::preview);
    connect(ExportPdf1, &QAction::triggered, this, &PrintCommands::askForPdf);
}

bool PrintCommands::paint(QPrinter& printer) {
    const TablePainter painter(forms_.frmDecisionTable,
                               forms_.frmDecisionTableMain.CurrentFileName);
    // Laid out anew for each call, because the page settings of the printer may have changed since
    // the last one.
    const PrintLayout layout = painter.LayoutFor(printer);
    if (!layout.Printable()) {
        // paint is called from Qt's signals, where an exception must not escape into the event
        // loop. Throwing inside dispatch sends the message the way of a failed command instead.
        window_.dispatch([&layout] { throw Error(TooManyPagesMessage(layout.PageCount())); });
        return false;
    }
    // The platform's print dialogs draw on the window's thread, as they ask.
    QPainter canvas(&printer);
    UnwatchedWork unwatched;
    painter.PaintAll(printer, canvas, layout, unwatched);
    return true;
}

void PrintCommands::print() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, &window_);
    if (dialog.exec() == QDialog::Accepted) {
        paint(printer);
    }
}

void PrintCommands::preview() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, &window_);
    // The preview asks for its pages while exec() runs, and again when the page settings change,
    // so paint may run several times for one dialog.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* shown) { paint(*shown); });
    dialog.exec();
}

void PrintCommands::askForPdf() {
    window_.dispatch([this] { chooseAndExportPdf(); });
}

void PrintCommands::chooseAndExportPdf() {
    // A table of too many pages is refused before a file name is asked for.
    CheckTablePdfPages(forms_.frmDecisionTable);
    const std::string& current = forms_.frmDecisionTableMain.CurrentFileName;
    QString proposed = current.empty() ? QStringLiteral("table.pdf") : FromFileName(current);
    // Swaps the four characters of the table's extension for the new one, whatever their case:
    // Rates.DTF is proposed as Rates.pdf.
    if (proposed.endsWith(QStringLiteral(".dtf"), Qt::CaseInsensitive)) {
        proposed = proposed.left(proposed.size() - 4) + QStringLiteral(".pdf");
    }
    const QString chosen = QFileDialog::getSaveFileName(
        &window_, QStringLiteral("Export to PDF"), proposed, QStringLiteral("PDF file (*.pdf)"));
    // An empty name means that the user cancelled, and then nothing is written.
    if (!chosen.isEmpty()) {
        writePdf(chosen);
    }
}

void PrintCommands::exportPdf(const QString& fileName) {
    window_.dispatch([this, &fileName] { writePdf(fileName); });
}

void PrintCommands::writePdf(const QString& fileName) {
    // The pages are drawn off the window's thread, which paints meanwhile; the work only reads
    // the document, which no other command changes while it runs. A stop writes nothing.
    const std::string outPath = ToFileName(fileName);
    // The work holds outPath by reference, so RunStoppableWrite must not return before the work
    // has ended.
    RunStoppableWrite(forms_.platform, "Exporting the table...", [&](WorkProgress& progress) {
        ExportTablePdf(forms_.frmDecisionTable, forms_.frmDecisionTableMain.CurrentFileName,
                       outPath, progress);
    });
}

} // namespace verilune
