#pragma once

#include <string>
#include <utility>

#include "support/Workbench.h"

namespace verilune::testing_support {

// The main form's handlers on a workbench; one fixture for the suite, whose tests are in several
// files.
class MainForm : public Workbench {
public:
    // Opens a.dtf, then b.dtf; returns their paths in that order.
    std::pair<std::string, std::string> OpenTwoFiles() {
        const std::string a = WriteFile("a.dtf", TableFileText("A", "X-"));
        const std::string b = WriteFile("b.dtf", TableFileText("B", "-X"));
        platform.ChooseInOpenDialog(a);
        platform.ChooseInOpenDialog(b);
        Click(&TfrmDecisionTableMain::Open1Click);
        Click(&TfrmDecisionTableMain::Open1Click);
        return {a, b};
    }
};

} // namespace verilune::testing_support
