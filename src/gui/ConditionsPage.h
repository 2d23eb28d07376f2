#pragma once

#include "ListPairPage.h"

namespace verilune {

class TextListEdit;
class TfrmConditions;

// The conditions page: the condition descriptions on the left, their variables on the right.
class ConditionsPage : public ListPairPage {
    Q_OBJECT

public:
    ConditionsPage(TfrmConditions& form, QWidget* parent);

    TextListEdit* mmoConditions;
    TextListEdit* mmoCondVars;
};

} // namespace verilune
