// Fuzzed small tables through Analyse against the plain reference (every pair of rules, every
// case): the same pairs of every kind, the gaps covering exactly the uncovered cases once, the
// same rules without a mark, redundant rules and mergeable pairs; and Add missing rules leaving
// no gap and every old rule as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

#include "FuzzSupport.h"
#include "oracle/StraightforwardFindings.h"
#include "table/analysis/Analyse.h"
#include "table/analysis/MissingRules.h"
#include "units/Error.h"

using namespace verilune;
using namespace verilune::fuzz;

namespace {

constexpr int MostRules = 24;
constexpr int MostConditions = 8;

const char* const ConditionTexts[] = {"Y", "N", "-", "Y", "N", "-", "Q"};
const char* const ActionTexts[] = {"X", "x", "xX", "-", "", " ", "X", "-", "+"};

template <std::size_t N> const char* Pick(FuzzedDataProvider& data, const char* const (&texts)[N]) {
    return texts[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    TfrmConditions conditionsPage;
    TfrmActions actionsPage;
    TfrmDecisionTable table(conditionsPage, actionsPage);
    const int conditions = data.ConsumeIntegralInRange(1, MostConditions);
    const int actions = data.ConsumeIntegralInRange(1, 3);
    const int rules = data.ConsumeIntegralInRange(1, MostRules);
    table.sgrConditions.SetSize(rules, conditions);
    table.sgrActions.SetSize(rules, actions);
    for (int rule = 0; rule < rules; ++rule) {
        // Now and then a copy of an earlier rule's conditions: conflicts and duplicates.
        const int from = rule > 0 && data.ConsumeIntegralInRange(0, 4) == 0
                             ? data.ConsumeIntegralInRange(0, rule - 1)
                             : -1;
        for (int row = 0; row < conditions; ++row) {
            table.sgrConditions.SetCell(rule, row,
                                        from >= 0 ? table.sgrConditions.Cell(from, row)
                                                  : Pick(data, ConditionTexts));
        }
        for (int row = 0; row < actions; ++row) {
            table.sgrActions.SetCell(rule, row, Pick(data, ActionTexts));
        }
    }
    std::optional<Findings> findings;
    try {
        findings = Analyse(table);
    } catch (const Error&) {
        // Refused only for a cell other than Y, N and -.
        bool odd = false;
        for (int rule = 0; rule < rules; ++rule) {
            for (int row = 0; row < conditions; ++row) {
                odd = odd || table.sgrConditions.Cell(rule, row) == "Q";
            }
        }
        Require(odd, "refused a table of Y, N and - only");
        return 0;
    }
    const oracle::PlainFindings expected =
        oracle::StraightforwardFindings(table.sgrConditions, table.sgrActions);
    const oracle::PlainFindings found =
        oracle::PlainFormOf(*findings, table.sgrConditions, table.sgrActions);
    Require(found.pairs == expected.pairs, "overlap and conflict pairs");
    Require(found.uncovered == expected.uncovered, "gaps");
    Require(found.unmarked == expected.unmarked, "rules without a mark");
    Require(found.redundant == expected.redundant, "redundant rules");
    Require(found.mergeable == expected.mergeable, "mergeable pairs");

    const StringGrid before = table.sgrConditions;
    const int added = AddMissingRules(table);
    Require(table.sgrConditions.ColCount() == rules + added, "rules added");
    for (int rule = 0; rule < rules; ++rule) {
        for (int row = 0; row < conditions; ++row) {
            Require(table.sgrConditions.Cell(rule, row) == before.Cell(rule, row), "old rules");
        }
    }
    Require(Analyse(table).CountOf(FindingKind::Gap) == 0, "no gap after Add missing rules");
    return 0;
}
