#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

namespace verilune::testing_support {

// Writes a crafted file piece by piece, so that a file of 50 MB costs no 50 MB of memory to
// make: what a reader then needs is its own.
class CraftedFile {
public:
    explicit CraftedFile(const std::string& path)
        : out_(path, std::ios::binary | std::ios::trunc) {}

    CraftedFile& Add(std::string_view piece, std::size_t times = 1) {
        for (std::size_t i = 0; i < times; ++i) {
            out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
        return *this;
    }
    CraftedFile& Line(std::string_view text) { return Add(text).Add("\r\n"); }

    // A run of one character, in chunks.
    CraftedFile& Run(char c, std::size_t count) {
        const std::string chunk(std::size_t{1} << 16, c);
        for (; count >= chunk.size(); count -= chunk.size()) {
            Add(chunk);
        }
        return Add(chunk.substr(0, count));
    }

private:
    std::ofstream out_;
};

// The table file's frame, in three pieces around the action items and the action rows: one
// condition "A" whose row holds `ruleCells` marks "Y"; no variables and no statements.
inline CraftedFile& FrameUpToActionItems(CraftedFile& file) {
    return file.Line("<DecisionTable>")
        .Line("<ConditionList>")
        .Line("<ConditionItem>A</ConditionItem>")
        .Line("</ConditionList>")
        .Line("<ActionList>");
}
inline CraftedFile& FrameUpToActionRows(CraftedFile& file, std::size_t ruleCells) {
    return file.Line("</ActionList>")
        .Line("<DecisionGrid>")
        .Add("<DecisionRow>")
        .Run('Y', ruleCells)
        .Line("</DecisionRow>")
        .Line("</DecisionGrid>")
        .Line("<ActionGrid>");
}
inline CraftedFile& FrameToTheEnd(CraftedFile& file) {
    return file.Line("</ActionGrid>").Line("</DecisionTable>");
}

// The large crafted files, each made at run time. The sizes are parameters so that a benchmark
// can make the same files as the tests.
inline void WriteEmptyLines(const std::string& path, std::size_t lines) {
    CraftedFile(path).Add("\r\n", lines);
}

inline void WriteOneLongLine(const std::string& path, std::size_t bytes) {
    CraftedFile(path).Run('x', bytes);
}

// Two rules; `actions` action items "a", then as many action rows "X-".
inline void WriteManyActionsTable(const std::string& path, std::size_t actions) {
    CraftedFile file(path);
    FrameUpToActionItems(file).Add("<ActionItem>a</ActionItem>\r\n", actions);
    FrameUpToActionRows(file, 2).Add("<ActionRow>X-</ActionRow>\r\n", actions);
    FrameToTheEnd(file);
}

// The same as a plan file.
inline void WriteManyActionsPlan(const std::string& path, std::size_t actions) {
    CraftedFile(path)
        .Line("plan")
        .Line("CO_A_")
        .Add("AC_a_\r\n", actions)
        .Add("TB_X-_\r\n", actions);
}

// Two rules and one action, whose row holds `cells` marks "X" on a single line.
inline void WriteLongActionRowTable(const std::string& path, std::size_t cells) {
    CraftedFile file(path);
    FrameUpToActionItems(file).Line("<ActionItem>a</ActionItem>");
    FrameUpToActionRows(file, 2).Add("<ActionRow>").Run('X', cells).Line("</ActionRow>");
    FrameToTheEnd(file);
}

// One condition line whose description is `bytes` long, then one action.
inline void WriteLongConditionPlan(const std::string& path, std::size_t bytes) {
    CraftedFile(path).Line("plan").Add("CO_").Run('c', bytes).Line("_").Line("AC_a_");
}

// A condition row of `rules` marks and `actionRows` action rows of one mark: the rows claim
// rules * actionRows cells of the action matrix.
inline void WriteWideTable(const std::string& path, std::size_t rules, std::size_t actionRows) {
    CraftedFile file(path);
    FrameUpToActionItems(file);
    FrameUpToActionRows(file, rules).Add("<ActionRow>X</ActionRow>\r\n", actionRows);
    FrameToTheEnd(file);
}

} // namespace verilune::testing_support
