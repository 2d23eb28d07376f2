#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DocumentCopy.h"
#include "MRUManager.h"
#include "Platform.h"
#include "RecoveryFile.h"
#include "table/analysis/AnalysisReport.h"
#include "units/StringGrid.h"
#include "units/WorkProgress.h"

namespace verilune {

class DocumentHistory;
struct Language;
struct ImportedTable;
class TableDraft;
class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;

// The text the error box shows for an error: a "." is added unless the message already ends
// with a character that sorts at or before it.
std::string ErrorBoxText(const std::string& message);

// The main window: the page buttons, the document commands, the recent list and the menu
// commands. How a widget uses it:
// - every user event, the table page's included, goes to its handler through Dispatch, for
//   example Dispatch([&] { form.S1Click(); }); Dispatch shows an error the handler raised and
//   returns false in that case;
// - a request to close the window: bool canClose = true;
//   Dispatch([&] { form.FormCloseQuery(canClose); }); the window closes only if canClose is still
//   true. FormActivate may be forwarded on every activation: only the first one counts;
// - after each dispatch the widget redraws from the forms: ActivePage(), PageButtonsEnabled()
//   (also announced through Platform::ShowPage and SetPageButtonsEnabled) and the recent entries
//   MRUManager1.MenuCaptions().
class TfrmDecisionTableMain {
public:
    static constexpr const char* Caption = "DecisionTable";
    static constexpr const char* SettingsKey = "\\Software\\Marrowby Software\\Verilune\\";
    static constexpr const char* RecentSection = "Recent";
    static constexpr const char* SavePromptText = "Do you want to save the table?";
    static constexpr const char* TableFilter = "Verilune file|*.dtf|All files|*.*";
    static constexpr const char* PlanFilter = "Corvale btt|*.btt|All files|*.*";
    static constexpr const char* RestoreQuestion =
        "Verilune was ended last time before a table had been saved, and kept it. Do you want to "
        "restore that table?";
    static constexpr const char* RecoveryProblem = "Unsaved work cannot be kept for recovery: ";

    TfrmDecisionTableMain(Platform& platform, TfrmDecisionTable& table, TfrmConditions& conditions,
                          TfrmActions& actions, DocumentHistory& history);

    // The table file the document was last read from or written to; empty while untitled.
    std::string CurrentFileName;
    // The settings key, open from FormCreate to FormDestroy.
    std::unique_ptr<SettingsStore> RegIni;
    // What the two shared file dialogs keep between uses.
    FileDialogSettings OpenDialog1;
    FileDialogSettings SaveDialog1;
    // The save dialog of the code exports, apart from the table's own.
    FileDialogSettings CodeDialog;
    // The dialog of the DMN and CSV exports and imports, apart from the table's and the plan's.
    FileDialogSettings ExchangeDialog;
    TMRUManager MRUManager1;
    // The last Analyse, for the findings panel.
    AnalysisReport Analysis;

    Page ActivePage() const { return activePage_; }
    bool PageButtonsEnabled() const { return pageButtonsEnabled_; }

    // Runs one handler; an error it raises ends it and is shown in the error box, and what the
    // handler did before stays done. False when the handler ended with an error.
    bool Dispatch(const std::function<void()>& handler);

    // The window's life.
    void FormCreate();
    void FormActivate();
    void FormCloseQuery(bool& CanClose);
    void FormDestroy();

    // The page buttons.
    void bbtConditionsClick();
    void bbtActionsClick();
    void bbtDecisionTableClick();

    // File.
    void New1Click();
    void Open1Click();
    // Open with its dialog already answered by the file: the file named on the command line.
    void OpenNamedFile(const std::string& fileName);
    void S1Click();
    void Saveas1Click();
    void MRUManager1Click(std::string RecentName);
    void Exit1Click();

    // Edit.
    void Undo1Click();
    void Redo1Click();
    void CheckCompleteness1Click();
    void CheckCompleteness2Click();
    void Reduce1Click();
    void ReduceAll1Click();
    void Minimize1Click();
    void tohtml1Click();
    // "to C", "to Java", ...: one entry for each language of Languages(), in its order, also run
    // by the command line. Asks for the source file, proposing the table file's name with the
    // language's extension, and generates the table as one function of the language into it.
    void ExportCode(const Language& language);
    void fromcorvale1Click();
    // The exchange with other tools (ExchangeCommands.cpp): "to DMN" and "to CSV" of Export,
    // "from DMN" and "from CSV" of Import. An import is read and checked whole before New asks,
    // and leaves the table untitled and modified.
    void toDMN1Click();
    void toCSV1Click();
    void fromDMN1Click();
    void fromCSV1Click();
    // Analyse and Add missing rules (AnalysisCommands.cpp), at the end of Edit. Analyse keeps
    // every finding in Analysis for the findings panel; a row chosen there goes
    // to SelectFinding. Add missing rules is one step of the history; a complete table is told
    // so in the status bar (TakeStatusMessage).
    void Analyse1Click();
    void AddMissingRules1Click();
    void SelectFinding(std::size_t finding);
    // The status bar's message of the last command, once: empty when it has none.
    std::string TakeStatusMessage();

    // Help.
    void About1Click();

    // The program is being ended without the save prompt (by a signal) and nobody can be
    // asked: a modified document is written to the recovery file, whole or not at all, for the
    // next start to offer. False when it could not be written; nothing is shown.
    bool KeepForRecovery() noexcept;

    // The autosave. On the GUI thread, a copy of the document while it holds unsaved work (none
    // otherwise); then, on any thread, that copy written to this run's recovery file, whole or
    // not at all; false when it could not be written. A copy taken before the document was saved
    // or dropped is not written.
    struct RecoveryCopy {
        RecoveryCopy(const TfrmDecisionTable& table, const TfrmConditions& conditions,
                     const TfrmActions& actions, bool tableBuilt, std::uint64_t copyGeneration)
            : document(table, conditions, actions, tableBuilt), generation(copyGeneration) {}
        DocumentCopy document;
        std::uint64_t generation;
    };
    std::unique_ptr<RecoveryCopy> TakeRecoveryCopy() const;
    bool WriteRecoveryCopy(const RecoveryCopy& copy) noexcept;
    // The error box for an autosave that failed.
    void ReportRecoveryFailure();
    // Where this run keeps its unsaved work; empty when it has no place for it.
    std::string RecoveryFileName() const { return recoveryFile_.OwnFileName(); }

    // The user typed on the conditions or actions page: that text is part of the document, so
    // it is unsaved work that the save prompt asks about. Text a command puts there is not typed.
    void PageTextTyped();

private:
    // The save prompt as its callers use it: true when they may go on.
    bool SavePromptAllows();
    // The shared dialogs, started in the folder of the current or most recent file.
    bool RunOpenDialog();
    bool RunSaveDialog();
    // True when the table was written; false when the user cancelled the dialog or the save.
    bool Save();
    // The user's save, as long work: writes the document and lets go of a recovery file, which
    // it replaces. False when the user stopped it; the file is then as it was.
    bool SaveDocument(const std::string& fileName);
    // Writes the document as a table file, reading the document only (from any thread).
    void WriteDocument(const std::string& fileName, WorkProgress& progress) const;
    // At start: offers the document that an ended session kept.
    void OfferRecovery();
    // False when the user stopped the read: the file stays for the next start.
    bool RestoreRecovery(const std::string& fileName);
    // New; false when the save prompt stopped it.
    bool NewDocument();
    // The exchange file's dialog, for the extension and the filter's name.
    bool RunExchangeDialog(bool save, const char* extension, const char* kind);
    // An imported table becomes the document once New allows: untitled and modified. False
    // when the save prompt stopped it.
    bool ShowImportedTable(ImportedTable table);
    // Open once its dialog has chosen a file.
    void OpenChosenFile();
    // Reads the file into the document and only then shows the table page; a file that cannot
    // be read changes nothing.
    void OpenTable(const std::string& fileName);
    // The file read as long work and then taken into the document; false, with nothing
    // changed, when the user stopped it.
    bool ReadIntoDocument(const std::string& fileName);
    void ShowPage(Page page);
    void SetPageButtonsEnabled(bool enabled);
    // Runs work on a draft of the table as the platform's long work; the draft is left for the
    // caller to move into the document. False when the user stopped it.
    using DraftWork = std::function<void(TfrmDecisionTable&, WorkProgress&)>;
    bool RunOnDraft(const std::string& status, bool stoppable, const DraftWork& work,
                    std::optional<TableDraft>& draft);
    // The document takes the draft, as one step of the history when the work changed it.
    void TakeDraft(const std::string& step, TableDraft& draft);

    Platform& platform_;
    TfrmDecisionTable& frmDecisionTable_;
    TfrmConditions& frmConditions_;
    TfrmActions& frmActions_;
    DocumentHistory& history_;

    Page activePage_ = Page::Conditions;
    bool pageButtonsEnabled_ = true;
    bool activated_ = false;
    std::string statusMessage_;
    RecoveryFile recoveryFile_;
};

} // namespace verilune
