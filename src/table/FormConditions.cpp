/*
 * Clearing empties the condition descriptions and the condition variables together.
 */
#include "FormConditions.h"

namespace verilune {

void TfrmConditions::ClearConditions() {
    mmoConditions.Clear();
    mmoCondVars.Clear();
}

} // namespace verilune
