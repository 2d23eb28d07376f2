#pragma once

#include <string>

namespace verilune {

// One printed page of the table: a band of rules beside the repeated description column, and a
// band of rows (the condition rows first, then the action rows).
struct PrintedPage {
    int firstRule = 0;
    int ruleCount = 0;
    int firstRow = 0;
    int rowCount = 0;
};

// Which rules and rows go on which page, given how many of each a page holds. Pages run down the
// rows first, then across to the next band of rules, so that a table of few rows reads page by
// page from rule 0 on. Pure arithmetic: the painter measures, this decides.
class PrintLayout {
public:
    // More pages than this are refused before anything is drawn or written: a printout of
    // thousands of pages is a mistake, not a wish.
    static constexpr long long MaxPages = 2000;

    // rulesPerPage and rowsPerPage below 1 count as 1.
    PrintLayout(int ruleCount, int rowCount, int rulesPerPage, int rowsPerPage);

    long long PageCount() const { return ruleBands_ * rowBands_; }
    bool Printable() const { return PageCount() <= MaxPages; }
    // Page index 0 .. PageCount() - 1.
    PrintedPage Page(long long index) const;

    int RulesPerPage() const { return rulesPerPage_; }
    int RowsPerPage() const { return rowsPerPage_; }

private:
    int ruleCount_;
    int rowCount_;
    int rulesPerPage_;
    int rowsPerPage_;
    long long ruleBands_;
    long long rowBands_;
};

// The refusal of a table too large to print, naming its page count.
std::string TooManyPagesMessage(long long pages);
// The footer's two texts: the table file's name ("Untitled" before it has one) and "page i of n",
// pages counted from 1.
std::string FooterName(const std::string& fileName);
std::string PageNumberText(long long index, long long pageCount);

} // namespace verilune
