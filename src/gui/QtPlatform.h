#pragma once

#include <functional>

#include <QStringList>

#include "app/Platform.h"

class QWidget;

namespace verilune {

// What the main window does for the Platform: the page, the page buttons, the modal forms and
// closing.
class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;
    virtual void showPage(Page page) = 0;
    virtual void setPageButtonsEnabled(bool enabled) = 0;
    virtual void showModal(ModalForm form) = 0;
    // The page as a modal editor: a close asks mayClose first, Escape cancels; false when
    // cancelled.
    virtual bool editModally(ModalForm form, const std::function<bool()>& mayClose) {
        static_cast<void>(mayClose);
        showModal(form);
        return true;
    }
    virtual void closeMainWindow() = 0;
    // Runs a command's long work as Platform::RunLongWork tells.
    virtual bool runLongWork(const std::string& status, bool stoppable,
                             const std::function<void(WorkProgress&)>& work) = 0;
    // The parent of dialogs and message boxes.
    virtual QWidget* dialogParent() = 0;
};

// The Platform over Qt: file dialogs, message boxes and QSettings here, the window's part
// delegated to the main window once it exists.
class QtPlatform : public Platform {
public:
    static constexpr const char* ApplicationTitle = "Verilune";

    void attachWindow(DesktopWindow* window) { window_ = window; }

    bool RunOpenDialog(FileDialogSettings& dialog) override;
    bool RunSaveDialog(FileDialogSettings& dialog) override;
    SaveAnswer AskSaveQuestion(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowPage(Page page) override;
    void SetPageButtonsEnabled(bool enabled) override;
    void ShowModal(ModalForm form) override;
    // A refusal shows in the error box over the editor, which stays open.
    EditEnd EditModally(ModalForm form, const std::function<std::string()>& refusal) override;
    void CloseMainWindow() override;
    std::unique_ptr<SettingsStore> OpenSettings(const std::string& key) override;
    // recovery.dtf in the user's data folder for the program.
    std::string RecoveryFileName() override;
    // A question box with the buttons Restore and Discard; Escape restores, which loses nothing.
    bool AskRestoreRecovery(const std::string& text) override;
    std::optional<std::size_t> ChooseItem(const std::string& question,
                                          const std::vector<std::string>& items) override;
    // Off the GUI thread, in the main window's command runner.
    bool RunLongWork(const std::string& status, bool stoppable,
                     const std::function<void(WorkProgress&)>& work) override;

private:
    QWidget* dialogParent() const;

    DesktopWindow* window_ = nullptr;
};

// "Verilune file|*.dtf|All files|*.*" as Qt's name filters: "Verilune file (*.dtf)",
// "All files (*)". "*.*" means every file, as it does on Windows.
QStringList NameFilters(const std::string& filter);

// The organisation and application of a key such as "\Software\Marrowby Software\Verilune\".
struct SettingsKeyNames {
    QString organization;
    QString application;
};
SettingsKeyNames ParseSettingsKey(const std::string& key);

} // namespace verilune
