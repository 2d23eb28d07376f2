#pragma once

// What the tests of a Cancel compare before and after it, a progress that watches the work, and
// one that asks it to stop.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "table/FormDecisionTable.h"
#include "units/WorkProgress.h"

namespace verilune::testing_support {

// The whole document as text: the description lists and both matrices, cell for cell.
inline std::string DocumentText(const TfrmDecisionTable& table) {
    std::string text = table.mmoConditions2.Text() + "|" + table.mmoActions2.Text();
    for (const StringGrid* grid : {&table.sgrConditions, &table.sgrActions}) {
        text += "|" + std::to_string(grid->ColCount()) + "x" + std::to_string(grid->RowCount());
        for (int row = 0; row < grid->RowCount(); ++row) {
            text += "\n";
            for (int col = 0; col < grid->ColCount(); ++col) {
                text += grid->Cell(col, row) + ",";
            }
        }
    }
    return text;
}

inline std::vector<std::string> FolderContents(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Work watched and never stopped: how often it looked for a stop, and each fraction it told.
class CountingProgress : public WorkProgress {
public:
    void Report(double fraction, const std::string&) override { fractions.push_back(fraction); }
    bool StopRequested() const override {
        ++checks;
        return false;
    }

    mutable int checks = 0;
    std::vector<double> fractions;
};

// The user's Cancel, clicked while the work makes its check number `at` (counted from 1): every
// check from there on asks for the stop. checks counts them all.
class StopAtCheck : public WorkProgress {
public:
    explicit StopAtCheck(int at) : at_(at) {}
    void Report(double, const std::string&) override {}
    bool StopRequested() const override { return ++checks >= at_; }

    mutable int checks = 0;

private:
    const int at_;
};

} // namespace verilune::testing_support
