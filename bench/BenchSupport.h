#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "table/FormActions.h"
#include "table/FormConditions.h"
#include "table/FormDecisionTable.h"

namespace verilune::bench_support {

// A file beside the other temporary files, removed when the benchmark ends.
class ScratchPath {
public:
    explicit ScratchPath(const std::string& name)
        : path_((std::filesystem::temp_directory_path() /
                 ("verilune-bench-" + name + "-" + std::to_string(::getpid())))
                    .string()) {}
    ~ScratchPath() { std::remove(path_.c_str()); }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string NumberedLines(const char* prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + "\r\n";
    }
    return text;
}

// A full table of the given size, every action marked in a pattern of its own.
inline void FillFullTable(TfrmDecisionTable& table, TfrmConditions& conditions,
                          TfrmActions& actions, int conditionCount, int actionCount) {
    table.mmoConditions2.SetText(NumberedLines("Condition ", conditionCount));
    table.mmoActions2.SetText(NumberedLines("Action ", actionCount));
    conditions.mmoCondVars.SetText(NumberedLines("IsCondition", conditionCount));
    actions.mmoActionStatements.SetText(NumberedLines("DoAction", actionCount));
    table.BuildConditionMatrix(table.sgrConditions);
    table.ResetActionMatrix(table.sgrActions);
    for (int rule = 0; rule < table.sgrActions.ColCount(); ++rule) {
        for (int action = 0; action < table.sgrActions.RowCount(); ++action) {
            if ((rule >> action) % 3 == 0) {
                table.sgrActions.SetCell(rule, action, "X");
            }
        }
    }
}

// A figure of the process's memory from /proc/self/status, in MiB: "VmRSS" what it holds now,
// "VmHWM" the resident peak since the start or the last ResetResidentPeak.
inline double ResidentMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024;
        }
    }
    return 0;
}

inline void ResetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace verilune::bench_support
