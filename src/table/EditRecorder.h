#pragma once

#include <functional>
#include <string>

namespace verilune {

// Where the table page's own edits go to become steps that Undo takes back. The document's
// history (history/DocumentHistory.h) is one; the page knows it only through this, so that the
// history may build on the page without the page building on the history.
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
    // Called inside an edit: the user's edit counts as a change even where it left every value
    // as it was (the same mark typed again, an editor closed without a change), so the
    // document is modified.
    virtual void MarkChanged() = 0;

protected:
    ~EditRecorder() = default;
};

} // namespace verilune
