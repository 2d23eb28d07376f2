#pragma once

#include <QDialog>

namespace verilune {

class TAboutBox;

// The About box: the picture, the product name and version, the notice and the comments, as the
// About form computed them at start. Only OK, Enter or the close box end it; Escape does not.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(const TAboutBox& form, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace verilune
