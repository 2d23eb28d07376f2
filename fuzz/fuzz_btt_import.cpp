// Any bytes imported as a plan file over a table that was open before: the document keeps its
// invariants, a refused file changes nothing, and a completed import sets Modified.
#include "FuzzSupport.h"
#include "units/Error.h"

using namespace verilune::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile input("verilune-fuzz-btt");
    Document document;
    FillWithOldTable(document, 'o');
    const std::string before = Snapshot(document);
    try {
        document.table.ImportBttFile(input.Write(data, size));
    } catch (const verilune::Error&) {
        Require(Snapshot(document) == before, "a refused import changes nothing");
        RequireDocumentInvariants(document);
        return 0;
    }
    Require(document.table.Modified(), "an import sets Modified");
    Require(document.table.sgrConditions.ColCount() == 1 << document.table.mmoConditions2.Count(),
            "the condition matrix has a rule for every combination of the conditions kept");
    Require(document.table.mmoActions2.Text() == document.actions.mmoActionDescs.Text(),
            "the table copy of the actions is the editor copy");
    Require(document.table.sgrActions.ColCount() == document.table.sgrConditions.ColCount(),
            "the action matrix is as wide as the condition matrix");
    Require(document.conditions.mmoCondVars.Text() == "ooo" &&
                document.actions.mmoActionStatements.Text() == "ooo",
            "an import reads no variables and no statements");
    RequireDocumentInvariants(document);
    return 0;
}
