#pragma once

#include <optional>

#include "FormAbout.h"
#include "Platform.h"
#include "formMain.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/editing/TableEdits.h"
#include "table/history/DocumentHistory.h"

namespace verilune {

// The program's five forms, each created once, in this order, and handed the others it works
// with. How the program uses it: create it after the Platform and before the widgets, giving it
// the version information the About box shows; bind each widget to its
// form; destroy it after the widgets and before the Platform. Creating it runs the main form's
// and the About box's FormCreate; destroying it runs the main form's FormDestroy, which writes
// the recent list back to the settings.
class Forms {
public:
    Forms(Platform& platform, std::optional<VersionInfo> versionInfo);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // The desktop the forms were made with, for the window's own commands (print, PDF) to run
    // their long work and show their messages as the forms do.
    Platform& platform;
    TfrmDecisionTableMain frmDecisionTableMain;
    TfrmDecisionTable frmDecisionTable;
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    // The document's undo history, which the main form and the table page record into, and which
    // says whether the document is modified.
    DocumentHistory History{frmDecisionTable, frmConditions, frmActions};
    // The table page's edits beyond the specified ones: fill, the clipboard, rules and structure.
    TableEdits Edits{frmDecisionTable, frmConditions, frmActions, History};
    TAboutBox AboutBox;
};

} // namespace verilune
