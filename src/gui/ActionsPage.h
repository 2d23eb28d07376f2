#pragma once

#include "PageWindow.h"

namespace verilune {

class TextListEdit;
class TfrmActions;

// The actions page: the action descriptions on the left, their statements on the right, with a
// splitter between them.
class ActionsPage : public PageWindow {
    Q_OBJECT

public:
    ActionsPage(TfrmActions& form, QWidget* parent);

    void refreshFromForm() override;
    QWidget* initialFocus() const override;

    TextListEdit* mmoActionDescs;
    TextListEdit* mmoActionStatements;
};

} // namespace verilune
