#pragma once

// What the tests of a Cancel compare before and after it, and a progress that watches the work.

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

} // namespace verilune::testing_support
