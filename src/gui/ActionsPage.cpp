/*
 * Lays out two editor boxes in panes on either side of a horizontal splitter and hands them to the
 * base page as a pair. The boxes are made from the lists of the TfrmActions form. Each box must
 * exist before it is named, anchored and passed to setLists, which comes last.
 */
#include "ActionsPage.h"

#include <QSplitter>

#include "TextListEdit.h"
#include "table/FormActions.h"

namespace verilune {

namespace {

constexpr int LeftPaneWidth = 352;
constexpr int SplitterWidth = 3;
// What the left pane and the splitter leave of 688 pixels: 688 - 352 - 3 = 333.
constexpr int RightPaneWidth = 688 - LeftPaneWidth - SplitterWidth;
constexpr QSize LeftPaneSize(LeftPaneWidth, 446);
constexpr QSize RightPaneSize(RightPaneWidth, 446);

constexpr const char* DescriptionsHint = "Enter a description for each possible action.";

} // namespace

ActionsPage::ActionsPage(TfrmActions& form, QWidget* parent)
    : ListPairPage(TfrmActions::Caption, parent) {
    auto* pnlLeft = new QWidget;
    auto* pnlRight = new QWidget;
    fillPanel(*MakeSplitter(Qt::Horizontal, *pnlLeft, LeftPaneWidth, *pnlRight, RightPaneWidth));

    mmoActionDescs = MakeEditorBox(form.mmoActionDescs, DescriptionsHint, pnlLeft);
    mmoActionStatements = MakeEditorBox(form.mmoActionStatements, nullptr, pnlRight);
    NameControl(*mmoActionDescs,
                {"mmoActionDescs", "Action descriptions", "One possible action per line."});
    NameControl(*mmoActionStatements,
                {"mmoActionStatements", "Action statements",
                 "One statement per line, for the action on the same line of the descriptions."});
    // Both rectangles are relative to their own pane at the sizes above: the left box ends at 39 +
    // 257 = 296 of 352, the right one at 47 + 257 = 304 of 333. Changing a pane's width means
    // checking these as well.
    AnchorInPane(*pnlLeft, *mmoActionDescs, QRect(39, 24, 257, 377), LeftPaneSize);
    AnchorInPane(*pnlRight, *mmoActionStatements, QRect(47, 24, 257, 377), RightPaneSize);
    setLists(*mmoActionDescs, *mmoActionStatements);
}

} // namespace verilune
