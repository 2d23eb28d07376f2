#include "formMain.h"

namespace verilune {

bool IsMatrixBlank(const StringGrid& matrix) {
    for (int col = 0; col < matrix.ColCount(); ++col) {
        for (int row = 0; row < matrix.RowCount(); ++row) {
            for (const char c : matrix.Cell(col, row)) {
                if (static_cast<unsigned char>(c) > 32) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace verilune
