#pragma once

#include <functional>

#include <QDialog>

class QSplitter;
class QVBoxLayout;

namespace verilune {

// Runs one of a form's handlers the way the main window runs every user event: errors shown,
// views refreshed afterwards.
using Dispatcher = std::function<void(const std::function<void()>& handler)>;

// The window of a page. Its whole content lies on one panel, pnlMain, which the main window
// borrows to show the page; with the panel back in place the window serves as the page's
// modal editor.
class PageWindow : public QDialog {
    Q_OBJECT

public:
    PageWindow(const char* caption, QWidget* parent);

    QWidget* pnlMain() const { return pnlMain_; }
    // Puts the panel back into this window; nothing happens when it is there already.
    void takeBackPanel();
    // Shows the window modally, with its panel, until the user closes it.
    void showModally();
    // The same as an editor: a close goes through only once mayClose() allows it, and Escape
    // cancels. False when the user cancelled.
    bool editModally(const std::function<bool()>& mayClose);

    // Shows what the commands put into the form.
    virtual void refreshFromForm() = 0;
    // The control that takes the keyboard when the page is shown, so that typing goes somewhere.
    virtual QWidget* initialFocus() const = 0;

protected:
    // Makes the widget the panel's whole content.
    void fillPanel(QWidget& content);
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> mayClose_; // while an edit runs
    bool cancelled_ = false;
    QWidget* pnlMain_;
    QVBoxLayout* layout_;
};

// A splitter of 3 pixels between two panes, neither of which it lets shrink below 30; the
// second pane takes what the window gains or loses.
QSplitter* MakeSplitter(Qt::Orientation orientation, QWidget& first, int firstSize, QWidget& second,
                        int secondSize);

// Places the control in the pane at its design place, anchored to all four sides: as the pane
// grows or shrinks, so does the control, keeping its distances to the pane's edges.
void AnchorInPane(QWidget& pane, QWidget& control, const QRect& place, const QSize& paneSize);

// What a control of a page is called: its object name, for the program and its tests, and the
// name and description that assistive tools such as screen readers announce.
struct ControlNames {
    const char* objectName;
    const char* accessibleName;
    const char* accessibleDescription;
};
void NameControl(QWidget& control, const ControlNames& names);

} // namespace verilune
