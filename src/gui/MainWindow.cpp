#include "MainWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSessionManager>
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
#include "MenuKeysFirst.h"
#include "PageWindow.h"
#include "PrintCommands.h"
#include "ProgramIcon.h"
#include "TableEditCommands.h"
#include "TableEditEntries.h"
#include "TableNavigation.h"
#include "TablePage.h"
#include "TextListEdit.h"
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

    const Dispatcher dispatcher = [this](const std::function<void()>& handler) {
        dispatch(handler);
    };
    conditionsPage = new ConditionsPage(forms.frmConditions, this);
    actionsPage = new ActionsPage(forms.frmActions, this);
    tablePage = new TablePage(forms.frmDecisionTable, dispatcher, this);
    aboutBox = new AboutDialog(forms.AboutBox, this);
    const QSize page = tablePage->minimumPageSize();
    setMinimumSize(ButtonColumnWidth + SplitterHandle + page.width(),
                   menuBar()->sizeHint().height() + ToolBar1->height() + StatusBar1->height() +
                       page.height());
    connect(tablePage, &TablePage::statusTextChanged, StatusBar1,
            [this](const QString& text) { StatusBar1->showMessage(text); });

    bindMenu();
    navigation = new TableNavigation(forms, *this, *MainMenu1->Edit1);
    findings = FindingsPanel::addTo(*this, forms, *navigation);
    printing = new PrintCommands(forms, *this, *MainMenu1->File1, *MainMenu1->Exit1);
    // The table page's edits: a block of their own at the end of Edit.
    tableEditEntries = new TableEditEntries(*MainMenu1->Edit1);
    new TableEditCommands(forms.Edits, forms.frmDecisionTable, *tablePage, *tableEditEntries,
                          dispatcher, *StatusBar1);
    decisionTree = new DecisionTreeCommand(forms, *this, *MainMenu1->Edit1);
    restoreLayout();
    bindTyping();
    leaveMenuKeysToMenu();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData,
            Qt::DirectConnection);
    qApp->installEventFilter(this);
    autosave_ = new Autosave(
        main_, [this] { return commandRunning_; },
        [this] { main_.Dispatch([this] { main_.ReportRecoveryFailure(); }); }, this);
    refreshViews();
}

MainWindow::~MainWindow() {
    // Each page window owns its panel; hand back the one on show before the windows go.
    for (PageWindow* page : pages()) {
        page->takeBackPanel();
    }
}

void MainWindow::buildBody() {
    pnlLeft = new QWidget;
    pnlRight = new QWidget;
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    QSplitter* pnlBack = MakeSplitter(Qt::Horizontal, *pnlLeft, ButtonColumnWidth, *pnlRight,
                                      width() - ButtonColumnWidth);
    pnlBack->setObjectName(QStringLiteral("pnlBack"));
    pnlRightLayout_ = new QVBoxLayout(pnlRight);
    pnlRightLayout_->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(pnlBack);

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
    connect(button, &QPushButton::clicked, this,
            [this, click] { dispatch([this, click] { (main_.*click)(); }); });
    return button;
}

void MainWindow::bindMenu() {
    const auto bind = [this](QAction* entry, void (TfrmDecisionTableMain::*handler)()) {
        connect(entry, &QAction::triggered, this,
                [this, handler] { dispatch([this, handler] { (main_.*handler)(); }); });
    };
    MainMenu& menu = *MainMenu1;
    bind(menu.New1, &TfrmDecisionTableMain::New1Click);
    bind(menu.Open1, &TfrmDecisionTableMain::Open1Click);
    bind(menu.S1, &TfrmDecisionTableMain::S1Click);
    bind(menu.Saveas1, &TfrmDecisionTableMain::Saveas1Click);
    bind(menu.Exit1, &TfrmDecisionTableMain::Exit1Click);
    bind(menu.CheckCompleteness1, &TfrmDecisionTableMain::CheckCompleteness1Click);
    bind(menu.CheckCompleteness2, &TfrmDecisionTableMain::CheckCompleteness2Click);
    bind(menu.Reduce1, &TfrmDecisionTableMain::Reduce1Click);
    bind(menu.Undo1, &TfrmDecisionTableMain::Undo1Click);
    bind(menu.Redo1, &TfrmDecisionTableMain::Redo1Click);
    bind(menu.ReduceAll1, &TfrmDecisionTableMain::ReduceAll1Click);
    bind(menu.Minimize1, &TfrmDecisionTableMain::Minimize1Click);
    bind(menu.Analyse1, &TfrmDecisionTableMain::Analyse1Click);
    bind(menu.AddMissingRules1, &TfrmDecisionTableMain::AddMissingRules1Click);
    bind(menu.tohtml1, &TfrmDecisionTableMain::tohtml1Click);
    for (const MainMenu::CodeExport& code : menu.codeExports) {
        const Language& language = *code.language;
        connect(code.entry, &QAction::triggered, this,
                [this, &language] { dispatch([this, &language] { main_.ExportCode(language); }); });
    }
    bind(menu.fromcorvale1, &TfrmDecisionTableMain::fromcorvale1Click);
    bind(menu.toDMN1, &TfrmDecisionTableMain::toDMN1Click);
    bind(menu.toCSV1, &TfrmDecisionTableMain::toCSV1Click);
    bind(menu.fromDMN1, &TfrmDecisionTableMain::fromDMN1Click);
    bind(menu.fromCSV1, &TfrmDecisionTableMain::fromCSV1Click);
    bind(menu.About1, &TfrmDecisionTableMain::About1Click);
    connect(MainMenu1, &MainMenu::recentChosen, this, [this](const std::string& name) {
        dispatch([this, name] { main_.MRUManager1Click(name); });
    });
}

void MainWindow::bindTyping() {
    // Each keystroke only marks the document changed: no view needs redrawing for it.
    for (TextListEdit* box : {conditionsPage->mmoConditions, conditionsPage->mmoCondVars,
                              actionsPage->mmoActionDescs, actionsPage->mmoActionStatements}) {
        connect(box, &TextListEdit::textTyped, this, [this] {
            main_.Dispatch([this] { main_.PageTextTyped(); });
            showTitle();
        });
    }
}

void MainWindow::leaveMenuKeysToMenu() {
    std::vector<QKeySequence> keys;
    for (const QAction* entry : MainMenu1->shortcutEntries()) {
        keys.push_back(entry->shortcut());
    }
    auto* filter = new MenuKeysFirst(std::move(keys), this);
    for (PageWindow* page : pages()) {
        for (QWidget* control : page->pnlMain()->findChildren<QAbstractScrollArea*>()) {
            control->installEventFilter(filter);
        }
    }
}

void MainWindow::restoreLayout() {
    QList<QSplitter*> splitters{findChild<QSplitter*>(QStringLiteral("pnlBack"))};
    for (PageWindow* page : pages()) {
        if (auto* splitter = page->pnlMain()->findChild<QSplitter*>()) {
            splitters.append(splitter);
        }
    }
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
            const QScopedValueRollback<bool> running(commandRunning_, true);
            main_.Dispatch(handler);
        }
        // Redrawing may move a grid's first column, which its view reports as an event of its
        // own.
        refreshViews();
    }
    takeBackFocus();
    if (closeAfterCommand_) {
        closeAfterCommand_ = false;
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
        setWindowModified(false);
        return;
    }
    const QString path = FromFileName(main_.CurrentFileName);
    setWindowFilePath(path);
    setWindowTitle(
        QStringLiteral("%1[*] \u2013 %2")
            .arg(QFileInfo(path).fileName(), QString::fromLatin1(TfrmDecisionTableMain::Caption)));
    setWindowModified(table_.Modified);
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
    for (PageWindow* other : pages()) {
        if (other != shown) {
            other->takeBackPanel();
        }
    }
    QWidget* panel = shown->pnlMain();
    if (panel->parentWidget() != pnlRight) {
        pnlRightLayout_->addWidget(panel);
        panel->show();
    }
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
    if (form == ModalForm::About) {
        showModal(form);
        return true;
    }
    refreshViews();
    PageWindow* editor = form == ModalForm::Conditions ? static_cast<PageWindow*>(conditionsPage)
                                                       : static_cast<PageWindow*>(actionsPage);
    return editor->editModally(mayClose);
}

void MainWindow::closeMainWindow() {
    close();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        dispatch([this] { main_.FormActivate(); });
    }
    QMainWindow::changeEvent(event);
}

bool MainWindow::closeQueryAllows() {
    bool canClose = true;
    const bool asked = main_.Dispatch([this, &canClose] { main_.FormCloseQuery(canClose); });
    refreshViews();
    // A save that failed in the prompt stops the close as a Cancel would.
    return asked && canClose;
}

bool MainWindow::closeAfterCommandAllowed() {
    const CursorScope interactive(Qt::ArrowCursor);
    const QString question =
        runner_->stoppable()
            ? QStringLiteral("A command is still running. Stop it and close the window?")
            : QStringLiteral("A command is still running. Close the window once it has ended?");
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(QtPlatform::ApplicationTitle),
                    question, QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) {
        return false;
    }
    // The command may have ended meanwhile; there is then nothing to stop.
    runner_->requestStop();
    return true;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    layout_->fitFrame();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool asked = endingWithoutPrompt_ || endingSession_;
    // The session's answer covers this close only; any later one asks again.
    sessionEndAllowed_ = false;
    endingSession_ = false;
    if (!asked && runner_->running()) {
        // The save prompt comes once the command has ended, when the document is whole.
        event->ignore();
        closeAfterCommand_ = closeAfterCommandAllowed() || closeAfterCommand_;
        return;
    }
    if (asked || closeQueryAllows()) {
        layout_->save();
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The session manager ends the program through the application's quit, which closes the
    // windows at once.
    if (watched == qApp && event->type() == QEvent::Quit) {
        endingSession_ = sessionEndAllowed_;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::allowSessionEnd() {
    sessionEndAllowed_ = closeQueryAllows();
    return sessionEndAllowed_;
}

void MainWindow::endWithoutPrompt() {
    // The document is whole while a command's work runs on its own copy; the work is asked to
    // stop so that the program can end soon.
    runner_->requestStop();
    autosave_->finish();
    main_.KeepForRecovery();
    endingWithoutPrompt_ = true;
    close();
}

void MainWindow::commitData(QSessionManager& manager) {
    // The session's end waits for no command: asked during one, it is stopped, and can be
    // asked again once the command is done.
    if (commandRunning_) {
        manager.cancel();
        return;
    }
    // The session manager decides whether the user can be asked at all; when not, unsaved
    // changes ask it to stop the shutdown rather than go unasked.
    if (!manager.allowsInteraction()) {
        if (table_.Modified) {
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
