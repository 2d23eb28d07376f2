/*
 * A change of the box's text runs storeTypedText, which first swaps foreign characters for "?" and
 * then writes the document into the list. refreshFromList goes the other way, from the list to the
 * box. Both directions can set off textChanged, so updating_ marks the box's own edits and keeps
 * them from being stored again, while shown_ holds the text on which box and list last agreed.
 */
#include "TextListEdit.h"

#include <vector>

#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "Cp1252.h"

namespace verilune {

TextListEdit::TextListEdit(TextList& list, QWidget* parent) : QPlainTextEdit(parent), list_(list) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    viewport()->installEventFilter(this);
    connect(this, &QPlainTextEdit::textChanged, this, &TextListEdit::storeTypedText);
    refreshFromList();
}

void TextListEdit::refreshFromList() {
    if (list_.Text() == shown_) {
        return;
    }
    updating_ = true;
    setPlainText(ToEditorText(list_.Text()));
    updating_ = false;
    shown_ = list_.Text();
}

void TextListEdit::storeTypedText() {
    if (updating_) {
        return;
    }
    replaceForeignCharacters();
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    list_.SetText(FromEditorText(document()->toRawText()));
    // Read back from the list after the store, so that the next refreshFromList finds no
    // difference.
    shown_ = list_.Text();
    emit textTyped();
}

void TextListEdit::replaceForeignCharacters() {
    const QString text = document()->toRawText();
    struct Span {
        int position;
        int length;
    };
    std::vector<Span> foreign;
    for (int i = 0; i < text.size();) {
        int length = 1;
        const QChar c = text.at(i);
        // toRawText() gives block and line breaks as these two separators, which the code page
        // lacks; without this exception a line break would turn into "?".
        const bool lineBreak = c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        if (!IsCp1252(text, i, length) && !lineBreak) {
            foreign.push_back({i, length});
        }
        i += length;
    }
    if (foreign.empty()) {
        return;
    }
    updating_ = true;
    QTextCursor cursor(document());
    // One undo step together with the typing that brought the characters in.
    cursor.joinPreviousEditBlock();
    // Runs from the last span to the first, since a replacement can shorten the text and shift
    // what follows it. With spans at 3 (length 2) and 7, replacing the first one first would move
    // the second to 6.
    for (auto span = foreign.rbegin(); span != foreign.rend(); ++span) {
        cursor.setPosition(span->position);
        cursor.setPosition(span->position + span->length, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
    updating_ = false;
}

bool TextListEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        // A read-only box opens its editor on a double-click instead of selecting a word.
        if (isReadOnly()) {
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

TextListEdit* MakeEditorBox(TextList& list, const char* hint, QWidget* parent) {
    auto* box = new TextListEdit(list, parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (hint != nullptr) {
        box->setToolTip(QString::fromLatin1(hint));
    }
    return box;
}

} // namespace verilune
