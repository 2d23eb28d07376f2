// A Cancel of Export to PDF, before whichever page it comes or once every page is drawn, writes
// nothing: the old file stays whole and the folder as it was. Not stopped, the watched export
// looks before every page and writes the pages the command line's unwatched one does.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QPdfWriter>

#include "PrintSupport.h"
#include "print/OffscreenGraphics.h"
#include "print/PdfExport.h"
#include "print/TablePainter.h"
#include "support/TestFiles.h"
#include "unit/CancelChecks.h"
#include "units/WorkProgress.h"

namespace verilune {
namespace {

using testing_support::CountingProgress;
using testing_support::FolderContents;
using testing_support::HasPdfTools;
using testing_support::Output;
using testing_support::PrintTable;
using testing_support::ReadBytes;
using testing_support::StopAtCheck;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class PdfCancel : public testing::Test {
protected:
    void SetUp() override {
        if (!HasPdfTools()) {
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdftoppm) not installed";
        }
    }
    static long long PageCount(const TfrmDecisionTable& table) {
        QPdfWriter writer(QStringLiteral("/dev/null"));
        SetUpTablePage(writer);
        return TablePainter(table, {}).LayoutFor(writer).PageCount();
    }
    std::string Text(const std::string& pdf) { return Output("pdftotext -layout '" + pdf + "' -"); }

    const OffscreenGraphics graphics_;
    TempFolder folder_;
    // 1024 rules over many pages, drawn in a moment.
    const PrintTable table_{10};
    const long long pages_ = PageCount(table_.table);
};

TEST_F(PdfCancel, AStopAtAnyPageLeavesTheOldFileAndTheFolderAsTheyWere) {
    ASSERT_GT(pages_, 10);
    const std::string pdf = folder_.File("plan.pdf");
    const std::string old = "%PDF-1.4 the old export, which a stop must not touch\n";
    WriteBytes(pdf, old);
    const std::vector<std::string> before = FolderContents(folder_.Path());
    const int checks = static_cast<int>(pages_) + 1;
    // Before the first page, a middle one and the last one, and once the last is drawn.
    for (const int at : {1, checks / 2, checks - 1, checks}) {
        StopAtCheck stop(at);
        EXPECT_THROW(ExportTablePdf(table_.table, "plan.dtf", pdf, stop), WorkStopped) << at;
        // Compared whole, but not printed: a PDF put in its place would fill the log.
        EXPECT_TRUE(ReadBytes(pdf) == old) << "the old file was replaced; stopped at check " << at;
        EXPECT_EQ(FolderContents(folder_.Path()), before) << at;
    }
}

TEST_F(PdfCancel, NotStoppedItLooksBeforeEveryPageAndWritesWhatTheCommandLineWrites) {
    const std::string watched = folder_.File("watched.pdf");
    const std::string unwatched = folder_.File("unwatched.pdf");
    CountingProgress progress;
    ExportTablePdf(table_.table, "plan.dtf", watched, progress);
    ExportTablePdf(table_.table, "plan.dtf", unwatched);
    EXPECT_EQ(progress.checks, pages_ + 1);
    ASSERT_EQ(static_cast<long long>(progress.fractions.size()), pages_ + 1);
    EXPECT_EQ(progress.fractions.front(), 0);
    EXPECT_EQ(progress.fractions.back(), 1);
    EXPECT_TRUE(std::is_sorted(progress.fractions.begin(), progress.fractions.end()));
    const std::string text = Text(watched);
    EXPECT_NE(text.find("page " + std::to_string(pages_) + " of " + std::to_string(pages_)),
              std::string::npos);
    EXPECT_EQ(text, Text(unwatched));
}

} // namespace
} // namespace verilune
