#include "PdfExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "TablePainter.h"
#include "units/AtomicFile.h"
#include "units/Error.h"

namespace verilune {

void SetUpTablePage(QPdfWriter& writer) {
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Verilune"));
}

void ExportTablePdf(const TfrmDecisionTable& table, const std::string& fileName,
                    const std::string& outPath) {
    // The pages go to memory first: a refused or failed drawing leaves no file, and the file
    // itself is then written whole or not at all. At most MaxPages pages are ever drawn.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const TablePainter painter(table, fileName);
    {
        QPdfWriter writer(&pdf);
        SetUpTablePage(writer);
        const PrintLayout layout = painter.LayoutFor(writer);
        if (!layout.Printable()) {
            throw Error(TooManyPagesMessage(layout.PageCount()));
        }
        QPainter canvas(&writer);
        painter.PaintAll(writer, canvas, layout);
    }
    AtomicFile file(outPath);
    file.Write(std::string_view(pdf.data().constData(), static_cast<std::size_t>(pdf.size())));
    file.Commit();
}

} // namespace verilune
