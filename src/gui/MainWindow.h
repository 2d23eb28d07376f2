#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "QtPlatform.h"
#include "codegen/Language.h"

class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class QVBoxLayout;

namespace verilune {

class AboutDialog;
class ActionsPage;
class Autosave;
class CommandRunner;
class ConditionsPage;
class DocumentHistory;
class FindingsPanel;
class Forms;
class MainMenu;
class TableEditEntries;
class PageWindow;
class DecisionTreeCommand;
class PrintCommands;
class TableNavigation;
class WindowClosing;
class WindowLayout;
class TablePage;
class TfrmDecisionTable;
class TfrmDecisionTableMain;

// The main window: the menu bar, an empty toolbar, the column of page buttons, the area that
// shows the current page, and a status bar. Every user event goes to a form's handler through
// dispatch(), after which the window redraws from the forms.
class MainWindow : public QMainWindow, public DesktopWindow {
    Q_OBJECT

public:
    explicit MainWindow(Forms& forms, QWidget* parent = nullptr);
    // With the Export menu's code entries made from these languages instead of Languages(); they
    // must outlive the window.
    MainWindow(Forms& forms, const std::vector<Language>& languages, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a handler (an error it raises is shown) and brings every view up to the forms. One
    // command runs at a time: a handler asked for while another runs (its long work lets the
    // window's events through) is dropped, as the user's input for the window is meanwhile.
    void dispatch(const std::function<void()>& handler);
    void refreshViews();
    // The caption: the file's name and the modified marker, or the program's name untitled.
    void showTitle();

    void showPage(Page page) override;
    void setPageButtonsEnabled(bool enabled) override;
    void showModal(ModalForm form) override;
    bool editModally(ModalForm form, const std::function<bool()>& mayClose) override;
    void closeMainWindow() override;
    bool runLongWork(const std::string& status, bool stoppable,
                     const std::function<void(WorkProgress&)>& work) override;
    CommandRunner& commandRunner() { return *runner_; }
    QWidget* dialogParent() override { return this; }

    // The end of the desktop session asks the save prompt; when it allows, the close that ends
    // the session (it comes with the application's quit) asks no more. Any other close asks
    // again: a session that was not ended after all leaves the answer behind.
    bool allowSessionEnd();
    // The program is ended without a question (a termination signal): unsaved work goes to the
    // recovery file, and the window closes.
    void endWithoutPrompt();

    // The window offers no pop-up of its bars: the toolbar is part of its layout, not a bar the
    // user shows or hides.
    QMenu* createPopupMenu() override { return nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    MainMenu* MainMenu1;
    TableEditEntries* tableEditEntries;
    QToolBar* ToolBar1;
    QWidget* pnlLeft;
    QWidget* pnlRight;
    QStatusBar* StatusBar1;
    QPushButton* bbtConditions;
    QPushButton* bbtActions;
    QPushButton* bbtDecisionTable;
    ConditionsPage* conditionsPage;
    ActionsPage* actionsPage;
    TablePage* tablePage;
    TableNavigation* navigation;
    FindingsPanel* findings;
    PrintCommands* printing;
    DecisionTreeCommand* decisionTree;
    AboutDialog* aboutBox;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBody();
    void bindTyping();
    QPushButton* addPageButton(const char* caption, int top,
                               void (TfrmDecisionTableMain::*click)());
    void leaveMenuKeysToMenu();
    void takeBackFocus();
    std::vector<PageWindow*> pages() const;
    // Brings back the size, place and splitters of the last run, fitted to the screen.
    void restoreLayout();

    TfrmDecisionTableMain& main_;
    const TfrmDecisionTable& table_;
    const DocumentHistory& history_;
    QVBoxLayout* pnlRightLayout_;
    std::unique_ptr<WindowLayout> layout_;
    CommandRunner* runner_;
    Autosave* autosave_;
    WindowClosing* closing_;
    bool commandRunning_ = false;
};

} // namespace verilune
