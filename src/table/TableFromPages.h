#pragma once

#include "units/StringGrid.h"

namespace verilune {

class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;

// True when no cell inside the matrix's size holds anything but blanks (codes 0 to 32); cells
// outside the size are not looked at.
bool IsMatrixBlank(const StringGrid& matrix);

// The table page built from the conditions and actions pages: the editor copies become the table
// copies, the condition matrix is built anew and a blank action matrix is reset.
void BuildTableFromPages(TfrmDecisionTable& table, const TfrmConditions& conditions,
                         const TfrmActions& actions);

} // namespace verilune
