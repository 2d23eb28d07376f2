#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "units/StringGrid.h"

namespace verilune {

// One rule's column of a matrix, kept when Delete rule takes it out, with the matrix's column
// count, current cell and first visible column: putting it back moves every later rule one
// column right again and restores every value, those outside the size included.
class DeletedColumn {
public:
    DeletedColumn(const StringGrid& grid, int index);

    // The grid is again what it was before the column at index was deleted.
    void Restore(StringGrid& grid, int index) const;
    std::size_t Bytes() const;

private:
    const int col_;
    const int row_;
    const int leftCol_;
    const int colCount_;
    std::vector<std::string> cells_;
};

} // namespace verilune
