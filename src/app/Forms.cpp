#include "Forms.h"

#include <utility>

namespace verilune {

// The main form and the table page are handed pages that are created after them; they only
// keep the references until then.
Forms::Forms(Platform& platform, std::optional<VersionInfo> versionInfo)
    : platform(platform),
      frmDecisionTableMain(platform, frmDecisionTable, frmConditions, frmActions, History),
      frmDecisionTable(frmConditions, frmActions, platform), AboutBox(std::move(versionInfo)) {
    frmDecisionTableMain.Dispatch([this] { frmDecisionTableMain.FormCreate(); });
    frmDecisionTableMain.Dispatch([this] { AboutBox.FormCreate(); });
}

Forms::~Forms() {
    try {
        frmDecisionTableMain.Dispatch([this] { frmDecisionTableMain.FormDestroy(); });
    } catch (...) {
        // Showing the error failed as well; the program is ending and has nobody left to tell.
    }
}

} // namespace verilune
