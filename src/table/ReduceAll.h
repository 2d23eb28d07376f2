#pragma once

namespace verilune {

class TfrmDecisionTable;
class WorkProgress;

// Told after every Reduce pass that merged something, so that a long run can show how far it
// has come and be stopped. The GUI implements it with a progress dialog.
class PassProgress {
public:
    virtual ~PassProgress() = default;
    // passesDone counts every pass run so far, rulesLeft the rules after the last one. False
    // stops the run here: the passes done stay done.
    virtual bool KeepGoing(int passesDone, int rulesLeft) = 0;
};

struct ReduceAllResult {
    int passes = 0; // every pass that ran, the last one (that merged nothing) included
    int rulesBefore = 0;
    int rulesAfter = 0;
    bool stopped = false; // the progress said stop before a pass merged nothing
};

// "Reduce all": Reduce passes (ReduceRules, with its order of merges and its Modified) one after
// the other until a pass merges nothing. A merge always removes a rule, so the run ends after at
// most as many passes as there are rules. Without a progress it runs to the end. For the Edit
// menu: one step of the history however many passes run, a progress dialog as the PassProgress
// (asked between passes, so a dialog shown after half a second can stop the run there).
ReduceAllResult ReduceAll(TfrmDecisionTable& table, PassProgress* progress = nullptr);
// The same as long work: each pass reported ("Reducing the table: 3 passes, 1200 rules left"),
// and a stop asked for ends the run after the pass that runs.
ReduceAllResult ReduceAll(TfrmDecisionTable& table, WorkProgress& progress);

} // namespace verilune
