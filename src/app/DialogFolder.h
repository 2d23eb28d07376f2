#pragma once

#include <string>

#include "MRUManager.h"

namespace verilune {

// The folder a file dialog starts in: the current file's, else the most recent file's, else
// none (the dialog's own choice). Users keep a table's files together, so the next one is
// likely beside the last.
std::string DialogFolder(const std::string& currentFileName, const TMRUManager& recent);

} // namespace verilune
