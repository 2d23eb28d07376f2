// The code export's choice of form: the two further file types of its save dialog.
#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::TableFileText;
using testing_support::Workbench;
using Main = TfrmDecisionTableMain;

class CodeFormExport : public Workbench {};

TEST_F(CodeFormExport, TheSaveDialogsFileTypeChoosesTheForm) {
    platform.ChooseInOpenDialog(WriteFile("plan.dtf", TableFileText("Other", "X-")));
    Click(&Main::Open1Click);
    struct Case {
        int filterIndex;
        bool table;
    };
    // A small table: the usual file types take the tree.
    for (const Case& choice : {Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}}) {
        const std::string file = folder.File("plan" + std::to_string(choice.filterIndex) + ".c");
        platform.ChooseInSaveDialog(file, choice.filterIndex);
        ASSERT_TRUE(ExportTo("C"));
        EXPECT_EQ(platform.saveDialogs.back().filter,
                  "C source|*.c|All files|*.*|C source, decision tree|*.c|"
                  "C source, lookup table|*.c");
        const std::string code = testing_support::ReadBytes(file);
        EXPECT_EQ(code.find("switch (") != std::string::npos, choice.table) << code;
        EXPECT_EQ(code.find("if (var) {") != std::string::npos, !choice.table) << code;
    }
    EXPECT_TRUE(platform.AllAnswersUsed());
}

} // namespace
} // namespace verilune
