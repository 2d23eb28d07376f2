#pragma once

#include <cstdint>
#include <functional>

#include <QAbstractTableModel>
#include <QDockWidget>

class QTableView;

namespace verilune {

class AnalysisReport;
class Findings;
class Forms;
class MainWindow;
class TableNavigation;
class TfrmDecisionTable;

// The findings of the last Analyse, row by row: kind, rules and text, each made as the view asks
// for it, so that a million findings cost no more than the screenful shown.
class FindingsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    FindingsModel(const AnalysisReport& report, const TfrmDecisionTable& table, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The view's type-ahead: the next row whose kind begins with the keys typed, whichever
    // column is current (only the kinds are words a user types). The kinds stand in runs in
    // their order, so this looks at each run, not at a million rows.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

    // Starts again when another analysis is shown or the one shown has lapsed; true then.
    bool refresh();
    const Findings* shown() const { return shown_; }

private:
    const AnalysisReport& report_;
    const TfrmDecisionTable& table_;
    const Findings* shown_ = nullptr;
    std::uint64_t generation_ = 0;
};

// The dockable findings panel. Choosing a row hands the finding to choose (which selects and
// scrolls to its rules); after each command and each step of Next or Previous finding the panel
// follows the finding the table's navigator stands at.
class FindingsPanel : public QDockWidget {
    Q_OBJECT

public:
    FindingsPanel(const AnalysisReport& report, const TfrmDecisionTable& table,
                  std::function<void(std::size_t)> choose, QWidget* parent);
    // The panel of the window: docked at its bottom, hidden until an analysis, a chosen row a
    // command of the main form, and following the navigator's steps.
    static FindingsPanel* addTo(MainWindow& window, Forms& forms,
                                const TableNavigation& navigation);

    // Shows the analysis the main form holds now; a new analysis shows the panel.
    void refreshFromForm();
    QTableView* list() const { return list_; }

private:
    void followNavigator();

    const AnalysisReport& report_;
    const TfrmDecisionTable& table_;
    std::function<void(std::size_t)> choose_;
    FindingsModel* model_;
    QTableView* list_;
    bool following_ = false;
};

} // namespace verilune
