#pragma once

#include "ListPairPage.h"

namespace verilune {

class TextListEdit;
class TfrmActions;

// The actions page: the action descriptions on the left, their statements on the right, with a
// splitter between them.
class ActionsPage : public ListPairPage {
    Q_OBJECT

public:
    ActionsPage(TfrmActions& form, QWidget* parent);

    TextListEdit* mmoActionDescs;
    TextListEdit* mmoActionStatements;
};

} // namespace verilune
