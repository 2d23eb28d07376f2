/*
 * Passes refresh and first focus on to two lists; setLists must run first, as refreshFromForm
 * calls through both pointers.
 */
#include "ListPairPage.h"

#include "TextListEdit.h"

namespace verilune {

void ListPairPage::setLists(TextListEdit& first, TextListEdit& second) {
    first_ = &first;
    second_ = &second;
}

QWidget* ListPairPage::initialFocus() const {
    return first_;
}

void ListPairPage::refreshFromForm() {
    first_->refreshFromList();
    second_->refreshFromList();
}

} // namespace verilune
