/*
 * Divides a table into printed pages by cutting its rules and its rows into bands, and words the
 * texts that go with them.
 */
#include "PrintLayout.h"

#include <algorithm>

#include "units/UnitFileFunctions.h"

namespace verilune {

namespace {

// Rounds up so that a part-filled last band counts: 41 rules at 20 per band give (41 + 19) / 20 =
// 3.
long long Bands(int count, int perBand) {
    // An empty table still prints one page: its descriptions, or nothing but the footer.
    return std::max<long long>(1, (static_cast<long long>(count) + perBand - 1) / perBand);
}

} // namespace

// The bands are computed from the clamped members, which are declared before them and so
// initialised first; a perBand of at least 1 keeps Bands from dividing by zero.
PrintLayout::PrintLayout(int ruleCount, int rowCount, int rulesPerPage, int rowsPerPage)
    : ruleCount_(std::max(0, ruleCount)), rowCount_(std::max(0, rowCount)),
      rulesPerPage_(std::max(1, rulesPerPage)), rowsPerPage_(std::max(1, rowsPerPage)),
      ruleBands_(Bands(ruleCount_, rulesPerPage_)), rowBands_(Bands(rowCount_, rowsPerPage_)) {}

PrintedPage PrintLayout::Page(long long index) const {
    // With 3 row bands, index 7 is rule band 2, row band 1.
    const long long ruleBand = index / rowBands_;
    const long long rowBand = index % rowBands_;
    PrintedPage page;
    page.firstRule = static_cast<int>(ruleBand * rulesPerPage_);
    // The last band takes only what is left: 1 rule when 41 are cut by 20.
    page.ruleCount = std::max(0, std::min(rulesPerPage_, ruleCount_ - page.firstRule));
    page.firstRow = static_cast<int>(rowBand * rowsPerPage_);
    page.rowCount = std::max(0, std::min(rowsPerPage_, rowCount_ - page.firstRow));
    return page;
}

std::string TooManyPagesMessage(long long pages) {
    return "The table would take " + std::to_string(pages) + " pages; at most " +
           std::to_string(PrintLayout::MaxPages) + " pages are printed.";
}

std::string FooterName(const std::string& fileName) {
    if (fileName.empty()) {
        return "Untitled";
    }
    return BaseName(fileName);
}

std::string PageNumberText(long long index, long long pageCount) {
    return "page " + std::to_string(index + 1) + " of " + std::to_string(pageCount);
}

} // namespace verilune
