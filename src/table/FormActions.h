#pragma once

#include "units/TextList.h"

namespace verilune {

// The actions page: the editor copy of the action descriptions and the action statements. It
// doubles as the modal editor that the table page opens on its descriptions.
class TfrmActions {
public:
    static constexpr const char* Caption = "Actions";

    TextList mmoActionDescs;
    TextList mmoActionStatements;

    void ClearActions();
};

} // namespace verilune
