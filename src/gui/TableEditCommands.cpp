/*
 * Connects the menu entries, keys and pop-up menus of the table page to TableEdits. A command
 * first reads its target from the views, as the selected cells, rules or line, and then passes a
 * closure with those values to run, which sends it through the dispatcher and afterwards brings
 * Paste rules and the selection up to date. Copy changes nothing in the table and goes to the
 * dispatcher directly. matrixInUse_ links the parts: focus changes set it, and the clipboard and
 * rule commands read it.
 */
#include "TableEditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>

#include "Cp1252.h"
#include "DescriptionRows.h"
#include "GridView.h"
#include "TableEditEntries.h"
#include "TablePage.h"
#include "table/FormDecisionTable.h"
#include "table/editing/TableEdits.h"

namespace verilune {

namespace {

// Which of the page's two matrices the view shows.
TableEdits::Matrix MatrixOf(const GridView& matrix, const TablePage& page) {
    // The address decides, and whatever is not the condition matrix counts as the actions. That
    // holds because matrixInUse_ is set to no view but these two.
    return &matrix == page.sgrConditions ? TableEdits::Matrix::Conditions
                                         : TableEdits::Matrix::Actions;
}

// Rules are the columns, so the rows of the selection don't matter: cells in columns 2 to 4 give
// the range 2 to 4, both ends included.
RuleRange RulesOf(const GridView& matrix) {
    const CellArea area = matrix.selectedArea();
    return RuleRange{area.left, area.right};
}

// The texts of a new line, asked one after the other; false when the user cancelled.
bool AskLine(QWidget* parent, const QString& title, const QString& description,
             const QString& belonging, std::string& line, std::string& beside) {
    bool confirmed = false;
    const QString text =
        QInputDialog::getText(parent, title, description, QLineEdit::Normal, QString(), &confirmed);
    if (!confirmed) {
        return false;
    }
    const QString second =
        QInputDialog::getText(parent, title, belonging, QLineEdit::Normal, QString(), &confirmed);
    if (!confirmed) {
        return false;
    }
    // The results are written only once both questions are confirmed, so a cancel at the second
    // one leaves the caller's texts as they were. An empty text that is confirmed is accepted.
    line = ToCp1252(text);
    beside = ToCp1252(second);
    return true;
}

} // namespace

// The pop-up menus get the very actions of the Edit menu, not copies, so one connection and one
// enabled state serve both places. The page is the parent of this object and the description boxes
// are the parents of the two new menus, so Qt deletes them together. Until a matrix first gets the
// focus, the action matrix counts as the one in use.
TableEditCommands::TableEditCommands(TableEdits& edits, TfrmDecisionTable& table, TablePage& page,
                                     TableEditEntries& entries, Dispatcher dispatch,
                                     QStatusBar& statusBar)
    : QObject(&page), edits_(edits), table_(table), page_(page), entries_(entries),
      dispatch_(std::move(dispatch)), statusBar_(statusBar), matrixInUse_(page.sgrActions),
      conditionLines_(new QMenu(page.mmoConditions2)), actionLines_(new QMenu(page.mmoActions2)) {
    for (QAction* entry : entries_.conditionEntries()) {
        conditionLines_->addAction(entry);
    }
    for (QAction* entry : entries_.actionEntries()) {
        actionLines_->addAction(entry);
    }
    page_.ppmRules->addSeparator();
    for (QAction* entry : entries_.ruleEntries()) {
        page_.ppmRules->addAction(entry);
    }
    bindEntries();
    bindPage();
    // Paste rules is offered only for whole rules of a table with these conditions.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &TableEditCommands::offerPasteRules);
    // The signal reports later changes only; what the clipboard holds at the start has to be
    // looked at here.
    offerPasteRules();
}

// Gives an empty text both when the clipboard has no data and when its data lacks the rules
// format.
std::string TableEditCommands::clipboardRules() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(QString::fromLatin1(RulesMimeType)).toStdString()
                           : std::string();
}

// The answer depends on the clipboard and on the table's conditions, so this runs after a
// clipboard change and again after each edit made through run.
void TableEditCommands::offerPasteRules() {
    entries_.PasteRules1->setEnabled(edits_.CanPasteRules(clipboardRules()));
}

GridView& TableEditCommands::matrixInUse() const {
    return *matrixInUse_;
}

// The order matters: the edit must be done before CanPasteRules and SelectedRules are asked, as
// both answer for the table as it then is. When SelectedRules gives nothing, the selection is not
// touched here. The bottom of 1 << 30 lies beyond any real row, so the area covers the full height
// of the rules without asking for the row count.
void TableEditCommands::run(const std::function<void()>& edit) {
    dispatch_(edit);
    offerPasteRules();
    if (const std::optional<RuleRange> rules = edits_.SelectedRules()) {
        matrixInUse_->selectArea(CellArea{rules->first, 0, rules->last, 1 << 30});
    }
}

void TableEditCommands::bindEntries() {
    connect(entries_.Copy1, &QAction::triggered, this, &TableEditCommands::copy);
    connect(entries_.Paste1, &QAction::triggered, this, &TableEditCommands::paste);
    connect(entries_.PasteRules1, &QAction::triggered, this, &TableEditCommands::pasteRules);
    connect(entries_.DeleteRules1, &QAction::triggered, this,
            [this] { onRules(&TableEdits::DeleteRules); });
    connect(entries_.MoveRuleLeft1, &QAction::triggered, this,
            [this] { onRules(&TableEdits::MoveRulesLeft); });
    connect(entries_.MoveRuleRight1, &QAction::triggered, this,
            [this] { onRules(&TableEdits::MoveRulesRight); });
    connect(entries_.DuplicateRule1, &QAction::triggered, this,
            [this] { onRules(&TableEdits::DuplicateRules); });
    connect(entries_.InsertCondition1, &QAction::triggered, this, [this] { insertLine(true); });
    connect(entries_.InsertAction1, &QAction::triggered, this, [this] { insertLine(false); });
    // Binds an entry to an edit of one description line. The selected line is read when the entry
    // is triggered, not when it is bound, and is then passed by value. In the edits below, -1
    // moves a line up and 1 moves it down.
    const auto onLine = [this](QAction* entry, DescriptionRows* box, auto edit) {
        connect(entry, &QAction::triggered, this, [this, box, edit] {
            const int line = box->selectedLine();
            run([this, line, edit] { edit(edits_, line); });
        });
    };
    onLine(entries_.RemoveCondition1, page_.mmoConditions2,
           [](TableEdits& e, int line) { e.RemoveCondition(line); });
    onLine(entries_.MoveConditionUp1, page_.mmoConditions2,
           [](TableEdits& e, int line) { e.MoveCondition(line, -1); });
    onLine(entries_.MoveConditionDown1, page_.mmoConditions2,
           [](TableEdits& e, int line) { e.MoveCondition(line, 1); });
    onLine(entries_.RemoveAction1, page_.mmoActions2,
           [](TableEdits& e, int line) { e.RemoveAction(line); });
    onLine(entries_.MoveActionUp1, page_.mmoActions2,
           [](TableEdits& e, int line) { e.MoveAction(line, -1); });
    onLine(entries_.MoveActionDown1, page_.mmoActions2,
           [](TableEdits& e, int line) { e.MoveAction(line, 1); });
}

void TableEditCommands::bindPage() {
    for (GridView* matrix : {page_.sgrConditions, page_.sgrActions}) {
        connect(matrix, &GridView::focusEntered, this, [this, matrix] { matrixInUse_ = matrix; });
    }
    // The area is read before the edit and selected again after it, so the user can mark the same
    // cells once more with another key.
    connect(page_.sgrActions, &GridView::rangeMarked, this, [this](char mark) {
        const CellArea area = page_.sgrActions->selectedArea();
        run([this, area, mark] { edits_.FillMarks(area, mark); });
        page_.sgrActions->selectArea(area);
    });
    // The keyboard's pop-up menu opens at the current cell and names its rule.
    connect(page_.sgrConditions, &GridView::menuKeyPressed, this, [this] {
        GridView& matrix = *page_.sgrConditions;
        statusBar_.showMessage(page_.statusText(table_.sgrConditions.Col()));
        // visualRect is in the viewport's coordinates, so the viewport, not the matrix, is the
        // widget to map from.
        showPopup(*page_.ppmRules, *matrix.viewport(),
                  matrix.visualRect(matrix.currentIndex()).center());
    });
    // Each description box goes with its own pop-up menu and the matrix whose rows are its lines.
    for (auto [box, menu, matrix] :
         {std::tuple{page_.mmoConditions2, conditionLines_, page_.sgrConditions},
          std::tuple{page_.mmoActions2, actionLines_, page_.sgrActions}}) {
        // Without this policy Qt does not send customContextMenuRequested.
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box = box, menu = menu](const QPoint& at) {
                    const int line = box->lineAt(at);
                    // A right click on a line first announces it like a chosen line, so the matrix
                    // follows before the menu opens. Where no line is hit, the menu opens all the
                    // same, which leaves Insert within reach in an empty list.
                    if (line >= 0) {
                        emit box->lineClicked(line);
                    }
                    showPopup(*menu, *box->viewport(), at);
                });
        connect(box, &DescriptionRows::lineClicked, this, [matrix = matrix](int line) {
            const QModelIndex current = matrix->currentIndex();
            const int col = current.isValid() ? current.column() : 0;
            matrix->setCurrentIndex(matrix->model()->index(line, col));
        });
    }
}

// popup returns at once; the chosen entry works later through its triggered signal. The point is
// in the coordinates of the widget passed with it.
void TableEditCommands::showPopup(QMenu& menu, QWidget& over, const QPoint& at) {
    menu.popup(over.mapToGlobal(at));
}

void TableEditCommands::copy() {
    const TableEdits::Matrix which = MatrixOf(matrixInUse(), page_);
    const CellArea area = matrixInUse().selectedArea();
    ClipboardForms forms;
    // The closure fills a local variable by reference, so it relies on the dispatcher having run
    // or dropped it by the time the call returns.
    dispatch_([&] { forms = edits_.Copy(which, area); });
    if (forms.rules.empty()) {
        return; // another command was running: nothing was copied
    }
    // One copy carries three forms: text and HTML for other programs, and the rules format that
    // pasteRules reads back. The clipboard takes ownership of the object, so it is not deleted
    // here.
    auto* data = new QMimeData;
    data->setText(FromCp1252(forms.text));
    data->setHtml(FromCp1252(forms.html));
    data->setData(QString::fromLatin1(RulesMimeType), QByteArray::fromStdString(forms.rules));
    QApplication::clipboard()->setMimeData(data);
}

void TableEditCommands::paste() {
    const TableEdits::Matrix which = MatrixOf(matrixInUse(), page_);
    // Table texts are held in code page 1252, so the clipboard's text is converted on the way in,
    // as copy converts it on the way out.
    const std::string text = ToCp1252(QApplication::clipboard()->text());
    run([this, which, text] { edits_.Paste(which, text); });
}

void TableEditCommands::pasteRules() {
    const std::string form = clipboardRules();
    // The last selected rule is the place to paste after: with rules 2 to 4 selected, 4 is passed.
    const int after = RulesOf(matrixInUse()).last;
    run([this, after, form] { edits_.PasteRules(after, form); });
}

// Takes the edit as a member pointer, so that deleting, moving and duplicating share one way of
// finding the rules.
void TableEditCommands::onRules(void (TableEdits::*edit)(RuleRange)) {
    const RuleRange rules = RulesOf(matrixInUse());
    run([this, edit, rules] { (edits_.*edit)(rules); });
}

void TableEditCommands::insertLine(bool condition) {
    DescriptionRows& box = condition ? *page_.mmoConditions2 : *page_.mmoActions2;
    // Below the selected line; into an empty list as its first.
    const int line = (condition ? table_.mmoConditions2 : table_.mmoActions2).Count() == 0
                         ? 0
                         : box.selectedLine() + 1;
    std::string description;
    std::string beside;
    const bool confirmed =
        condition
            ? AskLine(&page_, QStringLiteral("Insert condition"), QStringLiteral("Condition:"),
                      QStringLiteral("Variable:"), description, beside)
            : AskLine(&page_, QStringLiteral("Insert action"), QStringLiteral("Action:"),
                      QStringLiteral("Statement:"), description, beside);
    if (!confirmed) {
        return;
    }
    run([this, condition, line, description, beside] {
        if (condition) {
            edits_.InsertCondition(line, description, beside);
        } else {
            edits_.InsertAction(line, description, beside);
        }
    });
}

} // namespace verilune
