#pragma once

#include <string>

class QPdfWriter;

namespace verilune {

class TfrmDecisionTable;

// The page every PDF of a table gets: A4 landscape, margins of 10 mm.
void SetUpTablePage(QPdfWriter& writer);

// Writes the table's pages as a PDF file, whole or not at all. A table of more pages than a
// printout should have is refused with an Error naming its page count before anything is
// written. fileName is the table's file, shown in each page's footer.
void ExportTablePdf(const TfrmDecisionTable& table, const std::string& fileName,
                    const std::string& outPath);

} // namespace verilune
