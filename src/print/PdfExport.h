#pragma once

#include <string>

class QPdfWriter;

namespace verilune {

class TfrmDecisionTable;
class WorkProgress;

// The page every PDF of a table gets: A4 landscape, margins of 10 mm.
void SetUpTablePage(QPdfWriter& writer);

// Raises the refusal, an Error naming the page count, for a table of more pages than a printout
// should have; draws nothing. The desktop asks it before it asks for a file name.
void CheckTablePdfPages(const TfrmDecisionTable& table);

// Writes the table's pages as a PDF file, whole or not at all, after the check above. fileName is
// the table's file, shown in each page's footer. The work only reads the table. It reports a
// fraction and looks at a stop before each page and once more when every page is drawn; a stop
// raises WorkStopped before the file is touched.
void ExportTablePdf(const TfrmDecisionTable& table, const std::string& fileName,
                    const std::string& outPath, WorkProgress& progress);
// The same, unwatched: the command line's.
void ExportTablePdf(const TfrmDecisionTable& table, const std::string& fileName,
                    const std::string& outPath);

} // namespace verilune
