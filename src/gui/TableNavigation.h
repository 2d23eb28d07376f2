#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "table/TextSearch.h"

class QAction;
class QMenu;
class QStatusBar;

namespace verilune {

class ActionsPage;
class ConditionsPage;
class Forms;
class MainWindow;

// Finding one's way in a large table: Go to rule, Find and Find next, Next and Previous
// finding, and zoom. The entries form a block of their own at the end of the Edit menu; the
// commands only move the view and the selection, never the document.
class TableNavigation : public QObject {
    Q_OBJECT

public:
    TableNavigation(Forms& forms, MainWindow& window, QMenu& editMenu);

    QAction* GoToRule1;
    QAction* Find1;
    QAction* FindNext1;
    QAction* NextFinding1;
    QAction* PreviousFinding1;
    QAction* ZoomIn1;
    QAction* ZoomOut1;
    QAction* ActualSize1;

    // Selects and scrolls to the rule; a number outside the table gives the refusal's text and
    // changes nothing.
    QString goToRule(int rule);
    // Looks for the text from the start, or after the last place found; false when it is
    // nowhere, which the status bar then says.
    bool find(const QString& text);
    bool findNext();
    // Steps to the next or previous rules the last check named.
    void nextFinding();
    void previousFinding();
    void zoomBy(int steps);
    void resetZoom();

private:
    void addEntries(QMenu& editMenu);
    void askForRule();
    void askForText();
    std::vector<SearchedList> searchedLists() const;
    void show(const TextHit& hit);
    void stepFinding(bool forward);

    Forms& forms_;
    MainWindow& window_;
    QString needle_;
    std::optional<TextHit> lastHit_;
    int zoomStep_;
};

// The refusal of a rule number outside the table of that many rules.
QString RuleOutOfRangeText(int ruleCount);

} // namespace verilune
