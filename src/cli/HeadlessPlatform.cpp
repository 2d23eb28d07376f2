/*
 * Answers file dialogs and item choices from names set in advance, and hands over the collected
 * error texts. Reading a name or the error texts also clears them, so an answer serves one call.
 */
#include "HeadlessPlatform.h"

#include <algorithm>
#include <utility>

#include "units/Error.h"

namespace verilune::cli {

std::vector<std::string> HeadlessPlatform::TakeErrors() {
    return std::exchange(errors_, {});
}

bool HeadlessPlatform::Confirm(FileDialogSettings& dialog) {
    dialog.fileName = std::exchange(nextFile_, {});
    return true;
}

std::optional<std::size_t> HeadlessPlatform::ChooseItem(const std::string&,
                                                        const std::vector<std::string>& items) {
    // Cleared before the search, so a name that is not among the items is not kept for the next
    // choice.
    const std::string name = std::exchange(nextItem_, {});
    const auto found = std::find(items.begin(), items.end(), name);
    if (found != items.end()) {
        return static_cast<std::size_t>(found - items.begin());
    }
    std::string list;
    for (const std::string& item : items) {
        list += (list.empty() ? "\"" : ", \"") + item + "\"";
    }
    throw Error("The file holds several decision tables (" + list + "); name one with --decision" +
                (name.empty() ? "" : ", not \"" + name + "\"") + ".");
}

} // namespace verilune::cli
