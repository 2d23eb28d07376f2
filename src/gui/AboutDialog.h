#pragma once

#include <QDialog>

class QLabel;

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

private:
    // Drawn for the pixel ratio of the screen the box is on, so that it stays sharp when scaled.
    void drawPicture();

    // ProgramIcon, the picture.
    QLabel* programIcon_;
};

} // namespace verilune
