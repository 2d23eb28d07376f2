#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/ModalFormHost.h"
#include "units/WorkProgress.h"

namespace verilune {

// What a file dialog keeps between uses, as plain data owned by the main form: each command
// sets only what it needs, and a dialog proposes the file and filter entry chosen last.
struct FileDialogSettings {
    std::string filter;     // "Verilune file|*.dtf|All files|*.*"; empty: no file-type choice
    std::string defaultExt; // given to a typed name without an extension; empty: none
    std::string fileName;   // the proposed name; after a confirmed use, the chosen file
    int filterIndex = 1;    // the selected filter entry, counted from 1
    // The folder to start in, where the proposed name is then offered; empty: the proposed
    // name's own folder.
    std::string folder;
};

enum class SaveAnswer { Yes, No, Cancel };
enum class Page { Conditions, Actions, Table };

// The per-user settings key, seen as ini-style sections of values.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::vector<std::string> ReadSection(const std::string& section) = 0;
    // Replaces everything the section held.
    virtual void WriteSection(const std::string& section,
                              const std::vector<std::string>& values) = 0;
};

// Everything the forms ask of the desktop. Qt implements it for the program, a scripted fake
// for the tests; nothing in the core reaches the desktop any other way.
class Platform : public ModalFormHost {
public:
    virtual ~Platform() = default;

    // Run the dialog on its settings; true when the user confirmed a file, in which case the
    // settings now hold the chosen file name and filter entry.
    virtual bool RunOpenDialog(FileDialogSettings& dialog) = 0;
    virtual bool RunSaveDialog(FileDialogSettings& dialog) = 0;

    // The confirmation box: caption "Confirm", question icon, Yes / No / Cancel.
    virtual SaveAnswer AskSaveQuestion(const std::string& text) = 0;
    // The plain message box and the error box, both captioned with the application title.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;

    virtual void ShowPage(Page page) = 0;
    virtual void SetPageButtonsEnabled(bool enabled) = 0;
    // Asks the main window to close, exactly as its close box does.
    virtual void CloseMainWindow() = 0;

    // Opens (creating when absent) the settings key of the given path.
    virtual std::unique_ptr<SettingsStore> OpenSettings(const std::string& key) = 0;

    // Where the document is kept when the program is ended without the save prompt (by a
    // signal), in the user's data folder; empty, as by default, when there is no such place.
    virtual std::string RecoveryFileName() { return {}; }
    // Offers the document kept there: true to restore it, false to discard it.
    virtual bool AskRestoreRecovery(const std::string& /*text*/) { return true; }

    // Asks which of the items (at least two) the user means: the index chosen, or nothing when
    // the user cancelled, as by default.
    virtual std::optional<std::size_t> ChooseItem(const std::string& /*question*/,
                                                  const std::vector<std::string>& /*items*/) {
        return std::nullopt;
    }

    // Runs a command's long work and returns once it has ended. The work changes nothing that
    // the window shows (it works on a draft, or only reads the document), so that the desktop can
    // run it off its own thread while the window goes on painting, show its progress once it has
    // taken half a second (with a Cancel when it can be stopped) and start no other command
    // meanwhile; the caller then applies the result. An error the work raises comes out here.
    // False when the user asked the work to stop. By default the work runs at once, unwatched.
    virtual bool RunLongWork(const std::string& /*status*/, bool /*stoppable*/,
                             const std::function<void(WorkProgress&)>& work) {
        UnwatchedWork unwatched;
        work(unwatched);
        return true;
    }
};

} // namespace verilune
