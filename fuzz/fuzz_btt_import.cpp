// Any bytes imported as a plan file: the document keeps its invariants and ends modified.
#include "FuzzSupport.h"
#include "units/Error.h"

using namespace verilune::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile input("verilune-fuzz-btt");
    Document document;
    try {
        document.table.ImportBttFile(input.Write(data, size));
    } catch (const verilune::Error&) {
        Require(!document.table.Modified, "a refused import changes nothing");
        RequireDocumentInvariants(document);
        return 0;
    }
    Require(document.table.Modified, "an import sets Modified");
    RequireDocumentInvariants(document);
    return 0;
}
