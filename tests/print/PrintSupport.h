#pragma once

// What the tests of the printed pages share: the tools that read a PDF back, and a table of many
// pages.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFromPages.h"

namespace verilune::testing_support {

inline bool HasTool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

inline bool HasPdfTools() {
    return HasTool("pdftotext") && HasTool("pdftoppm") && HasTool("pdfinfo");
}

// What the command writes to its standard output.
inline std::string Output(const std::string& command) {
    std::string text;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    std::size_t read = 0;
    while (pipe && (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        text.append(buffer, read);
    }
    return text;
}

// A full table of n conditions, every third rule marked.
struct PrintTable {
    explicit PrintTable(int conditions) {
        std::string descriptions;
        for (int c = 0; c < conditions; ++c) {
            descriptions += "Condition number " + std::to_string(c) + "\r\n";
        }
        frmConditions.mmoConditions.SetText(descriptions);
        frmActions.mmoActionDescs.SetText("Ship it\r\nBill it");
        BuildTableFromPages(table, frmConditions, frmActions);
        for (int rule = 0; rule < table.sgrActions.ColCount(); rule += 3) {
            table.sgrActions.SetCell(rule, rule % 2, "X");
        }
    }
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};
};

} // namespace verilune::testing_support
