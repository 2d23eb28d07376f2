/*
 * Builds the messages of two refusals and throws each as an Error.
 */
#include "Error.h"

namespace verilune {

void ThrowTableTooLarge() {
    throw Error("The decision table is too large.");
}

void ThrowListIndexError(long long index) {
    throw Error("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace verilune
