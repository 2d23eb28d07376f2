#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "GridRows.h"
#include "TestFiles.h"
#include "app/Forms.h"
#include "codegen/Language.h"

namespace verilune::testing_support {

// A table file of one condition and one action.
inline std::string TableFileText(const std::string& condition, const std::string& marks) {
    return "<DecisionTable>\r\n<ConditionList>\r\n<ConditionItem>" + condition +
           "</ConditionItem>\r\n</ConditionList>\r\n<ConditionVars>\r\n"
           "<ConditionVar>var</ConditionVar>\r\n</ConditionVars>\r\n<ActionList>\r\n"
           "<ActionItem>Act</ActionItem>\r\n</ActionList>\r\n<ActionStatements>\r\n"
           "<ActionStatement>stmt</ActionStatement>\r\n</ActionStatements>\r\n<DecisionGrid>\r\n"
           "<DecisionRow>YN</DecisionRow>\r\n</DecisionGrid>\r\n<ActionGrid>\r\n<ActionRow>" +
           marks + "</ActionRow>\r\n</ActionGrid>\r\n</DecisionTable>\r\n";
}

// The discount plan of the Corvale tool: two conditions, one action marked in rules 0, 1 and 3.
inline const char* const DiscountPlan =
    "Corvale plan\r\nCO_Member_\r\nCO_Order over 100_\r\nAC_Give discount_\r\nTB_XX-X_\r\n";

// The program as the user meets it: the five forms on a scripted desktop, started and
// activated, with a folder for the files of one test. The settings outlive a restart.
class Workbench : public testing::Test {
public:
    Workbench() { StartProgram(); }

    void StartProgram() {
        forms_.emplace(platform, std::nullopt);
        Main().FormActivate();
    }
    void EndProgram() { forms_.reset(); }

    Forms& TheForms() { return *forms_; }
    TfrmDecisionTableMain& Main() { return forms_->frmDecisionTableMain; }
    TfrmDecisionTable& Table() { return forms_->frmDecisionTable; }
    TfrmConditions& Conditions() { return forms_->frmConditions; }
    TfrmActions& Actions() { return forms_->frmActions; }
    TAboutBox& About() { return forms_->AboutBox; }
    DocumentHistory& History() { return forms_->History; }

    // Runs a handler as a widget does, through the single dispatch point.
    bool Run(const std::function<void()>& handler) { return Main().Dispatch(handler); }
    bool Click(void (TfrmDecisionTableMain::*handler)()) {
        return Run([&] { (Main().*handler)(); });
    }
    // Edit, Export, to the language of that name.
    bool ExportTo(const std::string& language) {
        return Run([&] { Main().ExportCode(*FindLanguage(language)); });
    }
    // The close box: true when the window may close.
    bool RequestClose() {
        bool canClose = true;
        Run([&] { Main().FormCloseQuery(canClose); });
        return canClose;
    }

    // Types the descriptions on the pages and presses DecisionTable.
    void BuildTable(const std::string& conditions, const std::string& actions) {
        Conditions().mmoConditions.SetText(conditions);
        Actions().mmoActionDescs.SetText(actions);
        Click(&TfrmDecisionTableMain::bbtDecisionTableClick);
    }

    // A double-click edit of the descriptions, the user leaving the text in the editor.
    void EditConditions(const std::string& text) {
        platform.WhileModal([this, text] { Conditions().mmoConditions.SetText(text); });
        Run([this] { Table().mmoConditions2DblClick(); });
    }
    void EditActions(const std::string& text) {
        platform.WhileModal([this, text] { Actions().mmoActionDescs.SetText(text); });
        Run([this] { Table().mmoActions2DblClick(); });
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    FakeRegistry registry;
    FakePlatform platform{registry};
    TempFolder folder;

private:
    std::optional<Forms> forms_;
};

} // namespace verilune::testing_support
