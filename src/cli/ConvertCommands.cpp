// export and import: the Export and Import commands of Edit, from one file into another.
#include <algorithm>
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "Session.h"

namespace verilune::cli {

namespace {

// Import, from DMN, with what it tells the user (that FIRST rules were made exclusive) on
// standard error after the file's name, where the errors go too.
bool ImportDmnTelling(Session& session, const std::string& fileName, const std::string& decision) {
    // The result is kept while the messages are printed, so they appear whether or not the import
    // succeeded.
    const bool imported = session.ImportDmn(fileName, decision);
    for (const std::string& message : session.TakeMessages()) {
        std::cerr << fileName << ": " << message << '\n';
    }
    return imported;
}

// One format of a command that reads one kind of file and writes another, chosen by its flag.
struct Format {
    // Serves twice in Run: as the long name of the option given to the parser and as the key
    // looked up in the parsed arguments. It also appears in the message that lists the choices, so
    // a new format needs no change there, only in the help text.
    const char* flag; // without its dashes
    FileCommand read;
    FileCommand write;
    // Checks the document before it is written, its refusal reported after the input's name.
    std::function<bool(Session&)> check = {};
};

// A command and its formats; exactly one of their flags must be given.
struct Conversion {
    std::vector<Format> formats;
    // Options beyond the format flags and --output, which Run adds itself. Run still has to know
    // what to do with each one, as it does for "decision".
    std::vector<Option> extraOptions;
    const char* help;
};

// Each format opens a table file in the same way and differs in how it writes. Only DMN has a
// check, which Convert runs between reading and writing, so that a refused table is reported under
// FILE and OUT is not touched.
const Conversion Export{{{"html", &Session::Open, &Session::ExportHtml},
                         {"dmn", &Session::Open, &Session::ExportDmn, &Session::CheckDmnExport},
                         {"csv", &Session::Open, &Session::ExportCsv},
                         {"pdf", &Session::Open, &Session::ExportPdf}},
                        {},
                        R"(Usage: verilune-cli export --html|--dmn|--csv|--pdf FILE -o OUT
Writes the table file FILE to OUT ("-o -": standard output) as Edit, Export writes it:
an HTML table (to html), a DMN 1.3 decision table (to DMN) or a CSV file (to CSV); or as
the printed pages File, Export to PDF writes. OUT is written whole or not at all.

DMN: an input per condition (its variable the input expression), a boolean output per
action, a rule per rule, hit policy UNIQUE or ANY; the statements are not part of DMN and
are left out. A condition without a valid variable and an ambiguous table are refused, as
for generate. CSV: the HTML table's layout, a first row of "Rule" and the rule numbers,
an empty row between the conditions and the actions, the statements included; UTF-8.
PDF: A4 landscape, the descriptions repeated on every page, as many pages as the rules
need; a table of more than 2000 pages is refused.

Options:
      --html     export as an HTML table
      --dmn      export as a DMN 1.3 model
      --csv      export as comma-separated values
      --pdf      export the printed pages as a PDF file
  -o, --output OUT
                 the file to write
  -h, --help     show this help

Exit status:
  0   the file was written
  2   FILE could not be read, the table was refused, or OUT could not be written
  64  the command line was wrong
)"};

// The reverse of Export: the reader differs by format and the writer is SaveAs throughout.
const Conversion Import{{{"btt", &Session::ImportPlan, &Session::SaveAs},
                         {"dmn",
                          [](Session& session, const std::string& fileName) {
                              // ImportDmn takes a decision's name besides the file's, which a
                              // FileCommand has no place for, so a lambda supplies it. This one
                              // serves when no decision was named; Run replaces it when --decision
                              // is given.
                              return ImportDmnTelling(session, fileName, {});
                          },
                          &Session::SaveAs},
                         {"csv", &Session::ImportCsv, &Session::SaveAs}},
                        {Option{"decision", 0, true}},
                        R"(Usage: verilune-cli import --btt|--dmn|--csv FILE -o OUT
Imports FILE as Edit, Import does (from corvale, from DMN, from CSV) and writes the table
as a table file to OUT ("-o -": standard output). OUT is written whole or not at all.

DMN: the first decision table of a DMN 1.1 to 1.4 model whose inputs and outputs are
boolean and whose entries are true, false, - or empty; hit policies UNIQUE, ANY and
FIRST (whose rules are made exclusive, taking the same actions on every input). A file of
several decision tables needs --decision. CSV: the layout export --csv writes, as a
spreadsheet saves it (comma, semicolon or tab; UTF-8 or Windows-1252).

Options:
      --btt      import a Corvale .btt plan file
      --dmn      import a DMN model
      --csv      import comma-separated values
      --decision NAME
                 with --dmn: the decision table of the decision NAME
  -o, --output OUT
                 the table file to write
  -h, --help     show this help

Exit status:
  0   the table file was written
  2   FILE could not be read or imported, or OUT could not be written
  64  the command line was wrong
)"};

// Carries out either command from its description: builds the option list, finds the one format
// chosen, adjusts the reader for --decision and leaves the file work to Convert. Everything wrong
// with the command line is thrown before a file is opened.
int Run(const Conversion& conversion, const std::vector<std::string>& arguments) {
    std::vector<Option> options = conversion.extraOptions;
    for (const Format& format : conversion.formats) {
        // A flag without a short name or a value, so "--csv=x" is a usage error.
        options.push_back(Option{format.flag, 0, false});
    }
    options.push_back(Option{"output", 'o', true});
    const auto parsed = ParseOrHelp(arguments, options, conversion.help);
    if (!parsed) {
        return exit_status::Success;
    }
    std::string flags;
    const Format* chosen = nullptr;
    int given = 0;
    // Goes through all formats even after a match, since it has to count a second flag and collect
    // every name for the message, such as "--btt, --dmn, --csv".
    for (const Format& format : conversion.formats) {
        flags += std::string(flags.empty() ? "--" : ", --") + format.flag;
        if (parsed->Has(format.flag)) {
            chosen = &format;
            ++given;
        }
    }
    // Refuses none as well as several, and so also guarantees that chosen is not null from here
    // on.
    if (given != 1) {
        throw UsageError("choose one format: " + flags);
    }
    // Export does not list this option, so there the parser has already refused it and the value
    // is absent.
    const std::optional<std::string> decision = parsed->Value("decision");
    // The conversion to std::string makes this compare the text; two plain character pointers
    // would be compared by address.
    if (decision && std::string(chosen->flag) != "dmn") {
        throw UsageError("--decision goes with --dmn");
    }
    // A copy, because the format belongs to a constant and the reader may have to be replaced for
    // this run.
    FileCommand read = chosen->read;
    if (decision) {
        // The name is copied into the lambda, so the reader does not depend on the local variable
        // decision.
        read = [name = *decision](Session& session, const std::string& fileName) {
            return ImportDmnTelling(session, fileName, name);
        };
    }
    // RequireInputAndOutput is evaluated before Convert starts, so a missing FILE or -o is still a
    // usage error with nothing read. For formats without a check the last argument is an empty
    // function, which Convert skips.
    return Convert(RequireInputAndOutput(*parsed), read, chosen->write, chosen->check);
}

} // namespace

int RunExport(const std::vector<std::string>& arguments) {
    return Run(Export, arguments);
}

int RunImport(const std::vector<std::string>& arguments) {
    return Run(Import, arguments);
}

} // namespace verilune::cli
