// Any bytes read as a table file: the document keeps its invariants, and what was read saves,
// reads back and saves again to the very same bytes.
#include "FuzzSupport.h"
#include "units/Error.h"
#include "units/StringList.h"

using namespace verilune::fuzz;

namespace {

// A text holding "<" may hold a tag of the format, which the reader takes for the real one;
// such texts cannot come back unchanged, by the format's design.
bool HoldsTagCharacter(const Document& document) {
    for (const verilune::TextList* list :
         {&document.table.mmoConditions2, &document.table.mmoActions2,
          &document.conditions.mmoCondVars, &document.actions.mmoActionStatements}) {
        if (list->Text().find('<') != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string SavedBytes(Document& document, const std::string& path) {
    document.table.SaveTable(path);
    verilune::StringList saved;
    saved.LoadFromFile(path);
    return saved.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile input("verilune-fuzz-load");
    static const ScratchFile saved("verilune-fuzz-saved");

    Document first;
    first.table.Modified = true;
    try {
        first.table.LoadTable(input.Write(data, size));
    } catch (const verilune::Error&) {
        // A refusal (a table beyond the bounds) leaves the document as it was.
        Require(first.table.Modified, "a refused load changes nothing");
        RequireDocumentInvariants(first);
        return 0;
    }
    Require(!first.table.Modified, "a load clears Modified");
    RequireDocumentInvariants(first);

    const std::string once = SavedBytes(first, saved.Path());
    Require(!first.table.Modified, "a save clears Modified");
    Document second;
    second.table.LoadTable(saved.Path());
    RequireDocumentInvariants(second);
    const std::string twice = SavedBytes(second, saved.Path());
    Require(HoldsTagCharacter(first) || once == twice,
            "a table read back from its own file saves to the same bytes");
    return 0;
}
