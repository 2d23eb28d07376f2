/*
 * Keeps the undo and redo steps of a document spread over three forms. Each Record call has a step
 * that captured the old state, runs the edit, completes the step and pushes it if something
 * changed. Steps before position_ are done and those from it on can be redone, so Undo and Redo
 * run one step and move position_ by one. savedAt_ is the position that matches the saved
 * document, or empty if none does, and has to be kept in line whenever steps_ or position_
 * changes. When the steps outgrow the budget, the oldest are dropped.
 */
#include "DocumentHistory.h"

#include <new>
#include <optional>
#include <utility>

#include "DeletedColumn.h"
#include "GridSnapshot.h"
#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"
#include "units/UnitStringGridFunctions.h"

namespace verilune {

namespace {

struct Pages {
    TfrmDecisionTable& table;
    TfrmConditions& conditions;
    TfrmActions& actions;
};

// The document's lists, and both matrices when asked for.
class DocumentState {
public:
    DocumentState(const Pages& pages, bool withMatrices)
        : conditions2_(pages.table.mmoConditions2), actions2_(pages.table.mmoActions2),
          conditions_(pages.conditions.mmoConditions), variables_(pages.conditions.mmoCondVars),
          actionDescs_(pages.actions.mmoActionDescs),
          statements_(pages.actions.mmoActionStatements) {
        if (withMatrices) {
            conditionMatrix_.emplace(pages.table.sgrConditions);
            actionMatrix_.emplace(pages.table.sgrActions);
        }
    }

    void RestoreInto(Pages& pages) const {
        pages.table.mmoConditions2 = conditions2_;
        pages.table.mmoActions2 = actions2_;
        pages.conditions.mmoConditions = conditions_;
        pages.conditions.mmoCondVars = variables_;
        pages.actions.mmoActionDescs = actionDescs_;
        pages.actions.mmoActionStatements = statements_;
        // Both snapshots are made together or not at all, so testing one is enough.
        if (conditionMatrix_) {
            conditionMatrix_->RestoreInto(pages.table.sgrConditions);
            actionMatrix_->RestoreInto(pages.table.sgrActions);
        }
    }

    bool WithMatrices() const { return conditionMatrix_.has_value(); }

    std::size_t Bytes() const {
        std::size_t bytes = sizeof *this;
        for (const TextList* list :
             {&conditions2_, &actions2_, &conditions_, &variables_, &actionDescs_, &statements_}) {
            bytes += list->Text().size();
        }
        if (conditionMatrix_) {
            bytes += conditionMatrix_->Bytes() + actionMatrix_->Bytes();
        }
        return bytes;
    }

private:
    TextList conditions2_;
    TextList actions2_;
    TextList conditions_;
    TextList variables_;
    TextList actionDescs_;
    TextList statements_;
    std::optional<GridSnapshot> conditionMatrix_;
    std::optional<GridSnapshot> actionMatrix_;
};

} // namespace

// One edit that can be undone. A step is built before its edit, because its constructor captures
// the old state, and Complete is called once after it; Undo and Redo then alternate.
class DocumentHistory::Step {
public:
    explicit Step(std::string name) : name_(std::move(name)) {}
    virtual ~Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    const std::string& Name() const { return name_; }
    // After the edit ran.
    virtual void Complete(const Pages& pages) = 0;
    virtual void Undo(Pages& pages) = 0;
    virtual void Redo(Pages& pages) = 0;
    virtual std::size_t Bytes() const = 0;
    // True for an edit that left the document as it was, which is not worth a step.
    virtual bool ChangedNothing() const { return false; }
    // A step that leaves Modified as it finds it, done or undone.
    bool KeepsModified() const { return keepsModified_; }
    void SetKeepsModified() { keepsModified_ = true; }

private:
    std::string name_;
    bool keepsModified_ = false;
};

namespace {

using Step = DocumentHistory::Step;

// Keeps the state on the other side of the step: before the edit while it is done, after it
// while it is undone.
class StateStep : public Step {
public:
    StateStep(std::string name, const Pages& pages, bool withMatrices)
        : Step(std::move(name)), other_(pages, withMatrices) {}

    void Complete(const Pages&) override {}
    void Undo(Pages& pages) override { Swap(pages); }
    void Redo(Pages& pages) override { Swap(pages); }
    std::size_t Bytes() const override { return other_.Bytes(); }

private:
    void Swap(Pages& pages) {
        // The present state is captured before it is overwritten, and with matrices exactly when
        // the stored side has them, so that the next swap can go back the same way.
        DocumentState now(pages, other_.WithMatrices());
        other_.RestoreInto(pages);
        other_ = std::move(now);
    }

    DocumentState other_;
};

// Remembers a single action cell by its text before and after, instead of copying a matrix.
class MarkStep : public Step {
public:
    MarkStep(std::string name, const Pages& pages, int col, int row)
        : Step(std::move(name)), col_(col), row_(row),
          before_(pages.table.sgrActions.Cell(col, row)) {}

    void Complete(const Pages& pages) override { after_ = pages.table.sgrActions.Cell(col_, row_); }
    void Undo(Pages& pages) override { Put(pages, before_); }
    void Redo(Pages& pages) override { Put(pages, after_); }
    std::size_t Bytes() const override { return sizeof *this + before_.size() + after_.size(); }
    bool ChangedNothing() const override { return before_ == after_; }

private:
    void Put(Pages& pages, const std::string& value) const {
        StringGrid& grid = pages.table.sgrActions;
        grid.SetCell(col_, row_, value);
        grid.SetCurrent(col_, row_);
    }

    int col_;
    int row_;
    std::string before_;
    std::string after_;
};

// Delete rule moves every later rule one column left in both matrices; undoing moves them back
// and puts the deleted rule's cells in its place, which restores every value, those outside
// the size included.
class DeleteRuleStep : public Step {
public:
    // The columns are copied from the matrices here, so the step must be built while the rule is
    // still in them.
    DeleteRuleStep(std::string name, const Pages& pages, int index)
        : Step(std::move(name)), index_(index), conditions_(pages.table.sgrConditions, index),
          actions_(pages.table.sgrActions, index) {}

    void Complete(const Pages&) override {}
    void Undo(Pages& pages) override {
        actions_.Restore(pages.table.sgrActions, index_);
        conditions_.Restore(pages.table.sgrConditions, index_);
    }
    void Redo(Pages& pages) override {
        DeleteGridColumn(pages.table.sgrActions, index_);
        DeleteGridColumn(pages.table.sgrConditions, index_);
    }
    std::size_t Bytes() const override {
        return sizeof *this + conditions_.Bytes() + actions_.Bytes();
    }

private:
    int index_;
    DeletedColumn conditions_;
    DeletedColumn actions_;
};

} // namespace

DocumentHistory::DocumentHistory(TfrmDecisionTable& table, TfrmConditions& conditions,
                                 TfrmActions& actions, std::size_t budget)
    : table_(table), conditions_(conditions), actions_(actions), budget_(budget) {
    // The table is told of the history here and of its end in the destructor, so it must outlive
    // the history.
    table_.AttachHistory(*this);
}

DocumentHistory::~DocumentHistory() {
    table_.DetachHistory(*this);
}

namespace {

std::function<bool()> Changing(const std::function<void()>& edit) {
    // Holds the edit by reference, which is enough because Record calls it before the caller's
    // function returns.
    return [&edit] {
        edit();
        return true;
    };
}

} // namespace

std::unique_ptr<DocumentHistory::Step> DocumentHistory::WholeStep(const std::string& name) {
    try {
        return std::make_unique<StateStep>(name, Pages{table_, conditions_, actions_}, true);
    } catch (const std::bad_alloc&) {
        // No memory for the step: the edit still runs, but nothing before it can be taken back.
        return nullptr;
    }
}

void DocumentHistory::RecordWhole(const std::string& name, const std::function<void()>& edit) {
    Record(WholeStep(name), Changing(edit));
}

// With the step marked, Push, Undo and Redo carry savedAt_ along, so a build by itself does not
// part the document from its saved state.
void DocumentHistory::RecordBuild(const std::string& name, const std::function<void()>& edit) {
    std::unique_ptr<Step> step = WholeStep(name);
    if (step) {
        step->SetKeepsModified();
    }
    Record(std::move(step), Changing(edit));
}

// The edit itself says whether it changed anything; on false the step is thrown away.
void DocumentHistory::RecordWholeIf(const std::string& name, const std::function<bool()>& edit) {
    Record(WholeStep(name), edit);
}

// Without matrices the step restores only the six lists, so an edit that changes a matrix must not
// come this way.
void DocumentHistory::RecordLists(const std::string& name, const std::function<void()>& edit) {
    Record(std::make_unique<StateStep>(name, Pages{table_, conditions_, actions_}, false),
           Changing(edit));
}

void DocumentHistory::RecordMark(const std::string& name, int col, int row,
                                 const std::function<void()>& edit) {
    Record(std::make_unique<MarkStep>(name, Pages{table_, conditions_, actions_}, col, row),
           Changing(edit));
}

void DocumentHistory::RecordDeleteRule(const std::string& name, int index,
                                       const std::function<void()>& edit) {
    Record(std::make_unique<DeleteRuleStep>(name, Pages{table_, conditions_, actions_}, index),
           Changing(edit));
}

void DocumentHistory::Record(std::unique_ptr<Step> step, const std::function<bool()>& edit) {
    // Without a step for this edit the earlier ones would be undone onto the wrong state, so they
    // are all dropped before it runs.
    if (!step) {
        Clear(false);
        edit();
        return;
    }
    const bool changed = edit();
    // Complete comes before ChangedNothing, since a MarkStep has its second text only then. If the
    // edit throws, its step is not pushed.
    step->Complete(Pages{table_, conditions_, actions_});
    if (changed && !step->ChangedNothing()) {
        Push(std::move(step));
    }
}

void DocumentHistory::Push(std::unique_ptr<Step> step) {
    // A new edit ends redo: with 5 steps and position_ 3, steps 3 and 4 go. A saved position of 4
    // or 5 can then no longer be reached and is forgotten.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    if (savedAt_ && *savedAt_ > position_) {
        savedAt_.reset();
    }
    // Worked out before the step is moved away and position_ grows. An empty savedAt_ equals no
    // position.
    const bool savedFollows = step->KeepsModified() && savedAt_ == position_;
    steps_.push_back(std::move(step));
    ++position_;
    if (savedFollows) {
        savedAt_ = position_;
    }
    Recount();
    // The newest step stays even when it alone exceeds the budget. Dropping the first step lowers
    // every position by one, so a saved position of 2 becomes 1, while 0 lay before the dropped
    // step and is lost.
    while (bytes_ > budget_ && steps_.size() > 1) {
        steps_.pop_front();
        --position_;
        if (savedAt_) {
            savedAt_ = *savedAt_ == 0 ? std::nullopt : std::optional<std::size_t>(*savedAt_ - 1);
        }
        // Stays set until Clear, so that the caption can tell why undo ends early.
        dropped_ = true;
        Recount();
    }
    HistoryMoved();
}

std::string DocumentHistory::UndoCaption() const {
    if (CanUndo()) {
        return "Undo " + steps_[position_ - 1]->Name();
    }
    return dropped_ ? "Undo (older steps let go for memory)" : "Undo";
}

std::string DocumentHistory::RedoCaption() const {
    return CanRedo() ? "Redo " + steps_[position_]->Name() : "Redo";
}

void DocumentHistory::Undo() {
    if (!CanUndo()) {
        return;
    }
    Pages pages{table_, conditions_, actions_};
    Step& step = *steps_[position_ - 1];
    step.Undo(pages);
    // If position 3 was the saved one and the step keeps Modified, position 2 is now saved. For
    // another step savedAt_ stays at 3, and a redo meets it again.
    if (step.KeepsModified() && savedAt_ == position_) {
        savedAt_ = position_ - 1;
    }
    --position_;
    // A swapped state can differ in size from the one it replaces.
    Recount();
    HistoryMoved();
}

void DocumentHistory::Redo() {
    if (!CanRedo()) {
        return;
    }
    Pages pages{table_, conditions_, actions_};
    Step& step = *steps_[position_];
    step.Redo(pages);
    if (step.KeepsModified() && savedAt_ == position_) {
        savedAt_ = position_ + 1;
    }
    ++position_;
    Recount();
    HistoryMoved();
}

void DocumentHistory::Clear(bool saved) {
    steps_.clear();
    position_ = 0;
    // With saved true the present document is the saved one, at position 0; otherwise no position
    // is, until MarkSaved.
    savedAt_ = saved ? std::optional<std::size_t>(0) : std::nullopt;
    bytes_ = 0;
    dropped_ = false;
    HistoryMoved();
}

void DocumentHistory::MarkSaved() {
    savedAt_ = position_;
    HistoryMoved();
}

// For a change that no step covers: undoing steps cannot lead back to the saved document, so no
// position counts as saved.
void DocumentHistory::MarkUnrecordedChange() {
    savedAt_.reset();
    HistoryMoved();
}

void DocumentHistory::MarkChanged() {
    // A step the edit leaves decides again after it; an edit that leaves none keeps this.
    changedWithoutStep_ = true;
}

// Called after steps_, position_ or savedAt_ has been settled, which overrides an earlier
// MarkChanged.
void DocumentHistory::HistoryMoved() {
    changedWithoutStep_ = false;
}

void DocumentHistory::Recount() {
    bytes_ = 0;
    for (const auto& step : steps_) {
        bytes_ += step->Bytes();
    }
}

} // namespace verilune
