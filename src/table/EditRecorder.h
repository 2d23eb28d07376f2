#pragma once

#include <functional>
#include <string>

namespace verilune {

// Where the table page's own edits go to become steps that Undo takes back, and the one keeper of
// whether the document is modified. The document's history (history/DocumentHistory.h) is one,
// which knows the saved point; the page knows it only through this, so that the history may build
// on the page without the page building on the history. Commands tell it what they did (an edit
// recorded or marked as a change, a save, a new document); nothing else sets Modified.
class EditRecorder {
public:
    // The edit, recorded with the whole table before it.
    virtual void RecordWhole(const std::string& name, const std::function<void()>& edit) = 0;
    // The same for an edit that tells whether it changed anything; one that did not is no step.
    virtual void RecordWholeIf(const std::string& name, const std::function<bool()>& edit) = 0;
    // One cell of the action matrix.
    virtual void RecordMark(const std::string& name, int col, int row,
                            const std::function<void()>& edit) = 0;
    // One rule deleted.
    virtual void RecordDeleteRule(const std::string& name, int index,
                                  const std::function<void()>& edit) = 0;
    // The user's edit counts as a change even where it left every value as it was (the same mark
    // typed again, an editor closed without a change), so the document is modified. Said inside
    // an edit, or by a command that changed the document without recording it.
    virtual void MarkChanged() = 0;
    // The document was saved: its present state is the saved one.
    virtual void MarkSaved() = 0;
    // New, Open and Import start the document over, at a state that is saved or not.
    virtual void Clear(bool saved) = 0;
    // Whether the document differs from the file it was last saved to or opened from.
    virtual bool Modified() const = 0;

protected:
    ~EditRecorder() = default;
};

} // namespace verilune
