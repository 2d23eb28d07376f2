#pragma once

// The table the scale benchmarks run on: n conditions and 20 actions, built from the pages as the
// DecisionTable button builds it, with marks that let most conditions reduce away.

#include <algorithm>
#include <memory>
#include <string>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "table/TableFromPages.h"

namespace verilune::bench_support {

constexpr int Actions = 20;

// Action k is taken when condition 19 - (k mod 5) fails (its rules end in N there): the actions
// hang on five conditions, so the other fifteen reduce away pass by pass.
inline void MarkOnFiveConditions(StringGrid& actions) {
    for (int rule = 0; rule < actions.ColCount(); ++rule) {
        for (int action = 0; action < actions.RowCount(); ++action) {
            if (((rule >> (action % 5)) & 1) != 0) {
                actions.SetCell(rule, action, "X");
            }
        }
    }
}

// The first condition alternates from rule to rule and the others are "-": the even rules form
// one class of equal conditions and the odd ones another, each with its rules scattered.
inline void AlternateFirstCondition(StringGrid& conditions) {
    for (int rule = 0; rule < conditions.ColCount(); ++rule) {
        conditions.SetCell(rule, 0, rule % 2 == 0 ? "Y" : "N");
        for (int row = 1; row < conditions.RowCount(); ++row) {
            conditions.SetCell(rule, row, "-");
        }
    }
}

struct Document {
    TfrmConditions frmConditions;
    TfrmActions frmActions;
    TfrmDecisionTable table{frmConditions, frmActions};

    // What the DecisionTable button does with the pages typed in.
    void Build(int conditions) {
        std::string conditionText;
        std::string actionText;
        for (int line = 0; line < std::max(conditions, Actions); ++line) {
            const std::string number = std::to_string(line) + "\r\n";
            conditionText += line < conditions ? "Condition " + number : "";
            actionText += line < Actions ? "Action " + number : "";
        }
        frmConditions.mmoConditions.SetText(conditionText);
        frmActions.mmoActionDescs.SetText(actionText);
        BuildTableFromPages(table, frmConditions, frmActions);
    }

    void Mark() { MarkOnFiveConditions(table.sgrActions); }
};

inline std::unique_ptr<Document> MarkedTable(int conditions) {
    auto document = std::make_unique<Document>();
    document->Build(conditions);
    document->Mark();
    return document;
}

} // namespace verilune::bench_support
