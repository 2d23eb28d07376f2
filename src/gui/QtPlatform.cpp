/*
 * Answers the core's requests for dialogs, pages, settings and long work by means of Qt. Texts are
 * converted on the way through, with separate conversions for file names, messages and
 * Windows-1252 strings. Dialogs take their parent from window_, and page changes, modal forms and
 * long work are passed on to it. window_ may be null: such a request then does nothing or falls
 * back to a default.
 */
#include "QtPlatform.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "Cp1252.h"
#include "CursorScope.h"
#include "FileNames.h"
#include "MessageDialog.h"
#include "QtSettingsStore.h"
#include "app/formMain.h"

namespace verilune {

namespace {

// The dialogs keep what they remember in the FileDialogSettings, so each use builds a fresh
// dialog from them and writes the outcome back.
bool RunFileDialog(FileDialogSettings& settings, QFileDialog::AcceptMode mode, QWidget* parent) {
    // The scope lasts until the function returns and so covers the whole time the dialog is open.
    const CursorScope interactive(Qt::ArrowCursor);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // The open dialog takes a name that does not exist, as the program's dialogs always have;
    // opening it then reports the missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(settings.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1: with three filters, 2 selects filters.at(1). A value outside
        // 1 to 3 leaves the dialog's own choice.
        if (settings.filterIndex >= 1 && settings.filterIndex <= filters.size()) {
            dialog.selectNameFilter(filters.at(settings.filterIndex - 1));
        }
    }
    dialog.setDefaultSuffix(FromCp1252(settings.defaultExt));
    if (!settings.folder.empty()) {
        // The proposed name is offered in that folder, wherever it was chosen.
        dialog.setDirectory(FromFileName(settings.folder));
        if (!settings.fileName.empty()) {
            dialog.selectFile(QFileInfo(FromFileName(settings.fileName)).fileName());
        }
    } else if (!settings.fileName.empty()) {
        // With no folder given, the name goes in with whatever path it has, and an absolute path
        // also sets the dialog's directory.
        dialog.selectFile(FromFileName(settings.fileName));
    }
    // A cancelled dialog leaves the settings as they were, so nothing is written back before this
    // point.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    settings.fileName = ToFileName(dialog.selectedFiles().constFirst());
    if (!filters.isEmpty()) {
        // Back to counting from 1. A filter that is not found gives -1 + 1 = 0, which the next
        // dialog treats as no choice.
        settings.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    }
    return true;
}

void ShowBox(QMessageBox::Icon icon, const std::string& text, QWidget* parent) {
    const CursorScope interactive(Qt::ArrowCursor);
    MessageDialog box(icon, QString::fromLatin1(QtPlatform::ApplicationTitle), FromMessage(text),
                      parent);
    box.exec();
}

} // namespace

// Turns pairs of label and patterns, separated by bars, into Qt's form: "Tables|*.dtf;
// *.txt|All|*.*" becomes "Tables (*.dtf *.txt)" and "All (*)". A last label without patterns is
// dropped, and an empty string gives no filters.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = FromCp1252(filter).split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // In Qt's wildcards "*.*" asks for a dot in the name, which would hide files without
            // an extension.
            if (pattern == QStringLiteral("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        // The form of arg with two arguments replaces both places in one pass, so a "%2" inside a
        // label stays as it is.
        filters.append(QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(u' ')));
    }
    return filters;
}

// Splits a registry-style path into the two names a settings store is opened with.
// "\Software\Org\App\Forms" gives the organization "Org" and the application "App/Forms": empty
// parts are skipped, and a leading "Software" is dropped in any case of letters. A path with a
// single name after that leaves the application empty.
SettingsKeyNames ParseSettingsKey(const std::string& key) {
    QStringList names = FromCp1252(key).split(u'\\', Qt::SkipEmptyParts);
    if (!names.isEmpty() &&
        names.constFirst().compare(QStringLiteral("Software"), Qt::CaseInsensitive) == 0) {
        names.removeFirst();
    }
    SettingsKeyNames parsed;
    if (!names.isEmpty()) {
        parsed.organization = names.takeFirst();
    }
    parsed.application = names.join(u'/');
    return parsed;
}

// Without a window the dialogs get a null parent and open as top-level windows.
QWidget* QtPlatform::dialogParent() const {
    return window_ != nullptr ? window_->dialogParent() : nullptr;
}

bool QtPlatform::RunOpenDialog(FileDialogSettings& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptOpen, dialogParent());
}

bool QtPlatform::RunSaveDialog(FileDialogSettings& dialog) {
    // Qt's save dialog asks before it replaces an existing file.
    return RunFileDialog(dialog, QFileDialog::AcceptSave, dialogParent());
}

SaveAnswer QtPlatform::AskSaveQuestion(const std::string& text) {
    const CursorScope interactive(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), FromMessage(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent());
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close button both answer Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

void QtPlatform::ShowMessage(const std::string& text) {
    ShowBox(QMessageBox::NoIcon, text, dialogParent());
}

void QtPlatform::ShowError(const std::string& text) {
    ShowBox(QMessageBox::Critical, text, dialogParent());
}

void QtPlatform::ShowPage(Page page) {
    if (window_ != nullptr) {
        window_->showPage(page);
    }
}

void QtPlatform::SetPageButtonsEnabled(bool enabled) {
    if (window_ != nullptr) {
        window_->setPageButtonsEnabled(enabled);
    }
}

void QtPlatform::ShowModal(ModalForm form) {
    const CursorScope interactive(Qt::ArrowCursor);
    if (window_ != nullptr) {
        window_->showModal(form);
    }
}

EditEnd QtPlatform::EditModally(ModalForm form, const std::function<std::string()>& refusal) {
    const CursorScope interactive(Qt::ArrowCursor);
    // With no window there is nothing to edit in, so the form counts as committed as it stands and
    // refusal is not called.
    if (window_ == nullptr) {
        return EditEnd::Committed;
    }
    // Runs when the user tries to close the editor. An empty text from refusal allows the close;
    // any other is shown as an error and the edit goes on. refusal is called once for each
    // attempt, so the message and the decision rest on the same answer.
    const bool committed = window_->editModally(form, [this, &refusal] {
        const std::string refused = refusal();
        if (!refused.empty()) {
            ShowError(ErrorBoxText(refused));
        }
        return refused.empty();
    });
    return committed ? EditEnd::Committed : EditEnd::Cancelled;
}

void QtPlatform::CloseMainWindow() {
    if (window_ != nullptr) {
        window_->closeMainWindow();
    }
}

std::string QtPlatform::RecoveryFileName() {
    // Qt builds this folder from the application name, so the name must be set before the first
    // call and stay the same, or a later run looks elsewhere. An empty result tells the caller
    // that there is no place for the file.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) {
        return {};
    }
    return ToFileName(QDir(folder).filePath(QStringLiteral("recovery.dtf")));
}

bool QtPlatform::AskRestoreRecovery(const std::string& text) {
    const CursorScope interactive(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(ApplicationTitle), FromMessage(text),
                    QMessageBox::NoButton, dialogParent());
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    // Escape and the close button count as Restore, so the recovered work is given up only by a
    // click on Discard.
    box.setEscapeButton(restore);
    box.exec();
    return box.clickedButton() == restore;
}

std::optional<std::size_t> QtPlatform::ChooseItem(const std::string& question,
                                                  const std::vector<std::string>& items) {
    const CursorScope interactive(Qt::ArrowCursor);
    // The items are the core's texts, Windows-1252 bytes like the table's.
    QStringList names;
    for (const std::string& item : items) {
        names.append(FromCp1252(item));
    }
    bool chosen = false;
    // The list starts at its first item and is not editable, so the answer is picked from names
    // rather than typed.
    const QString name =
        QInputDialog::getItem(dialogParent(), QString::fromLatin1(ApplicationTitle),
                              FromMessage(question), names, 0, false, &chosen);
    if (!chosen) {
        return std::nullopt;
    }
    // The dialog returns a text, not a position, so the index is looked up; of two equal items the
    // first one's index is returned.
    return static_cast<std::size_t>(names.indexOf(name));
}

bool QtPlatform::RunLongWork(const std::string& status, bool stoppable,
                             const std::function<void(WorkProgress&)>& work) {
    // Without a window to show the progress, the base class runs the work.
    if (window_ == nullptr) {
        return Platform::RunLongWork(status, stoppable, work);
    }
    return window_->runLongWork(status, stoppable, work);
}

std::unique_ptr<SettingsStore> QtPlatform::OpenSettings(const std::string& key) {
    const SettingsKeyNames names = ParseSettingsKey(key);
    // Each call makes a new store, which the caller owns.
    return std::make_unique<QtSettingsStore>(names.organization, names.application);
}

} // namespace verilune
