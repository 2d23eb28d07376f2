#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Platform.h"

namespace verilune::testing_support {

// The per-user settings as they outlive one run of the program: key, section, values.
using FakeRegistry = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

class FakeSettingsStore : public SettingsStore {
public:
    explicit FakeSettingsStore(std::map<std::string, std::vector<std::string>>& sections)
        : sections_(sections) {}

    std::vector<std::string> ReadSection(const std::string& section) override {
        return sections_[section];
    }
    void WriteSection(const std::string& section, const std::vector<std::string>& values) override {
        sections_[section] = values;
    }

private:
    std::map<std::string, std::vector<std::string>>& sections_;
};

// A scripted desktop: dialogs and questions take their answers from queues, and everything the
// forms show is recorded. A question nobody scripted fails the test and is answered Cancel, so a
// command that asks more than it should cannot pass unnoticed.
class FakePlatform : public Platform {
public:
    // A confirmed file dialog: the chosen file and, when not 0, the filter entry chosen.
    struct Choice {
        std::string fileName;
        int filterIndex = 0;
    };

    explicit FakePlatform(FakeRegistry& registry) : registry_(registry) {}

    // Scripting.
    void ChooseInOpenDialog(std::string fileName, int filterIndex = 0) {
        openAnswers_.push_back(Choice{std::move(fileName), filterIndex});
    }
    void CancelOpenDialog() { openAnswers_.push_back(std::nullopt); }
    void ChooseInSaveDialog(std::string fileName, int filterIndex = 0) {
        saveAnswers_.push_back(Choice{std::move(fileName), filterIndex});
    }
    void CancelSaveDialog() { saveAnswers_.push_back(std::nullopt); }
    void AnswerSaveQuestion(SaveAnswer answer) { questionAnswers_.push_back(answer); }
    void AnswerRestoreQuestion(bool restore) { restoreAnswers_.push_back(restore); }
    // What the user does while the next modal form is open.
    void WhileModal(std::function<void()> edit) { modalEdits_.push_back(std::move(edit)); }
    // The same, the user then pressing Escape in the editor.
    void WhileModalThenEscape(std::function<void()> edit) {
        modalEdits_.push_back([this, edit = std::move(edit)] {
            edit();
            escapePressed_ = true;
        });
    }

    bool AllAnswersUsed() const {
        return openAnswers_.empty() && saveAnswers_.empty() && questionAnswers_.empty() &&
               modalEdits_.empty() && restoreAnswers_.empty();
    }

    // The record. A dialog is recorded with the settings it was opened on.
    std::vector<FileDialogSettings> openDialogs;
    std::vector<FileDialogSettings> saveDialogs;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<Page> pages;
    std::vector<bool> pageButtonStates;
    std::vector<ModalForm> modalForms;
    int closeRequests = 0;
    std::vector<std::string> settingsKeysOpened;
    // Where the recovery file goes; empty: nowhere, as long as a test does not say.
    std::string recoveryFileName;

    bool RunOpenDialog(FileDialogSettings& dialog) override {
        return Run(dialog, openAnswers_, openDialogs, "open dialog");
    }
    bool RunSaveDialog(FileDialogSettings& dialog) override {
        return Run(dialog, saveAnswers_, saveDialogs, "save dialog");
    }

    SaveAnswer AskSaveQuestion(const std::string& text) override {
        questions.push_back(text);
        if (questionAnswers_.empty()) {
            ADD_FAILURE() << "unscripted save question";
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = questionAnswers_.front();
        questionAnswers_.pop_front();
        return answer;
    }

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowPage(Page page) override { pages.push_back(page); }
    void SetPageButtonsEnabled(bool enabled) override { pageButtonStates.push_back(enabled); }

    void ShowModal(ModalForm form) override {
        modalForms.push_back(form);
        if (!modalEdits_.empty()) {
            const std::function<void()> edit = std::move(modalEdits_.front());
            modalEdits_.pop_front();
            edit();
        }
    }

    // The editor shows a refusal in the error box and stays open for the next scripted edit;
    // with none left, the user gives up with Escape.
    EditEnd EditModally(ModalForm form, const std::function<std::string()>& refusal) override {
        for (;;) {
            escapePressed_ = false;
            ShowModal(form);
            if (escapePressed_) {
                return EditEnd::Cancelled;
            }
            const std::string refused = refusal();
            if (refused.empty()) {
                return EditEnd::Committed;
            }
            errors.push_back(refused);
            if (modalEdits_.empty()) {
                return EditEnd::Cancelled;
            }
        }
    }

    void CloseMainWindow() override { ++closeRequests; }

    std::unique_ptr<SettingsStore> OpenSettings(const std::string& key) override {
        settingsKeysOpened.push_back(key);
        return std::make_unique<FakeSettingsStore>(registry_[key]);
    }

    std::string RecoveryFileName() override { return recoveryFileName; }
    bool AskRestoreRecovery(const std::string& text) override {
        questions.push_back(text);
        if (restoreAnswers_.empty()) {
            ADD_FAILURE() << "unscripted restore question";
            return true;
        }
        const bool answer = restoreAnswers_.front();
        restoreAnswers_.pop_front();
        return answer;
    }

    // Long work runs at once. With stopAtCheck set, the user clicks Cancel while it runs: the
    // work's StopRequested answers true from that check on (counted from 1), or the click comes
    // after its last check when it makes fewer. That holds for every stoppable work of the
    // command, or with stopInWork set only for that one: counted from 1 in the order they run,
    // since the test last cleared stoppableChecks.
    bool RunLongWork(const std::string& status, bool stoppable,
                     const std::function<void(WorkProgress&)>& work) override {
        class ScriptedStop : public WorkProgress {
        public:
            ScriptedStop(std::optional<int> stopAt, int& checks)
                : stopAt_(stopAt), checks_(checks) {}
            void Report(double, const std::string&) override {}
            bool StopRequested() const override {
                ++checks_;
                return stopAt_ && checks_ >= *stopAt_;
            }

        private:
            std::optional<int> stopAt_;
            int& checks_;
        };
        longWorks.push_back(status);
        std::optional<int> stopAt;
        if (stoppable) {
            stoppableChecks.push_back(0);
            if (!stopInWork || *stopInWork == static_cast<int>(stoppableChecks.size())) {
                stopAt = stopAtCheck;
            }
        }
        int unwatchedChecks = 0;
        ScriptedStop progress(stopAt, stoppable ? stoppableChecks.back() : unwatchedChecks);
        work(progress);
        return !stopAt;
    }
    std::optional<int> stopAtCheck;
    std::optional<int> stopInWork;
    std::vector<std::string> longWorks;
    // The checks for a stop each stoppable work made, in the order they ran.
    std::deque<int> stoppableChecks;

private:
    static bool Run(FileDialogSettings& dialog, std::deque<std::optional<Choice>>& answers,
                    std::vector<FileDialogSettings>& record, const char* what) {
        record.push_back(dialog);
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted " << what;
            return false;
        }
        const std::optional<Choice> answer = answers.front();
        answers.pop_front();
        if (!answer) {
            return false;
        }
        dialog.fileName = answer->fileName;
        if (answer->filterIndex != 0) {
            dialog.filterIndex = answer->filterIndex;
        }
        return true;
    }

    FakeRegistry& registry_;
    std::deque<std::optional<Choice>> openAnswers_;
    std::deque<std::optional<Choice>> saveAnswers_;
    std::deque<SaveAnswer> questionAnswers_;
    std::deque<bool> restoreAnswers_;
    std::deque<std::function<void()>> modalEdits_;
    bool escapePressed_ = false;
};

} // namespace verilune::testing_support
