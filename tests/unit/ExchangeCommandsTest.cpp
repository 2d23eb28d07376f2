// Edit, Export, to DMN and to CSV, and Edit, Import, from DMN and from CSV, as the menu runs them.
#include <gtest/gtest.h>

#include <string>

#include "support/Workbench.h"
#include "table/FormDecisionTable.h"

namespace verilune::testing_support {
namespace {

// Runs the menu commands with their dialogs and questions answered in advance. The recorded
// dialogs, questions, errors and messages show how far a command came before it stopped.
class ExchangeCommands : public Workbench {
protected:
    // A table with unsaved changes, named after its file.
    void OpenModifiedTable() {
        // Opening a file over a modified table asks whether to save. The answer is queued only
        // when the question will come, since an unused one would be left for a later question and
        // fail AllAnswersUsed.
        if (Table().Modified()) {
            platform.AnswerSaveQuestion(SaveAnswer::No);
        }
        platform.ChooseInOpenDialog(DataFile("discount.dtf"));
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Click(&TfrmDecisionTableMain::Open1Click));
        // SetCell writes past the history, so the change has to be reported by hand for the table
        // to count as modified.
        Table().sgrActions.SetCell(2, 0, "X");
        History().MarkUnrecordedChange();
    }
    // Holds the descriptions only; marks have to be compared separately.
    std::string TableText() {
        return Table().mmoConditions2.Text() + "|" + Table().mmoActions2.Text();
    }
};

TEST_F(ExchangeCommands, AnImportIsCheckedBeforeNewAsksAndARefusalChangesNothing) {
    OpenModifiedTable();
    const std::string before = TableText();
    for (const auto& [entry, file] :
         {std::pair{&TfrmDecisionTableMain::fromCSV1Click, WriteFile("bad.csv", "Rules,,0\r\n")},
          std::pair{&TfrmDecisionTableMain::fromDMN1Click, DataFile("exchange/range-entry.dmn")},
          std::pair{&TfrmDecisionTableMain::fromDMN1Click, DataFile("exchange/two-tables.dmn")}}) {
        platform.ChooseInOpenDialog(file);
        Click(entry);
    }
    EXPECT_EQ(platform.errors.size(), 2u); // the choice among two tables was cancelled
    // The table has unsaved changes, so a question would have come if the file had not been
    // checked first.
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(TableText(), before);
    EXPECT_TRUE(Table().Modified());
    EXPECT_EQ(Main().CurrentFileName, DataFile("discount.dtf"));
}

TEST_F(ExchangeCommands, AnImportedTableIsUntitledAndModifiedAfterTheSavePrompt) {
    for (const auto& [entry, file] :
         {std::pair{&TfrmDecisionTableMain::fromCSV1Click, DataFile("exchange/discount.csv")},
          std::pair{&TfrmDecisionTableMain::fromDMN1Click, DataFile("exchange/discount.dmn")}}) {
        // On the second pass the table is the one just imported and still modified, so this first
        // answers No once more.
        OpenModifiedTable();
        platform.ChooseInOpenDialog(file);
        // Asked after the file has been chosen and read, about the table that is to be replaced.
        platform.AnswerSaveQuestion(SaveAnswer::No);
        ASSERT_TRUE(Click(entry));
        EXPECT_EQ(TableText(), "Member\r\nOrder over 100\r\n|Give discount\r\n");
        // The open table had an X in rule 2, so the dash there shows that the marks come from the
        // imported file.
        EXPECT_EQ(RowText(Table().sgrActions, 0, 4), "XX-X");
        EXPECT_TRUE(Table().Modified());
        EXPECT_TRUE(Main().CurrentFileName.empty());
        EXPECT_EQ(Main().ActivePage(), Page::Table);
        EXPECT_FALSE(Main().PageButtonsEnabled());
    }
    EXPECT_TRUE(platform.AllAnswersUsed());
}

TEST_F(ExchangeCommands, CancelAtTheSavePromptKeepsTheTableAndAFirstHitImportTellsWhatItDid) {
    OpenModifiedTable();
    const std::string before = TableText();
    platform.ChooseInOpenDialog(DataFile("exchange/first-policy.dmn"));
    platform.AnswerSaveQuestion(SaveAnswer::Cancel);
    Click(&TfrmDecisionTableMain::fromDMN1Click);
    EXPECT_EQ(TableText(), before);
    // The message about the conversion must wait until the imported table is in place; after a
    // Cancel there is nothing to tell.
    EXPECT_TRUE(platform.messages.empty());

    platform.ChooseInOpenDialog(DataFile("exchange/first-policy.dmn"));
    platform.AnswerSaveQuestion(SaveAnswer::No);
    ASSERT_TRUE(Click(&TfrmDecisionTableMain::fromDMN1Click));
    // The file's rules depend on their order, so the import rewrites them to exclude one another
    // and says so once.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("the 3 rules became 3 exclusive rules"), std::string::npos);
}

TEST_F(ExchangeCommands, TheExportsProposeTheTablesNameAndWriteTheFile) {
    OpenModifiedTable();
    for (const auto& [entry, extension] : {std::pair{&TfrmDecisionTableMain::toDMN1Click, "dmn"},
                                           std::pair{&TfrmDecisionTableMain::toCSV1Click, "csv"}}) {
        const std::string out = folder.File(std::string("out.") + extension);
        platform.ChooseInSaveDialog(out);
        ASSERT_TRUE(Click(entry));
        // The proposed name is the table's own path with the extension exchanged, discount.dtf
        // becoming discount.dmn, whatever name is then chosen.
        EXPECT_EQ(platform.saveDialogs.back().fileName,
                  DataFile(std::string("discount.") + extension));
        EXPECT_TRUE(std::filesystem::exists(out));
    }
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    // An export is not a save, so the unsaved changes remain.
    EXPECT_TRUE(Table().Modified());
}

TEST_F(ExchangeCommands, TheDmnExportRefusesAnAmbiguousTableBeforeItsDialogAsks) {
    platform.ChooseInOpenDialog(DataFile("exchange/ambiguous.dtf"));
    ASSERT_TRUE(Click(&TfrmDecisionTableMain::Open1Click));
    // No file name is queued for a save dialog, because the check of the rules has to stop the
    // command before it asks for one.
    EXPECT_FALSE(Click(&TfrmDecisionTableMain::toDMN1Click));
    EXPECT_TRUE(platform.saveDialogs.empty());
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0], "Rules 0 and 1 match a common input with different actions; code "
                                  "generated from them would depend on their order.");
}

} // namespace
} // namespace verilune::testing_support
