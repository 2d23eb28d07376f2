#pragma once

#include <QDialog>
#include <QMessageBox>

class QPushButton;

namespace verilune {

class WrappedTextView;

// The plain message box and the error box: the text whole and unchanged, wrapped to a readable
// width and scrolled when it is taller than the screen allows, an optional icon, one OK button.
// Ctrl+C copies the text, as message boxes do.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(QMessageBox::Icon icon, const QString& title, QString text, QWidget* parent);

    QMessageBox::Icon icon() const { return icon_; }
    const QString& text() const;
    QPushButton* okButton() const { return okButton_; }
    WrappedTextView* textView() const { return textView_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMessageBox::Icon icon_;
    WrappedTextView* textView_;
    QPushButton* okButton_;
};

} // namespace verilune
