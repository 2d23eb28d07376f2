/*
 * Clearing empties the action descriptions and the action statements together.
 */
#include "FormActions.h"

namespace verilune {

void TfrmActions::ClearActions() {
    mmoActionDescs.Clear();
    mmoActionStatements.Clear();
}

} // namespace verilune
