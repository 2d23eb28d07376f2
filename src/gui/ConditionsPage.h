#pragma once

#include "PageWindow.h"

namespace verilune {

class TextListEdit;
class TfrmConditions;

// The conditions page: the condition descriptions on the left, their variables on the right.
class ConditionsPage : public PageWindow {
    Q_OBJECT

public:
    ConditionsPage(TfrmConditions& form, QWidget* parent);

    void refreshFromForm() override;
    QWidget* initialFocus() const override;

    TextListEdit* mmoConditions;
    TextListEdit* mmoCondVars;
};

} // namespace verilune
