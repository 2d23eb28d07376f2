/*
 * Shows analysis findings in a dockable table and keeps its current row in step with the table's
 * navigator. The model borrows a Findings object from the report and formats cells on request;
 * refresh() exchanges that pointer inside a model reset when the analysis changes. Choosing a row
 * calls choose_, which addTo wires to a dispatched command of the main form. In the other
 * direction followNavigator moves the current row, with following_ set so that the move is not
 * taken for a choice.
 */
#include "FindingsPanel.h"

#include <algorithm>
#include <optional>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTableView>

#include "MainWindow.h"
#include "TableNavigation.h"
#include "app/Forms.h"
#include "table/FormDecisionTable.h"
#include "table/analysis/AnalysisReport.h"
#include "table/analysis/Findings.h"

namespace verilune {

namespace {

constexpr int RowHeight = 18;
// More than a line of the rules column holds, but never a text too long to lay out at once.
constexpr std::size_t ShownRanges = 40;
// Columns stands last and so equals the number of columns, which columnCount returns.
enum Column { KindColumn, RulesColumn, TextColumn, Columns };

// The row after the run of findings of the kind `first` has: the findings are in kind order.
std::size_t EndOfRun(const Findings& findings, std::size_t first) {
    const FindingKind kind = findings.Kind(first);
    // Binary search: rows from first up to low have the kind, rows from high on do not. With kinds
    // A A A B and first 0, low goes 1, 3 while high goes from 4 to 3, and 3 is returned. first
    // must be a valid row, as its kind is read before the loop.
    std::size_t low = first + 1;
    std::size_t high = findings.Count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (findings.Kind(middle) == kind) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

} // namespace

FindingsModel::FindingsModel(const AnalysisReport& report, const TfrmDecisionTable& table,
                             QObject* parent)
    : QAbstractTableModel(parent), report_(report), table_(table) {}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for children of a cell, which a table does not have. Before the first
    // refresh, or with no current analysis, the table is empty.
    return parent.isValid() || shown_ == nullptr ? 0 : static_cast<int>(shown_->Count());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    // The tooltip repeats the cell's text, so that a text cut off by its column can still be read;
    // the rules stay limited to ShownRanges there too.
    if (shown_ == nullptr || (role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        index.row() < 0 || static_cast<std::size_t>(index.row()) >= shown_->Count()) {
        return {};
    }
    const auto finding = static_cast<std::size_t>(index.row());
    switch (index.column()) {
    case KindColumn:
        return QString::fromLatin1(KindName(shown_->Kind(finding)));
    case RulesColumn:
        return QString::fromStdString(shown_->RulesText(finding, ShownRanges));
    case TextColumn:
        return QString::fromStdString(shown_->Text(finding));
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case KindColumn:
        return QStringLiteral("Kind");
    case RulesColumn:
        return QStringLiteral("Rules");
    case TextColumn:
        return QStringLiteral("Finding");
    default:
        return {};
    }
}

QModelIndexList FindingsModel::match(const QModelIndex& start, int role, const QVariant& value,
                                     int hits, Qt::MatchFlags flags) const {
    // Only a search for a single display text that starts with the keys is answered here; other
    // requests get the general row-by-row search of the base class.
    if (shown_ == nullptr || role != Qt::DisplayRole || hits != 1 ||
        (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith || !start.isValid()) {
        return QAbstractTableModel::match(start, role, value, hits, flags);
    }
    const QString typed = value.toString();
    const Qt::CaseSensitivity sensitivity =
        flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const std::size_t count = shown_->Count();
    const auto from = static_cast<std::size_t>(start.row());
    // Rows in the order the search meets them: from the start to the end, then (wrapping)
    // from the top.
    const auto distance = [&](std::size_t row) { return (row + count - from) % count; };
    std::optional<std::size_t> found;
    // Steps from run to run, so that the cost depends on the number of runs and a binary search in
    // each, not on the number of rows.
    for (std::size_t first = 0; first < count;) {
        const FindingKind kind = shown_->Kind(first);
        const std::size_t end = EndOfRun(*shown_, first);
        if (QString::fromLatin1(KindName(kind)).startsWith(typed, sensitivity)) {
            // The run's best row is the start itself if the run contains it, else the run's first
            // row. With 10 rows, runs 0-4 and 5-9 and a start at 7, the runs offer row 0 at
            // distance 3 and row 7 at distance 0; if both match, row 7 wins. Row 0 counts only
            // when wrapping is allowed.
            const std::size_t row = end > from ? std::max(first, from) : first;
            if ((row >= from || flags.testFlag(Qt::MatchWrap)) &&
                (!found || distance(row) < distance(*found))) {
                found = row;
            }
        }
        first = end;
    }
    // The hit is given in the column the search started from, so the current column stays.
    return found ? QModelIndexList{index(static_cast<int>(*found), start.column())}
                 : QModelIndexList{};
}

bool FindingsModel::refresh() {
    const Findings* current = report_.Current(table_.sgrConditions);
    // The generation is compared as well as the pointer, because equal addresses alone do not
    // prove that the contents are the same.
    const std::uint64_t generation = report_.Generation();
    if (current == shown_ && generation == generation_) {
        return false;
    }
    // The pointer changes between begin and end, so that views drop their old indexes and ask for
    // the row count again.
    beginResetModel();
    shown_ = current;
    generation_ = generation;
    endResetModel();
    return true;
}

FindingsPanel::FindingsPanel(const AnalysisReport& report, const TfrmDecisionTable& table,
                             std::function<void(std::size_t)> choose, QWidget* parent)
    : QDockWidget(QStringLiteral("Findings"), parent), report_(report), table_(table),
      choose_(std::move(choose)), model_(new FindingsModel(report, table, this)),
      list_(new QTableView(this)) {
    // QMainWindow tells dock widgets apart by object name when it saves and restores its layout.
    setObjectName(QStringLiteral("FindingsPanel"));
    // Uniform rows before the model: a million rows are then never measured one by one.
    QHeaderView& rows = *list_->verticalHeader();
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(RowHeight);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.hide();
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->setModel(model_);
    // Widths can be set only now: the header has no columns before the model is there.
    list_->setColumnWidth(KindColumn, 190);
    list_->setColumnWidth(RulesColumn, 120);
    list_->setAccessibleName(QStringLiteral("Findings"));
    setWidget(list_);
    // setModel creates the selection model, so this must follow it, and a later setModel would
    // need the connection made again.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A move made by followNavigator must not come back as a choice.
                if (!following_ && current.isValid()) {
                    choose_(static_cast<std::size_t>(current.row()));
                }
            });
}

FindingsPanel* FindingsPanel::addTo(MainWindow& window, Forms& forms,
                                    const TableNavigation& navigation) {
    TfrmDecisionTableMain& main = forms.frmDecisionTableMain;
    // The callback keeps references to the window and the main form, so both must outlive the
    // panel's use of it; the window is also the panel's parent.
    auto* panel = new FindingsPanel(
        main.Analysis, forms.frmDecisionTable,
        [&window, &main](std::size_t finding) {
            window.dispatch([&main, finding] { main.SelectFinding(finding); });
        },
        &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, panel);
    panel->hide();
    // The steps only move the table page's view, so the panel follows them here.
    for (const QAction* step : {navigation.NextFinding1, navigation.PreviousFinding1}) {
        // With the panel as the receiver, the connections end when it is destroyed.
        connect(step, &QAction::triggered, panel, &FindingsPanel::followNavigator);
    }
    return panel;
}

void FindingsPanel::refreshFromForm() {
    // The panel is shown only when the analysis changed, so one the user has closed stays closed
    // through other commands. When the analysis lapses, the title loses its count but the panel is
    // not hidden.
    if (model_->refresh()) {
        const Findings* findings = model_->shown();
        setWindowTitle(findings == nullptr ? QStringLiteral("Findings")
                                           : QStringLiteral("Findings (%1)")
                                                 .arg(QLocale().toString(
                                                     static_cast<qulonglong>(findings->Count()))));
        if (findings != nullptr) {
            show();
            raise();
        }
    }
    followNavigator();
}

void FindingsPanel::followNavigator() {
    const std::optional<std::size_t> finding = report_.NavigatorFinding(table_);
    // Without a navigator finding the current row stays where it is. With no current row the
    // comparison is against -1, which no finding equals.
    if (!finding || static_cast<int>(*finding) == list_->currentIndex().row()) {
        return;
    }
    // setCurrentIndex emits currentRowChanged before it returns; the flag covers that call and is
    // restored on leaving the function.
    const QScopedValueRollback<bool> following(following_, true);
    const QModelIndex index = model_->index(static_cast<int>(*finding), KindColumn);
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    list_->scrollTo(index);
}

} // namespace verilune
