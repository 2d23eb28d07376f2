// Reduce under an allocation failure: the test program's own operator new (FailingAllocation)
// fails the n-th allocation made while a pass runs, for every n up to the first pass that needs
// no more. A pass that fails must leave the table exactly as it was. The failing operator new is
// this program's alone, and armed only around the one call under test.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "FailingAllocation.h"
#include "TableDocument.h"

namespace verilune {
namespace {

using testing_support::FailingAllocation;
using testing_support::Rows;
using testing_support::SetRows;
using testing_support::TableDocument;

struct Table {
    const char* name;
    Rows conditions;
    Rows actions;
};

// A table for each road through the pass: the indexed pass with and without empty cells (which
// the first merge turns into blanks), in one matrix or both; with a second merge that makes a rule
// alike to another (the index then allocates a group after the pass has begun to write), beside
// an action matrix as wide as the conditions or narrower; with an action matrix narrower and wider
// than the condition matrix; and the pass over pairs for a cell holding a longer text.
const Table Tables[] = {
    {"indexed", {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"XXXX--XX", "-X-X-X-X"}},
    {"rules made alike", {"YYNNN", "YNYN-"}, {"XX---"}},
    {"made alike with narrow actions", {"YYNNN", "YNYN-"}, {"XX--"}},
    {"empty conditions only", {"YYYYNNNN", "YY.NYYNN", "YNYNYNY."}, {"XXXX--XX", "-X-X-X-X"}},
    {"empty cells", {"YYYYNNNN", "YY.NYYNN", "YNYNYNY."}, {"XXX.--XX", "-X-X-X-."}},
    {"narrow actions", {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"XXXX-", "XXXX-"}},
    {"wide actions", {"YYNN", "YNYN"}, {"XXXXX-X", "--XX-X-"}},
    {"longer text", {"YYYYNNNN", "YYNNYYNN", "YNYNYNYN"}, {"XXXX*-XX"}},
};

class ReduceOutOfMemory : public testing::TestWithParam<Table> {};

TEST_P(ReduceOutOfMemory, AFailedPassLeavesTheTableAsItWas) {
    TableDocument document;
    SetRows(document.table.sgrConditions, GetParam().conditions);
    SetRows(document.table.sgrActions, GetParam().actions);
    if (std::string(GetParam().name) == "longer text") {
        document.table.sgrActions.SetCell(4, 0, "xX");
    }
    const std::string before = document.Snapshot();

    TableDocument unfailed;
    SetRows(unfailed.table.sgrConditions, GetParam().conditions);
    SetRows(unfailed.table.sgrActions, GetParam().actions);
    unfailed.table.sgrActions.SetCell(4, 0, document.table.sgrActions.Cell(4, 0));
    unfailed.table.ReduceRules();
    ASSERT_NE(unfailed.Snapshot(), before) << "the table must give the pass something to merge";

    int failures = 0;
    for (long allowed = 0;; ++allowed) {
        bool failed = false;
        try {
            const FailingAllocation failing(allowed);
            document.table.ReduceRules();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        if (!failed) {
            break;
        }
        ++failures;
        ASSERT_EQ(document.Snapshot(), before) << "after a failure at allocation " << allowed;
    }
    EXPECT_GT(failures, 0);
    EXPECT_EQ(document.Snapshot(), unfailed.Snapshot());
}

INSTANTIATE_TEST_SUITE_P(EachRoad, ReduceOutOfMemory, testing::ValuesIn(Tables),
                         [](const testing::TestParamInfo<Table>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
} // namespace verilune
