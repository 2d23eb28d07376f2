#pragma once

#include <stdexcept>
#include <string>

namespace verilune {

// An error that ends the current command. Its message is the exact text the user sees in the
// error box; nothing in the core catches it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The refusal of a table whose grids would pass their memory budget.
[[noreturn]] void ThrowTableTooLarge();

// "List index out of bounds (%d)", raised by every indexed list access past its end.
[[noreturn]] void ThrowListIndexError(long long index);

} // namespace verilune
