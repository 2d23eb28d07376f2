#pragma once

#include "PageWindow.h"

namespace verilune {

class TextListEdit;

// A page of two line lists side by side, the first of which takes the keyboard when the page is
// shown: the conditions page and the actions page.
class ListPairPage : public PageWindow {
    Q_OBJECT

public:
    void refreshFromForm() override;
    QWidget* initialFocus() const override;

protected:
    using PageWindow::PageWindow;
    // The two boxes, once the page has made them.
    void setLists(TextListEdit& first, TextListEdit& second);

private:
    TextListEdit* first_ = nullptr;
    TextListEdit* second_ = nullptr;
};

} // namespace verilune
