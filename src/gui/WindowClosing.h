#pragma once

#include <functional>

#include <QObject>

class QSessionManager;
class QWidget;

namespace verilune {

class Autosave;
class CommandRunner;
class TfrmDecisionTable;
class TfrmDecisionTableMain;

// Decides when the main window closes: after the save prompt, once a command's long work has
// ended when the user asked during it, at the end of the desktop session, and without a question
// when the program is ended by a signal.
class WindowClosing : public QObject {
    Q_OBJECT

public:
    // commandRunning tells whether a command runs; refreshViews brings the window up to the forms
    // after the save prompt.
    WindowClosing(QWidget& window, TfrmDecisionTableMain& main, const TfrmDecisionTable& table,
                  CommandRunner& runner, Autosave& autosave, std::function<bool()> commandRunning,
                  std::function<void()> refreshViews);

    // For the window's close event: true when the window may close now. A close while a
    // command's long work runs never does; the user is asked whether it should once the work has
    // ended.
    bool allowsClose();
    // True, once, after the command during which the user asked for the close.
    bool takeCloseAfterCommand();

    // The end of the desktop session asks the save prompt; when it allows, the close that ends
    // the session (it comes with the application's quit) asks no more. Any other close asks
    // again: a session that was not ended after all leaves the answer behind.
    bool allowSessionEnd();
    // The application quits: the close that comes with it is the session's.
    void applicationQuits();
    // The program is ended without a question (a termination signal): unsaved work goes to the
    // recovery file, and the window closes.
    void endWithoutPrompt();

private:
    bool closeQueryAllows();
    // A close while a command's long work runs: true when the user wants the window closed once
    // it has ended (stopped first where it can be).
    bool closeAfterCommandAllowed();
    void commitData(QSessionManager& manager);

    QWidget& window_;
    TfrmDecisionTableMain& main_;
    const TfrmDecisionTable& table_;
    CommandRunner& runner_;
    Autosave& autosave_;
    std::function<bool()> commandRunning_;
    std::function<void()> refreshViews_;
    bool closeAfterCommand_ = false;
    bool sessionEndAllowed_ = false;
    bool endingSession_ = false;
    bool endingWithoutPrompt_ = false;
};

} // namespace verilune
