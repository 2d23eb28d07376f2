#pragma once

#include <string>

#include "table/exchange/ImportedTable.h"

namespace verilune {

// Rules under the hit policy FIRST, where the first rule an input matches decides, made into the
// exclusive rules of a Verilune table that decide the same: each input covered takes the actions
// of its first rule, and Minimize's cover makes those answers into the fewest exclusive rules it
// finds within a short limit. Returns the note that tells the user so. Refused with an Error when
// the rules overlap so often that their inputs cannot all be visited in reasonable time.
std::string MakeFirstHitExclusive(ImportedTable& table);

} // namespace verilune
