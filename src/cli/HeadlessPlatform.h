#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Platform.h"

namespace verilune::cli {

// The desktop as the command line stands in for it: a file dialog confirms the file named on
// the command line, errors are kept for the caller to print, and nothing is asked
// or remembered. Running the menu commands through it makes the command line write exactly what
// the program writes.
class HeadlessPlatform : public Platform {
public:
    // The file the next file dialog confirms.
    void ChooseFile(std::string fileName) { nextFile_ = std::move(fileName); }
    // The item the next choice takes: the decision named on the command line (--decision).
    void ChooseDecision(std::string name) { nextItem_ = std::move(name); }

    // The error box's texts of the commands that failed, in order; taking them empties the
    // record.
    std::vector<std::string> TakeErrors();

    bool RunOpenDialog(FileDialogSettings& dialog) override { return Confirm(dialog); }
    bool RunSaveDialog(FileDialogSettings& dialog) override { return Confirm(dialog); }
    // Only a modified table asks, and the command line never edits one.
    SaveAnswer AskSaveQuestion(const std::string&) override { return SaveAnswer::No; }
    // The checks' messages are composed by the check command itself; the others are kept for
    // the caller, as the errors are.
    void ShowMessage(const std::string& text) override { messages_.push_back(text); }
    std::vector<std::string> TakeMessages() { return std::exchange(messages_, {}); }
    void ShowError(const std::string& text) override { errors_.push_back(text); }
    void ShowPage(Page) override {}
    void SetPageButtonsEnabled(bool) override {}
    void CloseMainWindow() override {}
    void ShowModal(ModalForm) override {}
    // Nobody can be asked: the item named by ChooseDecision, else an Error listing the items.
    std::optional<std::size_t> ChooseItem(const std::string& question,
                                          const std::vector<std::string>& items) override;
    // No recent list: a check in a build must leave the user's settings alone.
    std::unique_ptr<SettingsStore> OpenSettings(const std::string&) override { return nullptr; }

private:
    bool Confirm(FileDialogSettings& dialog);

    std::string nextFile_;
    std::string nextItem_;
    std::vector<std::string> errors_;
    std::vector<std::string> messages_;
};

} // namespace verilune::cli
