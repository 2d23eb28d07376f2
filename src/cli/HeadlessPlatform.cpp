/*
 * Hands out the stored file name and errors once each, leaving the members empty for the next
 * command.
 */
#include "HeadlessPlatform.h"

#include <utility>

namespace verilune::cli {

std::vector<std::string> HeadlessPlatform::TakeErrors() {
    return std::exchange(errors_, {});
}

bool HeadlessPlatform::Confirm(FileDialogSettings& dialog) {
    // A second dialog without a new ChooseFile gets an empty name, not the previous file.
    dialog.fileName = std::exchange(nextFile_, {});
    return true;
}

} // namespace verilune::cli
