/*
 * Takes the user to places in the decision table: a rule by its number, the next hit of a searched
 * text, or the next or previous finding, and sets the zoom. addEntries creates the menu entries
 * and connects them to the methods that do the work. Between calls needle_ and lastHit_ hold the
 * state of the search, and zoomStep_ holds an index into the zoom levels. Where a step leads
 * depends on the active page: on the table page a hit marks a row, elsewhere it is selected in its
 * text box.
 */
#include "TableNavigation.h"

#include <array>

#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextBlock>

#include "ActionsPage.h"
#include "ConditionsPage.h"
#include "Cp1252.h"
#include "MainMenu.h"
#include "MainWindow.h"
#include "TablePage.h"
#include "TextListEdit.h"
#include "app/Forms.h"

namespace verilune {

namespace {

// The zoom levels, in per cent; Actual size is the fifth.
constexpr std::array<int, 11> ZoomLevels = {50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 300};
// Counted from 0, so ZoomLevels[4] is 100. A level added below 100 moves this index as well.
constexpr int ActualSizeStep = 4;

QAction* AddEntry(QMenu& menu, const QString& caption, const char* name,
                  const QList<QKeySequence>& keys) {
    QAction* entry = menu.addAction(caption);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setShortcuts(keys);
    return entry;
}

// Selects part of one line, which is a text block of the box. The first setPosition moves cursor
// and anchor together, the second leaves the anchor behind: for a block at 20, start 4 and length
// 3 the selection runs from 24 to 27. A line the box does not have changes nothing.
void SelectInBox(TextListEdit& box, int line, int start, int length) {
    const QTextBlock block = box.document()->findBlockByNumber(line);
    if (!block.isValid()) {
        return;
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
    box.setFocus();
}

} // namespace

// The argument is a count, not the highest number: 12 rules give "0 to 11".
QString RuleOutOfRangeText(int ruleCount) {
    return QStringLiteral("There is no such rule: the rules are numbered 0 to %1.")
        .arg(ruleCount - 1);
}

TableNavigation::TableNavigation(Forms& forms, MainWindow& window, QMenu& editMenu)
    : QObject(&window), forms_(forms), window_(window), zoomStep_(ActualSizeStep) {
    addEntries(editMenu);
}

void TableNavigation::addEntries(QMenu& editMenu) {
    editMenu.addSeparator();
    GoToRule1 = AddEntry(editMenu, QStringLiteral("Go to rule..."), "GoToRule1",
                         {QKeySequence(Qt::CTRL | Qt::Key_G)});
    Find1 = AddEntry(editMenu, QStringLiteral("Find..."), "Find1", {QKeySequence::Find});
    FindNext1 =
        AddEntry(editMenu, QStringLiteral("Find next"), "FindNext1", {QKeySequence(Qt::Key_F3)});
    NextFinding1 = AddEntry(editMenu, QStringLiteral("Next finding"), "NextFinding1",
                            {QKeySequence(Qt::Key_F8)});
    PreviousFinding1 = AddEntry(editMenu, QStringLiteral("Previous finding"), "PreviousFinding1",
                                {QKeySequence(Qt::SHIFT | Qt::Key_F8)});
    QMenu* zoom = editMenu.addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("Zoom1"));
    // Ctrl+= is included because on many keyboards the plus sign shares that key and would need
    // Shift.
    ZoomIn1 = AddEntry(*zoom, QStringLiteral("Zoom in"), "ZoomIn1",
                       {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                        QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn});
    ZoomOut1 = AddEntry(*zoom, QStringLiteral("Zoom out"), "ZoomOut1",
                        {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut});
    ActualSize1 = AddEntry(*zoom, QStringLiteral("Actual size"), "ActualSize1",
                           {QKeySequence(Qt::CTRL | Qt::Key_0)});

    // Comes after the Zoom submenu has been added, so that the submenu's own caption gets a letter
    // too.
    AssignAccessKeys(editMenu);
    AssignAccessKeys(*zoom);

    connect(GoToRule1, &QAction::triggered, this, &TableNavigation::askForRule);
    connect(Find1, &QAction::triggered, this, &TableNavigation::askForText);
    // Before the first search there is nothing to repeat, so the key asks for a text instead.
    connect(FindNext1, &QAction::triggered, this, [this] {
        if (needle_.isEmpty()) {
            askForText();
        } else {
            findNext();
        }
    });
    connect(NextFinding1, &QAction::triggered, this, &TableNavigation::nextFinding);
    connect(PreviousFinding1, &QAction::triggered, this, &TableNavigation::previousFinding);
    connect(ZoomIn1, &QAction::triggered, this, [this] { zoomBy(1); });
    connect(ZoomOut1, &QAction::triggered, this, [this] { zoomBy(-1); });
    connect(ActualSize1, &QAction::triggered, this, &TableNavigation::resetZoom);
}

// Returns an empty text when the rule is shown and the refusal otherwise, leaving it to the caller
// how to tell the user. Each column of the condition matrix is a rule, so with 8 columns 0 to 7
// are accepted and 8 is refused.
QString TableNavigation::goToRule(int rule) {
    const int count = forms_.frmDecisionTable.sgrConditions.ColCount();
    if (rule < 0 || rule >= count) {
        return RuleOutOfRangeText(count);
    }
    window_.tablePage->showRules(rule, rule);
    return {};
}

void TableNavigation::askForRule() {
    if (forms_.frmDecisionTableMain.ActivePage() != Page::Table) {
        window_.StatusBar1->showMessage(QStringLiteral("Go to rule works on the table page"));
        return;
    }
    bool confirmed = false;
    const QString typed =
        QInputDialog::getText(&window_, QStringLiteral("Go to rule"), QStringLiteral("Rule:"),
                              QLineEdit::Normal, QString(), &confirmed);
    if (!confirmed) {
        return;
    }
    bool isNumber = false;
    // toInt gives 0 when it fails, so without isNumber a typed "abc" would lead to rule 0. A
    // number too large for an int fails in the same way and gets the same message; "-1" is a
    // number and is refused by goToRule.
    const int rule = typed.trimmed().toInt(&isNumber);
    const QString refusal =
        isNumber ? goToRule(rule)
                 : RuleOutOfRangeText(forms_.frmDecisionTable.sgrConditions.ColCount());
    if (!refusal.isEmpty()) {
        QMessageBox::information(&window_, QStringLiteral("Verilune"), refusal);
    }
}

// Built anew for each search, because the active page may have changed since the last one. The
// entries point to the forms' lists and copy no text. Variables and statements come from their own
// pages in both cases.
std::vector<SearchedList> TableNavigation::searchedLists() const {
    // On the table page its own descriptions are searched; the pages' copies are the editors.
    const bool onTable = forms_.frmDecisionTableMain.ActivePage() == Page::Table;
    const TfrmDecisionTable& table = forms_.frmDecisionTable;
    return {{TextPlace::ConditionDescription,
             onTable ? &table.mmoConditions2 : &forms_.frmConditions.mmoConditions},
            {TextPlace::ConditionVariable, &forms_.frmConditions.mmoCondVars},
            {TextPlace::ActionDescription,
             onTable ? &table.mmoActions2 : &forms_.frmActions.mmoActionDescs},
            {TextPlace::ActionStatement, &forms_.frmActions.mmoActionStatements}};
}

void TableNavigation::askForText() {
    bool confirmed = false;
    // The last text is offered again, so it can be corrected or repeated.
    const QString typed =
        QInputDialog::getText(&window_, QStringLiteral("Find"), QStringLiteral("Find what:"),
                              QLineEdit::Normal, needle_, &confirmed);
    if (confirmed) {
        find(typed);
    }
}

// Forgetting the last hit makes this a new search, even for the same text; findNext alone goes on
// from where the last one ended.
bool TableNavigation::find(const QString& text) {
    needle_ = text;
    lastHit_.reset();
    return findNext();
}

// The text is converted to code page 1252 to match the lists. A miss leaves lastHit_ as it was and
// reports the text in the status bar.
bool TableNavigation::findNext() {
    const std::optional<TextHit> hit = FindText(searchedLists(), ToCp1252(needle_), lastHit_);
    if (!hit) {
        window_.StatusBar1->showMessage(QStringLiteral("\"%1\" not found").arg(needle_));
        return false;
    }
    lastHit_ = hit;
    show(*hit);
    return true;
}

// The place of the hit is split into two answers, condition or action and description or not,
// which together pick one of four boxes: a hit in an action's statement is neither, so it opens
// the actions page and its statements box.
void TableNavigation::show(const TextHit& hit) {
    const bool onTable = forms_.frmDecisionTableMain.ActivePage() == Page::Table;
    const bool condition =
        hit.place == TextPlace::ConditionDescription || hit.place == TextPlace::ConditionVariable;
    // Measured in code page 1252, where a character is one byte, so that the length counts
    // characters of the box.
    const int length = static_cast<int>(ToCp1252(needle_).size());
    const int start = static_cast<int>(hit.start);
    const QString where = QString::fromStdString(HitCaption(hit));
    const bool description =
        hit.place == TextPlace::ConditionDescription || hit.place == TextPlace::ActionDescription;
    if (onTable) {
        // The table page stays: leaving it for a variable would strand the user, whose page
        // buttons are off while a table is built. The row of the condition or action is marked.
        window_.tablePage->markDescription(condition, hit.line);
        window_.StatusBar1->showMessage(where);
        return;
    }
    // The page is brought up first, so that the box that then takes the focus is one the user can
    // see.
    window_.showPage(condition ? Page::Conditions : Page::Actions);
    TextListEdit* box = condition ? (description ? window_.conditionsPage->mmoConditions
                                                 : window_.conditionsPage->mmoCondVars)
                                  : (description ? window_.actionsPage->mmoActionDescs
                                                 : window_.actionsPage->mmoActionStatements);
    SelectInBox(*box, hit.line, start, length);
    window_.StatusBar1->showMessage(where);
}

// Serves both directions. Without a range the view stays where it is and only the status bar
// speaks. A finding may span several rules, so both ends are passed on: first 3 and last 5 show
// rules 3 to 5.
void TableNavigation::stepFinding(bool forward) {
    TfrmDecisionTable& table = forms_.frmDecisionTable;
    FindingSteps& steps = table.Steps;
    const RuleRange* range =
        forward ? steps.Next(table.sgrConditions) : steps.Previous(table.sgrConditions);
    if (range == nullptr) {
        window_.StatusBar1->showMessage(QStringLiteral("No findings: run Check Consistency or "
                                                       "Check Completeness first"));
        return;
    }
    window_.tablePage->showRules(range->first, range->last);
}

void TableNavigation::nextFinding() {
    stepFinding(true);
}

void TableNavigation::previousFinding() {
    stepFinding(false);
}

// Works on the index, not on the percentage: one step up from 4 is 5, which is 110 per cent and
// passed on as 1.1. At either end the index stays put, so zooming in at 300 per cent sets 300
// again.
void TableNavigation::zoomBy(int steps) {
    zoomStep_ = std::clamp(zoomStep_ + steps, 0, static_cast<int>(ZoomLevels.size()) - 1);
    window_.tablePage->setZoom(ZoomLevels[static_cast<std::size_t>(zoomStep_)] / 100.0);
    window_.StatusBar1->showMessage(
        QStringLiteral("Zoom %1%").arg(ZoomLevels[static_cast<std::size_t>(zoomStep_)]));
}

// Goes through zoomBy with the difference, so the page and the status bar are updated there: at
// 150 per cent, index 7, the step is 4 - 7 = -3.
void TableNavigation::resetZoom() {
    zoomBy(ActualSizeStep - zoomStep_);
}

} // namespace verilune
