/*
 * Turns the outcome of the two table checks into message texts, a consistent table getting one
 * too, and joins rule numbers into a list.
 */
#include "CheckMessages.h"

#include <charconv>

namespace verilune {

std::string ConsistencyMessage(const Contradiction& found) {
    if (found.consistent) {
        return "Decision table is OK";
    }
    return "The table is not consistent, columns " + std::to_string(found.first) + " and " +
           std::to_string(found.second) + " are an impossible combination";
}

std::string CompletenessMessage(const std::string& incompleteRules) {
    if (incompleteRules.empty()) {
        return {};
    }
    return "Table is not complete, check columns " + incompleteRules;
}

std::string JoinRuleNumbers(const std::vector<int>& rules) {
    std::string list;
    // Room for seven digits and a comma per rule: a 20-condition table ends at rule 1048575.
    list.reserve(rules.size() * 8);
    char number[16];
    for (const int rule : rules) {
        const auto written = std::to_chars(number, number + sizeof number, rule);
        list.append(number, written.ptr);
        list += ',';
    }
    // An empty list has no trailing comma, and pop_back on an empty string is undefined.
    if (!list.empty()) {
        list.pop_back();
    }
    return list;
}

} // namespace verilune
