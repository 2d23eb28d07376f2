// The printed pages, read back by the tools of a PDF reader: pdftotext for their texts and
// pdftoppm for their look, compared with the same pages painted here onto a picture.
#include <filesystem>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "PrintSupport.h"
#include "app/formMain.h"
#include "print/OffscreenGraphics.h"
#include "print/PdfExport.h"
#include "print/TablePainter.h"
#include "support/TestFiles.h"
#include "unit/TableDocument.h"
#include "units/Error.h"

namespace verilune {
namespace {

using testing_support::DataFile;
using testing_support::HasPdfTools;
using testing_support::Output;
using testing_support::TempFolder;

using Table = testing_support::PrintTable;

class PrintedPages : public testing::Test {
protected:
    void SetUp() override {
        if (!HasPdfTools()) {
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdftoppm) not installed";
        }
    }
    // The layout the PDF export uses.
    static PrintLayout LayoutOf(const TablePainter& painter) {
        QPdfWriter writer(QStringLiteral("/dev/null"));
        SetUpTablePage(writer);
        return painter.LayoutFor(writer);
    }
    std::string PageText(const std::string& pdf, long long page) {
        const std::string number = std::to_string(page + 1);
        return Output("pdftotext -layout -f " + number + " -l " + number + " '" + pdf + "' -");
    }
    const OffscreenGraphics graphics_;
    TempFolder folder_;
};

TEST_F(PrintedPages, EveryPageCarriesItsRuleNumbersTheFileNameAndItsNumber) {
    for (const int conditions : {3, 12}) {
        const Table table(conditions);
        const std::string pdf = folder_.File("table.pdf");
        ExportTablePdf(table.table, "/some/folder/plan.dtf", pdf);
        const TablePainter painter(table.table, "plan.dtf");
        const PrintLayout layout = LayoutOf(painter);
        const std::string info = Output("pdfinfo '" + pdf + "'");
        const std::size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(std::stoll(info.substr(pages + 6)), layout.PageCount());
        const int rules = 1 << conditions;
        EXPECT_EQ(layout.PageCount() > 1, conditions == 12);
        for (const long long index : {0LL, layout.PageCount() / 2, layout.PageCount() - 1}) {
            const PrintedPage page = layout.Page(index);
            const std::string text = PageText(pdf, index);
            EXPECT_NE(text.find("plan.dtf"), std::string::npos) << text;
            EXPECT_NE(text.find(PageNumberText(index, layout.PageCount())), std::string::npos)
                << text;
            // The descriptions repeat on every page, and the page's rules head its columns.
            EXPECT_NE(text.find("Condition number 0"), std::string::npos) << text;
            EXPECT_NE(text.find("Bill it"), std::string::npos) << text;
            const std::string header = text.substr(0, text.find('\n'));
            std::string expected;
            for (int rule = page.firstRule; rule < page.firstRule + page.ruleCount; ++rule) {
                expected += (expected.empty() ? "" : " ") + std::to_string(rule);
            }
            std::string squeezed;
            for (const char c : header) {
                if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) {
                    squeezed += c;
                }
            }
            EXPECT_EQ(squeezed, expected);
            if (index == layout.PageCount() - 1) {
                EXPECT_EQ(page.firstRule + page.ruleCount, rules);
            }
        }
    }
}

TEST_F(PrintedPages, ATableOfTooManyPagesIsRefusedAndNothingIsWritten) {
    const Table table(17); // 131072 rules
    const std::string pdf = folder_.File("huge.pdf");
    try {
        ExportTablePdf(table.table, "huge.dtf", pdf);
        FAIL() << "not refused";
    } catch (const Error& error) {
        const TablePainter painter(table.table, "huge.dtf");
        EXPECT_EQ(error.what(), TooManyPagesMessage(LayoutOf(painter).PageCount()));
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The check the desktop asks before its file dialog refuses it alike, and passes the
    // largest table that prints.
    try {
        CheckTablePdfPages(table.table);
        FAIL() << "not refused";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(),
                  TooManyPagesMessage(LayoutOf(TablePainter(table.table, {})).PageCount()));
    }
    EXPECT_NO_THROW(CheckTablePdfPages(Table(14).table));
}

// How alike two pictures of a page are: the correlation of their darkness, both blurred over
// squares of `block` pixels, 1 for the same picture. Two rasterisers of one page differ in
// anti-aliasing and in how dark they draw a hairline, which the blur and the correlation even
// out; a line or a text moved or changed does not even out.
double Likeness(const QImage& a, const QImage& b, int block) {
    if (a.size() != b.size()) {
        return 0;
    }
    const QSize small = a.size() / block;
    const auto inkOf = [&](const QImage& picture) {
        const QImage blurred = picture.convertToFormat(QImage::Format_Grayscale8)
                                   .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        std::vector<double> ink;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                ink.push_back(255 - qGray(blurred.pixel(x, y)));
            }
        }
        return ink;
    };
    const std::vector<double> inkA = inkOf(a);
    const std::vector<double> inkB = inkOf(b);
    const double n = static_cast<double>(inkA.size());
    double meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < inkA.size(); ++i) {
        meanA += inkA[i] / n;
        meanB += inkB[i] / n;
    }
    double product = 0, squaresA = 0, squaresB = 0;
    for (std::size_t i = 0; i < inkA.size(); ++i) {
        product += (inkA[i] - meanA) * (inkB[i] - meanB);
        squaresA += (inkA[i] - meanA) * (inkA[i] - meanA);
        squaresB += (inkB[i] - meanB) * (inkB[i] - meanB);
    }
    return product / std::sqrt(squaresA * squaresB);
}

// The page as this program paints it onto a picture of the whole sheet at that resolution,
// shifted by `shift` points to the right (0 for the page itself).
QImage Painted(const TablePainter& painter, const PrintLayout& layout, long long index, QSize sheet,
               int dpi, double shift) {
    const double pixelsPerMm = dpi / 25.4;
    const int margin = static_cast<int>(std::lround(10 * pixelsPerMm));
    QImage paintArea(sheet - QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    paintArea.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMm * 1000)));
    paintArea.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMm * 1000)));
    paintArea.fill(Qt::white);
    {
        QPainter canvas(&paintArea);
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.translate(shift * dpi / 72.0, 0);
        painter.PaintPage(canvas, paintArea, layout, index);
    }
    QImage whole(sheet, QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter(&whole).drawImage(margin, margin, paintArea);
    return whole;
}

TEST_F(PrintedPages, APageLooksAsPaintedHereAtTwoSizes) {
    const Table table(12);
    const std::string pdf = folder_.File("look.pdf");
    ExportTablePdf(table.table, "look.dtf", pdf);
    const TablePainter painter(table.table, "look.dtf");
    const PrintLayout layout = LayoutOf(painter);
    for (const int dpi : {100, 150}) {
        const std::string prefix = folder_.File("page" + std::to_string(dpi));
        Output("pdftoppm -r " + std::to_string(dpi) + " -f 2 -l 2 -png '" + pdf + "' '" + prefix +
               "'");
        std::string png;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            if (entry.path().string().rfind(prefix, 0) == 0) {
                png = entry.path().string();
            }
        }
        const QImage rendered(QString::fromStdString(png));
        ASSERT_FALSE(rendered.isNull()) << png;
        const QImage same = Painted(painter, layout, 1, rendered.size(), dpi, 0);
        const QImage shifted = Painted(painter, layout, 1, rendered.size(), dpi, 8);
        const QImage otherPage = Painted(painter, layout, 0, rendered.size(), dpi, 0);
        const double alike = Likeness(rendered, same, 4);
        EXPECT_GT(alike, 0.9) << dpi;
        // The measure tells the page from the same page moved by a third of a column, and from
        // its neighbour, whose only difference is the rule numbers and marks.
        EXPECT_LT(Likeness(rendered, shifted, 4), alike - 0.2) << dpi;
        EXPECT_LT(Likeness(rendered, otherPage, 4), alike - 0.01) << dpi;
    }
}

TEST_F(PrintedPages, TheCommandLineWritesTheSamePagesAsTheProgram) {
    const std::string table = DataFile("discount.dtf");
    const std::string fromCli = folder_.File("cli.pdf");
    ASSERT_EQ(std::system(("env -u QT_QPA_PLATFORM '" VERILUNE_CLI "' export --pdf '" + table +
                           "' -o '" + fromCli + "' 2>/dev/null")
                              .c_str()),
              0);
    testing_support::TableDocument document;
    document.table.LoadTable(table);
    const std::string fromProgram = folder_.File("program.pdf");
    ExportTablePdf(document.table, table, fromProgram);
    const auto picture = [&](const std::string& pdf) {
        return Output("pdftoppm -r 60 -gray '" + pdf + "'");
    };
    EXPECT_EQ(Output("pdftotext -layout '" + fromCli + "' -"),
              Output("pdftotext -layout '" + fromProgram + "' -"));
    EXPECT_NE(Output("pdftotext '" + fromCli + "' -").find("Give discount"), std::string::npos);
    EXPECT_EQ(picture(fromCli), picture(fromProgram));
}

} // namespace
} // namespace verilune
