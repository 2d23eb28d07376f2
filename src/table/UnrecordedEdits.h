#pragma once

#include "EditRecorder.h"

namespace verilune {

// The recorder of a table page used without a history (the command line, the document alone):
// each edit runs as it is, nothing can be taken back, and an edit that counts as a change sets
// the page's Modified.
class UnrecordedEdits final : public EditRecorder {
public:
    explicit UnrecordedEdits(bool& modified) : modified_(modified) {}
    // It writes one page's flag, so a copy would write the wrong page's.
    UnrecordedEdits(const UnrecordedEdits&) = delete;
    UnrecordedEdits& operator=(const UnrecordedEdits&) = delete;

    void RecordWhole(const std::string&, const std::function<void()>& edit) override { edit(); }
    void RecordWholeIf(const std::string&, const std::function<bool()>& edit) override { edit(); }
    void RecordMark(const std::string&, int, int, const std::function<void()>& edit) override {
        edit();
    }
    void RecordDeleteRule(const std::string&, int, const std::function<void()>& edit) override {
        edit();
    }
    void MarkChanged() override { modified_ = true; }

private:
    bool& modified_;
};

} // namespace verilune
