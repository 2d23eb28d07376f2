#include "DmnImport.h"

#include "DmnModelReader.h"
#include "FirstHitRules.h"
#include "XmlReader.h"
#include "units/Error.h"

namespace verilune {

namespace {

struct Scan {
    std::vector<std::string> names;
    DmnTableRead chosen;
};

// One pass over the file: every table's name, and the chosen one read.
Scan ScanFile(const std::string& fileName, const FileReadCalls& calls, std::size_t chosen) {
    return ReadConsistently(fileName, calls, [chosen](const ReadableFile& file) {
        DmnModelReader model(chosen);
        XmlReader reader(model);
        file.ReadRange(0, file.Size(), [&reader](std::string_view piece) { reader.Feed(piece); });
        reader.Finish();
        if (!model.FoundChosen()) {
            throw Error("The file holds no decision table.");
        }
        return Scan{model.Names(), model.TakeChosen()};
    });
}

} // namespace

std::optional<DmnImport> ReadDmnFile(const std::string& fileName, const ChooseDecisionTable& choose,
                                     const FileReadCalls& calls) {
    // The first table is read on the way, as most files hold one; another is read in a second
    // pass once chosen.
    Scan scan = ScanFile(fileName, calls, 0);
    if (scan.names.size() > 1) {
        const std::optional<std::size_t> chosen = choose(scan.names);
        if (!chosen) {
            return std::nullopt;
        }
        if (*chosen != 0) {
            scan = ScanFile(fileName, calls, *chosen);
        }
    }
    DmnTableRead& read = scan.chosen;
    if (!read.refusal.empty()) {
        throw Error(read.refusal);
    }
    DmnImport import{std::move(read.table), {}};
    if (read.hitPolicy == "FIRST") {
        import.note = MakeFirstHitExclusive(import.table);
    }
    return import;
}

} // namespace verilune
