#include "PdfExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "TablePainter.h"
#include "units/AtomicFile.h"
#include "units/Error.h"
#include "units/WorkProgress.h"

namespace verilune {

namespace {

// The table's pages as the PDF's page gives them; a table of too many is refused.
PrintLayout PrintableLayout(const TablePainter& painter, const QPdfWriter& writer) {
    const PrintLayout layout = painter.LayoutFor(writer);
    if (!layout.Printable()) {
        throw Error(TooManyPagesMessage(layout.PageCount()));
    }
    return layout;
}

} // namespace

void SetUpTablePage(QPdfWriter& writer) {
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Verilune"));
}

void CheckTablePdfPages(const TfrmDecisionTable& table) {
    // A writer that no painter begins on writes nothing: it only measures the page.
    QBuffer nowhere;
    QPdfWriter writer(&nowhere);
    SetUpTablePage(writer);
    PrintableLayout(TablePainter(table, {}), writer);
}

void ExportTablePdf(const TfrmDecisionTable& table, const std::string& fileName,
                    const std::string& outPath, WorkProgress& progress) {
    // The pages go to memory first: a refused, stopped or failed drawing leaves no file, and the
    // file itself is then written whole or not at all. At most MaxPages pages are ever drawn.
    // The desktop calls this off its window's thread: the buffer and the writer are made, used
    // and dropped on the calling thread, and none of their signals reaches another.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const TablePainter painter(table, fileName);
    {
        QPdfWriter writer(&pdf);
        SetUpTablePage(writer);
        const PrintLayout layout = PrintableLayout(painter, writer);
        QPainter canvas(&writer);
        painter.PaintAll(writer, canvas, layout, progress);
    }
    // The painter's end finished the file in memory; a stop asked for meanwhile still counts.
    progress.Report(1, {});
    StopIfAsked(progress);
    AtomicFile file(outPath);
    file.Write(std::string_view(pdf.data().constData(), static_cast<std::size_t>(pdf.size())));
    file.Commit();
}

void ExportTablePdf(const TfrmDecisionTable& table, const std::string& fileName,
                    const std::string& outPath) {
    UnwatchedWork unwatched;
    ExportTablePdf(table, fileName, outPath, unwatched);
}

} // namespace verilune
