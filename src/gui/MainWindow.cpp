/*
 * Connects the pages, menus and bars to the forms, which hold the state on show. A user action
 * passes through dispatch(), which has the main form run the handler while commandRunning_ is set,
 * and then refreshViews() brings the forms' state back into the views. A running handler may call
 * back into the window through showPage(), showModal(), editModally() or runLongWork(). Typing in
 * the list boxes takes a shorter path that updates only the title. Autosave and WindowClosing are
 * given a function that reads commandRunning_ too.
 */
#include "MainWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "AboutDialog.h"
#include "ActionsPage.h"
#include "Autosave.h"
#include "ButtonCaptions.h"
#include "CommandRunner.h"
#include "ConditionsPage.h"
#include "CursorScope.h"
#include "DecisionTreeCommand.h"
#include "FileNames.h"
#include "FindingsPanel.h"
#include "MainMenu.h"
#include "MenuBinding.h"
#include "MenuKeysFirst.h"
#include "PageWindow.h"
#include "PrintCommands.h"
#include "ProgramIcon.h"
#include "TableEditCommands.h"
#include "TableEditEntries.h"
#include "TableNavigation.h"
#include "TablePage.h"
#include "TextListEdit.h"
#include "WindowClosing.h"
#include "WindowLayout.h"
#include "app/Forms.h"
#include "table/history/DocumentHistory.h"

namespace verilune {

namespace {

constexpr int ButtonColumnWidth = 144;
constexpr QSize PageButtonSize(81, 73);
constexpr int PageButtonLeft = 32;
constexpr int SplitterHandle = 3;

} // namespace

MainWindow::MainWindow(Forms& forms, QWidget* parent) : MainWindow(forms, Languages(), parent) {}

MainWindow::MainWindow(Forms& forms, const std::vector<Language>& languages, QWidget* parent)
    : QMainWindow(parent), main_(forms.frmDecisionTableMain), table_(forms.frmDecisionTable),
      history_(forms.History), runner_(new CommandRunner(*this)) {
    setWindowTitle(QString::fromLatin1(TfrmDecisionTableMain::Caption));
    setWindowIcon(ProgramIcon());
    move(149, 188);
    resize(862, 480);

    MainMenu1 = new MainMenu(*menuBar(), languages);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(29);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(ToolBar1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(19);
    setStatusBar(StatusBar1);
    buildBody();

    // The pages and the menu binding receive this function, so their events pass the same
    // one-command-at-a-time gate as the window's own buttons.
    const Dispatcher dispatcher = [this](const std::function<void()>& handler) {
        dispatch(handler);
    };
    conditionsPage = new ConditionsPage(forms.frmConditions, this);
    actionsPage = new ActionsPage(forms.frmActions, this);
    tablePage = new TablePage(forms.frmDecisionTable, dispatcher, this);
    aboutBox = new AboutDialog(forms.AboutBox, this);
    // The smallest window still has room for the table page at its minimum: 144 + 3 pixels for the
    // button column and the splitter handle beside it, and the menu bar, the 29 pixel toolbar and
    // the 19 pixel status bar above and below.
    const QSize page = tablePage->minimumPageSize();
    setMinimumSize(ButtonColumnWidth + SplitterHandle + page.width(),
                   menuBar()->sizeHint().height() + ToolBar1->height() + StatusBar1->height() +
                       page.height());
    connect(tablePage, &TablePage::statusTextChanged, StatusBar1,
            [this](const QString& text) { StatusBar1->showMessage(text); });

    BindMenu(*MainMenu1, main_, dispatcher, *this);
    navigation = new TableNavigation(forms, *this, *MainMenu1->Edit1);
    findings = FindingsPanel::addTo(*this, forms, *navigation);
    printing = new PrintCommands(forms, *this, *MainMenu1->File1, *MainMenu1->Exit1);
    // The table page's edits: a block of their own at the end of Edit.
    tableEditEntries = new TableEditEntries(*MainMenu1->Edit1);
    new TableEditCommands(forms.Edits, forms.frmDecisionTable, *tablePage, *tableEditEntries,
                          dispatcher, *StatusBar1);
    decisionTree = new DecisionTreeCommand(forms, *this, *MainMenu1->Edit1);
    // Has to follow the creation of the pages, because it searches their panels for splitters.
    restoreLayout();
    bindTyping();
    leaveMenuKeysToMenu();
    // The quit event is sent to the application object and not to this window, so only a filter on
    // qApp sees it.
    qApp->installEventFilter(this);
    // The failure report goes straight to main_.Dispatch(), so it is neither dropped while a
    // command runs nor followed by a redraw of every view.
    autosave_ = new Autosave(
        main_, [this] { return commandRunning_; },
        [this] { main_.Dispatch([this] { main_.ReportRecoveryFailure(); }); }, this);
    // Takes references to the runner and the autosave, so both must exist by now. dispatch() uses
    // closing_ after each handler, so no command may be dispatched before this assignment.
    closing_ = new WindowClosing(
        *this, main_, table_, *runner_, *autosave_, [this] { return commandRunning_; },
        [this] { refreshViews(); });
    refreshViews();
}

MainWindow::~MainWindow() {
    // Each page window owns its panel; hand back the one on show before the windows go.
    for (PageWindow* page : pages()) {
        // A panel still under pnlRight would be deleted along with it as its child.
        page->takeBackPanel();
    }
}

void MainWindow::buildBody() {
    pnlLeft = new QWidget;
    pnlRight = new QWidget;
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    // The constructor has already set the width to 862, so the right side is given 862 - 144 =
    // 718. Building the body before that resize would base the split on another width.
    QSplitter* pnlBack = MakeSplitter(Qt::Horizontal, *pnlLeft, ButtonColumnWidth, *pnlRight,
                                      width() - ButtonColumnWidth);
    pnlBack->setObjectName(QStringLiteral("pnlBack"));
    pnlRightLayout_ = new QVBoxLayout(pnlRight);
    pnlRightLayout_->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(pnlBack);

    // The tops are 88 pixels apart, which leaves a gap of 15 between buttons 73 high.
    bbtConditions = addPageButton("Conditions", 24, &TfrmDecisionTableMain::bbtConditionsClick);
    bbtActions = addPageButton("Actions", 112, &TfrmDecisionTableMain::bbtActionsClick);
    bbtDecisionTable =
        addPageButton("DecisionTable", 200, &TfrmDecisionTableMain::bbtDecisionTableClick);
    FitCaptions({bbtConditions, bbtActions, bbtDecisionTable});
}

QPushButton* MainWindow::addPageButton(const char* caption, int top,
                                       void (TfrmDecisionTableMain::*click)()) {
    auto* button = new QPushButton(QString::fromLatin1(caption), pnlLeft);
    button->setGeometry(QRect(QPoint(PageButtonLeft, top), PageButtonSize));
    // The handler is held as a pointer to member and called on main_ only inside dispatch(), so a
    // click during a running command does nothing.
    connect(button, &QPushButton::clicked, this,
            [this, click] { dispatch([this, click] { (main_.*click)(); }); });
    return button;
}

void MainWindow::bindTyping() {
    // Each keystroke only marks the document changed: no view needs redrawing for it.
    for (TextListEdit* box : {conditionsPage->mmoConditions, conditionsPage->mmoCondVars,
                              actionsPage->mmoActionDescs, actionsPage->mmoActionStatements}) {
        // Bypasses dispatch() on purpose of effect: its check of commandRunning_ would drop what
        // is typed into a page that a running command shows modally. showTitle() is called here
        // because no refreshViews() follows to update the modified marker.
        connect(box, &TextListEdit::textTyped, this, [this] {
            main_.Dispatch([this] { main_.PageTextTyped(); });
            showTitle();
        });
    }
}

void MainWindow::leaveMenuKeysToMenu() {
    std::vector<QKeySequence> keys;
    // shortcut() gives only the first key sequence of an entry that has several.
    for (const QAction* entry : MainMenu1->shortcutEntries()) {
        keys.push_back(entry->shortcut());
    }
    auto* filter = new MenuKeysFirst(std::move(keys), this);
    for (PageWindow* page : pages()) {
        // QAbstractScrollArea is the base of Qt's multi-line text boxes, lists and tables. Only
        // controls that exist at this moment get the filter, so the pages must be complete before
        // this runs.
        for (QWidget* control : page->pnlMain()->findChildren<QAbstractScrollArea*>()) {
            control->installEventFilter(filter);
        }
    }
}

void MainWindow::restoreLayout() {
    // The order is fixed: the window's own splitter first, then at most one for each page in the
    // order of pages().
    QList<QSplitter*> splitters{findChild<QSplitter*>(QStringLiteral("pnlBack"))};
    for (PageWindow* page : pages()) {
        if (auto* splitter = page->pnlMain()->findChild<QSplitter*>()) {
            splitters.append(splitter);
        }
    }
    // showEvent() and closeEvent() use layout_ unchecked, so it must be set before the window is
    // first shown.
    layout_ = std::make_unique<WindowLayout>(*this, splitters);
    layout_->restore();
}

std::vector<PageWindow*> MainWindow::pages() const {
    return {conditionsPage, actionsPage, tablePage};
}

void MainWindow::dispatch(const std::function<void()>& handler) {
    if (commandRunning_) {
        return;
    }
    {
        // A command on a million rules takes a noticeable moment.
        const CursorScope busy(Qt::WaitCursor);
        {
            // Reset at the end of the inner block, even if the handler throws. The refresh after
            // it thus runs with the flag down, and an event raised by the redraw is dispatched as
            // a command of its own instead of being dropped.
            const QScopedValueRollback<bool> running(commandRunning_, true);
            main_.Dispatch(handler);
        }
        // Redrawing may move a grid's first column, which its view reports as an event of its
        // own.
        refreshViews();
    }
    takeBackFocus();
    // A close put off during the command is carried out only here, with the handler finished, the
    // flag down and the views refreshed.
    if (closing_->takeCloseAfterCommand()) {
        close();
    }
}

bool MainWindow::runLongWork(const std::string& status, bool stoppable,
                             const std::function<void(WorkProgress&)>& work) {
    return runner_->run(QString::fromStdString(status), stoppable, work);
}

void MainWindow::takeBackFocus() {
    // A bare X server (no window manager) gives the focus back to nobody when a dialog of the
    // command closes; the keys would then go nowhere.
    if (isVisible() && QApplication::activeWindow() == nullptr &&
        QApplication::activeModalWidget() == nullptr) {
        activateWindow();
    }
}

void MainWindow::showTitle() {
    // Untitled, the caption stays the program's; with a file it names it, and the marker "[*]"
    // shows while the table differs from it.
    if (main_.CurrentFileName.empty()) {
        setWindowFilePath(QString());
        setWindowTitle(QString::fromLatin1(TfrmDecisionTableMain::Caption));
        // Without "[*]" in the caption Qt has no place to show the modified state, so it is
        // cleared.
        setWindowModified(false);
        return;
    }
    const QString path = FromFileName(main_.CurrentFileName);
    setWindowFilePath(path);
    // Both values go into one arg() call, which replaces the markers in a single pass: a file
    // named "a%2.txt" keeps its "%2". With separate calls the second would fill that one in as
    // well.
    setWindowTitle(
        QStringLiteral("%1[*] \u2013 %2")
            .arg(QFileInfo(path).fileName(), QString::fromLatin1(TfrmDecisionTableMain::Caption)));
    // Comes after the caption is set, because Qt expects the "[*]" to be there when a window is
    // marked modified.
    setWindowModified(table_.Modified());
}

void MainWindow::refreshViews() {
    for (PageWindow* page : pages()) {
        page->refreshFromForm();
    }
    showTitle();
    // A command may change the rules, their count or the findings the status bar names.
    if (main_.ActivePage() == Page::Table) {
        StatusBar1->showMessage(tablePage->statusText(table_.sgrActions.Col()));
    }
    findings->refreshFromForm();
    // Comes after the table page's text, so a message left by the command replaces it in the
    // status bar.
    if (const std::string message = main_.TakeStatusMessage(); !message.empty()) {
        StatusBar1->showMessage(QString::fromStdString(message));
    }
    setPageButtonsEnabled(main_.PageButtonsEnabled());
    MainMenu1->showRecentEntries(main_.MRUManager1.MenuCaptions(), main_.MRUManager1.Names());
    MainMenu1->showHistory(QString::fromStdString(history_.UndoCaption()), history_.CanUndo(),
                           QString::fromStdString(history_.RedoCaption()), history_.CanRedo());
}

void MainWindow::showPage(Page page) {
    PageWindow* shown = page == Page::Conditions ? static_cast<PageWindow*>(conditionsPage)
                        : page == Page::Actions  ? static_cast<PageWindow*>(actionsPage)
                                                 : static_cast<PageWindow*>(tablePage);
    // The other panels leave first, so pnlRight never shows two pages at once.
    for (PageWindow* other : pages()) {
        if (other != shown) {
            other->takeBackPanel();
        }
    }
    QWidget* panel = shown->pnlMain();
    // addWidget() moves the panel from its page window into pnlRight, and a change of parent hides
    // a widget, hence the show(). A page already on show skips both.
    if (panel->parentWidget() != pnlRight) {
        pnlRightLayout_->addWidget(panel);
        panel->show();
    }
    // refreshViews() writes the table's status text only while the table page is active, so a text
    // left from it would otherwise stay on the other pages.
    if (shown != tablePage) {
        StatusBar1->clearMessage();
    }
    shown->initialFocus()->setFocus();
    update();
}

void MainWindow::setPageButtonsEnabled(bool enabled) {
    for (QPushButton* button : {bbtConditions, bbtActions, bbtDecisionTable}) {
        button->setEnabled(enabled);
    }
}

void MainWindow::showModal(ModalForm form) {
    // The modal window shows what the handler has put into its form so far.
    refreshViews();
    switch (form) {
    case ModalForm::Conditions:
        conditionsPage->showModally();
        break;
    case ModalForm::Actions:
        actionsPage->showModally();
        break;
    case ModalForm::About:
        aboutBox->exec();
        break;
    }
}

bool MainWindow::editModally(ModalForm form, const std::function<bool()>& mayClose) {
    // The about box has nothing to check before it closes, so mayClose is not asked and the answer
    // is true.
    if (form == ModalForm::About) {
        showModal(form);
        return true;
    }
    refreshViews();
    // About has returned above, so whatever is not Conditions here is Actions.
    PageWindow* editor = form == ModalForm::Conditions ? static_cast<PageWindow*>(conditionsPage)
                                                       : static_cast<PageWindow*>(actionsPage);
    return editor->editModally(mayClose);
}

void MainWindow::closeMainWindow() {
    close();
}

void MainWindow::changeEvent(QEvent* event) {
    // The event comes both when the window gains and when it loses activation; only the gain
    // counts. When a command's own dialog closes and the window becomes active again,
    // commandRunning_ is still set and dispatch() drops the call.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        dispatch([this] { main_.FormActivate(); });
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window system adds the frame when the window is shown, so this cannot be done with the
    // restore in the constructor.
    layout_->fitFrame();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The layout is saved only when the close goes ahead; a refused close leaves the stored one as
    // it was.
    if (closing_->allowsClose()) {
        layout_->save();
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::Quit) {
        // The quit is only noted. The event then goes on to the base class, which does not hold it
        // back, so the application still handles it.
        closing_->applicationQuits();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::allowSessionEnd() {
    return closing_->allowSessionEnd();
}

void MainWindow::endWithoutPrompt() {
    closing_->endWithoutPrompt();
}

} // namespace verilune
