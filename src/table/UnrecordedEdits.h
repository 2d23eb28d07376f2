#pragma once

#include "EditRecorder.h"

namespace verilune {

// The recorder of a table page used without a history (the command line's document operations,
// a draft for long work, the document alone): each edit runs as it is, nothing can be taken back,
// and it keeps whether the document is modified.
class UnrecordedEdits final : public EditRecorder {
public:
    void RecordWhole(const std::string&, const std::function<void()>& edit) override { edit(); }
    void RecordWholeIf(const std::string&, const std::function<bool()>& edit) override { edit(); }
    void RecordMark(const std::string&, int, int, const std::function<void()>& edit) override {
        edit();
    }
    void RecordDeleteRule(const std::string&, int, const std::function<void()>& edit) override {
        edit();
    }
    void MarkChanged() override { modified_ = true; }
    void MarkSaved() override { modified_ = false; }
    void Clear(bool saved) override { modified_ = !saved; }
    bool Modified() const override { return modified_; }

private:
    bool modified_ = false;
};

} // namespace verilune
