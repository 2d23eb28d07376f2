#pragma once

#include "units/TextList.h"

namespace verilune {

// The conditions page: the editor copy of the condition descriptions and the condition
// variables. It doubles as the modal editor that the table page opens on its descriptions.
class TfrmConditions {
public:
    static constexpr const char* Caption = "Condition";

    TextList mmoConditions;
    TextList mmoCondVars;

    void ClearConditions();
};

} // namespace verilune
