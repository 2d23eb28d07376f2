#include "WindowClosing.h"

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>

#include "Autosave.h"
#include "CommandRunner.h"
#include "CursorScope.h"
#include "QtPlatform.h"
#include "app/formMain.h"
#include "table/FormDecisionTable.h"

namespace verilune {

WindowClosing::WindowClosing(QWidget& window, TfrmDecisionTableMain& main,
                             const TfrmDecisionTable& table, CommandRunner& runner,
                             Autosave& autosave, std::function<bool()> commandRunning,
                             std::function<void()> refreshViews)
    : QObject(&window), window_(window), main_(main), table_(table), runner_(runner),
      autosave_(autosave), commandRunning_(std::move(commandRunning)),
      refreshViews_(std::move(refreshViews)) {
    connect(qApp, &QGuiApplication::commitDataRequest, this, &WindowClosing::commitData,
            Qt::DirectConnection);
}

bool WindowClosing::allowsClose() {
    const bool asked = endingWithoutPrompt_ || endingSession_;
    // The session's answer covers this close only; any later one asks again.
    sessionEndAllowed_ = false;
    endingSession_ = false;
    if (!asked && runner_.running()) {
        // The save prompt comes once the command has ended, when the document is whole.
        closeAfterCommand_ = closeAfterCommandAllowed() || closeAfterCommand_;
        return false;
    }
    return asked || closeQueryAllows();
}

bool WindowClosing::takeCloseAfterCommand() {
    const bool close = closeAfterCommand_;
    closeAfterCommand_ = false;
    return close;
}

bool WindowClosing::closeQueryAllows() {
    bool canClose = true;
    const bool asked = main_.Dispatch([this, &canClose] { main_.FormCloseQuery(canClose); });
    refreshViews_();
    // A save that failed in the prompt stops the close as a Cancel would.
    return asked && canClose;
}

bool WindowClosing::closeAfterCommandAllowed() {
    const CursorScope interactive(Qt::ArrowCursor);
    const QString question =
        runner_.stoppable()
            ? QStringLiteral("A command is still running. Stop it and close the window?")
            : QStringLiteral("A command is still running. Close the window once it has ended?");
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(QtPlatform::ApplicationTitle),
                    question, QMessageBox::Yes | QMessageBox::No, &window_);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) {
        return false;
    }
    // The command may have ended meanwhile; there is then nothing to stop.
    runner_.requestStop();
    return true;
}

bool WindowClosing::allowSessionEnd() {
    sessionEndAllowed_ = closeQueryAllows();
    return sessionEndAllowed_;
}

void WindowClosing::applicationQuits() {
    // The session manager ends the program through the application's quit, which closes the
    // windows at once.
    endingSession_ = sessionEndAllowed_;
}

void WindowClosing::endWithoutPrompt() {
    // The document is whole while a command's work runs on its own copy; the work is asked to
    // stop so that the program can end soon.
    runner_.requestStop();
    autosave_.finish();
    main_.KeepForRecovery();
    endingWithoutPrompt_ = true;
    window_.close();
}

void WindowClosing::commitData(QSessionManager& manager) {
    // The session's end waits for no command: asked during one, it is stopped, and can be
    // asked again once the command is done.
    if (commandRunning_()) {
        manager.cancel();
        return;
    }
    // The session manager decides whether the user can be asked at all; when not, unsaved
    // changes ask it to stop the shutdown rather than go unasked.
    if (!manager.allowsInteraction()) {
        if (table_.Modified()) {
            manager.cancel();
        }
        return;
    }
    const bool allowed = allowSessionEnd();
    manager.release();
    if (!allowed) {
        manager.cancel();
    }
}

} // namespace verilune
