#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "table/EditRecorder.h"

namespace verilune {

class TfrmActions;
class TfrmConditions;
class TfrmDecisionTable;

// The document's undo history: every recorded edit of the table page's document can be taken
// back and done again, and it alone says whether the document is modified (false exactly at the
// state last saved or opened). While it lives, the table page records its edits into it and
// reads Modified from it.
//
// Each step keeps what its edit needs to be reverted, nothing more: a typed mark its cell, Delete
// rule the deleted rule's two columns, and the edits that change the matrices as a whole (Reduce,
// the DecisionTable build, a rebuilt description) a packed snapshot of both matrices and the
// texts, two bits a cell for a matrix of Y, N and "-". Undoing a step swaps what it keeps with the
// live document, so that the same step redoes it. The steps together stay within a memory budget;
// past it the oldest steps go.
//
// How the commands use it: run the edit inside the Record call that fits it. An edit that throws
// is not recorded and the error goes on; a failing edit leaves the document as it was.
class DocumentHistory : public EditRecorder {
public:
    static constexpr std::size_t DefaultBudget = std::size_t{256} << 20;

    DocumentHistory(TfrmDecisionTable& table, TfrmConditions& conditions, TfrmActions& actions,
                    std::size_t budget = DefaultBudget);
    ~DocumentHistory();
    DocumentHistory(const DocumentHistory&) = delete;
    DocumentHistory& operator=(const DocumentHistory&) = delete;

    // An edit that may change anything: the lists and both matrices are kept whole.
    void RecordWhole(const std::string& name, const std::function<void()>& edit) override;
    // The same for the DecisionTable build, which lays the table out from the pages without
    // changing what a file of it would hold beyond what was typed: it leaves Modified as it is,
    // and so does taking it back.
    void RecordBuild(const std::string& name, const std::function<void()>& edit);
    // The same, for an edit that tells whether it changed anything; one that did not is no step.
    void RecordWholeIf(const std::string& name, const std::function<bool()>& edit) override;
    // An edit of the description, variable and statement lists alone.
    void RecordLists(const std::string& name, const std::function<void()>& edit);
    // An edit of the one action-matrix cell (col, row).
    void RecordMark(const std::string& name, int col, int row,
                    const std::function<void()>& edit) override;
    // Delete rule of the rule at index.
    void RecordDeleteRule(const std::string& name, int index,
                          const std::function<void()>& edit) override;

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // "Undo Reduce", "Redo typing"; "Undo" and "Redo" alone when there is nothing to take back or
    // redo, and a word on the steps that were let go for memory.
    std::string UndoCaption() const;
    std::string RedoCaption() const;
    void Undo();
    void Redo();

    // New, Open and Import start a new history, at a state that is saved or not.
    void Clear(bool saved) override;
    // The document was saved: its present state is the saved one.
    void MarkSaved() override;
    // A change the history does not record (text typed on the conditions or actions page): the
    // document now differs from its file whatever is undone.
    void MarkUnrecordedChange();
    // The running edit counts as a change: the document is modified after it, even when it
    // changed nothing and so leaves no step.
    // It stays so until the history next moves (a step, Undo, Redo, a save, Clear).
    void MarkChanged() override;
    bool Modified() const override { return changedWithoutStep_ || savedAt_ != position_; }

    // The memory the steps hold.
    std::size_t Bytes() const { return bytes_; }

    class Step;

private:
    void Push(std::unique_ptr<Step> step);
    void Record(std::unique_ptr<Step> step, const std::function<bool()>& edit);
    std::unique_ptr<Step> WholeStep(const std::string& name);
    // A step, Undo, Redo, a save or Clear: the saved point alone decides Modified again.
    void HistoryMoved();
    void Recount();

    TfrmDecisionTable& table_;
    TfrmConditions& conditions_;
    TfrmActions& actions_;
    const std::size_t budget_;

    std::deque<std::unique_ptr<Step>> steps_;
    std::size_t position_ = 0; // steps before it are done, steps from it on undone
    std::optional<std::size_t> savedAt_{0};
    std::size_t bytes_ = 0;
    bool dropped_ = false;            // steps went for memory
    bool changedWithoutStep_ = false; // see MarkChanged
};

} // namespace verilune
