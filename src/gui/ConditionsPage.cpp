/*
 * Builds a page of two text boxes, one in each of two panes that share the page's main area. Each
 * box is made from the form's matching member, then named, then placed in its pane. Last of all
 * the pair goes to the base class, which does the refreshing and focusing from there on.
 */
#include "ConditionsPage.h"

#include <QHBoxLayout>

#include "TextListEdit.h"
#include "table/FormConditions.h"

namespace verilune {

namespace {

constexpr int LeftPaneWidth = 336;
constexpr QSize LeftPaneSize(LeftPaneWidth, 446);
constexpr QSize RightPaneSize(688 - LeftPaneWidth, 446);
// In the left pane the box ends at 39 + 233 = 272 of 336, in the right one at 272 of 688 - 336 =
// 352; below it 446 - 393 = 53 remain in both.
constexpr QRect BoxPlace(39, 16, 233, 377);

constexpr const char* ConditionsHint = "Enter a description for the conditions in this field. "
                                       "Enter one condition per line.. ";
constexpr const char* VariablesHint =
    "Enter a boolean variable for each description you have entered in the left pane. These "
    "varaibles will be used when generating source code.";

} // namespace

ConditionsPage::ConditionsPage(TfrmConditions& form, QWidget* parent)
    : ListPairPage(TfrmConditions::Caption, parent) {
    // The boundary between the panes is fixed: a splitter of no width that cannot be dragged.
    auto* pnlLeft = new QWidget(pnlMain());
    auto* pnlRight = new QWidget(pnlMain());
    pnlLeft->setFixedWidth(LeftPaneWidth);
    auto* layout = new QHBoxLayout(pnlMain());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlLeft);
    // Only this pane stretches: the left one has a fixed width, so extra width in the window goes
    // here.
    layout->addWidget(pnlRight, 1);

    mmoConditions = MakeEditorBox(form.mmoConditions, ConditionsHint, pnlLeft);
    mmoCondVars = MakeEditorBox(form.mmoCondVars, VariablesHint, pnlRight);
    NameControl(*mmoConditions, {"mmoConditions", "Condition descriptions",
                                 "One condition of the decision per line."});
    NameControl(*mmoCondVars,
                {"mmoCondVars", "Condition variables",
                 "One boolean variable per line, for the condition on the same line of the "
                 "descriptions."});
    AnchorInPane(*pnlLeft, *mmoConditions, BoxPlace, LeftPaneSize);
    AnchorInPane(*pnlRight, *mmoCondVars, BoxPlace, RightPaneSize);
    setLists(*mmoConditions, *mmoCondVars);
}

} // namespace verilune
