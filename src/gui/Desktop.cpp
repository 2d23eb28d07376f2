#include "Desktop.h"

#include <QFileInfo>

#include "FileNames.h"
#include "app/VersionInfo.h"

namespace verilune {

Desktop::Desktop() : forms(platform, ProgramVersionInfo()), window(forms) {
    platform.attachWindow(&window);
}

Desktop::~Desktop() {
    // An error at the very end is shown without a parent window.
    platform.attachWindow(nullptr);
}

void Desktop::openFile(const QString& fileName) {
    // The recent list keeps full paths, as the dialog gives them.
    const std::string path = ToFileName(QFileInfo(fileName).absoluteFilePath());
    TfrmDecisionTableMain& main = forms.frmDecisionTableMain;
    // The start (its page, the recovery offer) comes first, whenever the desktop gets round to
    // activating the window; an error there does not keep the file from opening.
    window.dispatch([&main] { main.FormActivate(); });
    window.dispatch([&main, &path] { main.OpenNamedFile(path); });
}

} // namespace verilune
