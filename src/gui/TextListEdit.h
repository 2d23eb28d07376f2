#pragma once

#include <string>

#include <QPlainTextEdit>

#include "units/TextList.h"

namespace verilune {

// A text box bound to a form's TextList. What the user types goes into the list at once, as
// Windows-1252 bytes with CR LF line breaks; a character the code page lacks is replaced by "?"
// in the box as well, so that what is shown is what is saved. refreshFromList() shows what a
// command put into the list and leaves the box alone (cursor, undo) when nothing changed.
class TextListEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    TextListEdit(TextList& list, QWidget* parent = nullptr);

    void refreshFromList();

signals:
    void doubleClicked();
    // The user changed the text (a command's refreshFromList() does not count).
    void textTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeTypedText();
    void replaceForeignCharacters();

    TextList& list_;
    std::string shown_; // the list's text as the box last showed or stored it
    bool updating_ = false;
};

// A page's editable text box: scroll bars both ways, no word wrap, the hint (if any) as its
// tool tip.
TextListEdit* MakeEditorBox(TextList& list, const char* hint, QWidget* parent);

} // namespace verilune
