// export and import: the Export and Import commands of Edit, from one file into another.
#include "CommandSupport.h"
#include "Commands.h"
#include "Session.h"

namespace verilune::cli {

namespace {

// A command that reads one kind of file and writes another, chosen by a format flag.
struct Conversion {
    // Serves as the option's long name, as the key looked up after parsing and as the text of the
    // error message.
    const char* format; // the flag that must be given, without its dashes
    // Called with the input file's name.
    FileCommand read;
    // Called with the path that OutputTarget gives, which for "-" is a temporary file.
    FileCommand write;
    const char* help;
};

// A pointer to a member of Session fits FileCommand because std::function calls it on the session
// passed as the first argument.
const Conversion HtmlExport{"html", &Session::Open, &Session::ExportHtml,
                            R"(Usage: verilune-cli export --html FILE -o OUT
Writes the table file FILE as an HTML table to OUT ("-o -": standard output), the bytes
Edit, Export, to html writes. OUT is written whole or not at all.

Options:
      --html     export as an HTML table (the one format)
  -o, --output OUT
                 the HTML file to write
  -h, --help     show this help

Exit status:
  0   the HTML file was written
  2   FILE could not be read or OUT could not be written
  64  the command line was wrong
)"};

// Differs from the export only in its data: the plan is imported into the session, and the
// ordinary save then writes it as a table file.
const Conversion PlanImport{"btt", &Session::ImportPlan, &Session::SaveAs,
                            R"(Usage: verilune-cli import --btt PLAN -o OUT
Imports the Corvale plan file PLAN as Edit, Import, from corvale does, and writes the table
as a table file to OUT ("-o -": standard output). OUT is written whole or not at all.

Options:
      --btt      import a Corvale .btt plan file (the one format)
  -o, --output OUT
                 the table file to write
  -h, --help     show this help

Exit status:
  0   the table file was written
  2   PLAN could not be read or imported, or OUT could not be written
  64  the command line was wrong
)"};

// Runs either conversion: parse, insist on the format flag, then read and write through Convert. A
// new conversion needs only another Conversion value and a function that passes it here.
int Run(const Conversion& conversion, const std::vector<std::string>& arguments) {
    const auto parsed =
        ParseOrHelp(arguments, {Option{conversion.format, 0, false}, Option{"output", 'o', true}},
                    conversion.help);
    if (!parsed) {
        return exit_status::Success;
    }
    // The flag is required although each command has one format. It is tested before the file
    // names, so a line that lacks both is told about the format first.
    if (!parsed->Has(conversion.format)) {
        throw UsageError(std::string("choose the format: --") + conversion.format);
    }
    // RequireInputAndOutput is evaluated before Convert starts, so a wrong number of files or a
    // missing -o throws before anything is read or written.
    return Convert(RequireInputAndOutput(*parsed), conversion.read, conversion.write);
}

} // namespace

int RunExport(const std::vector<std::string>& arguments) {
    return Run(HtmlExport, arguments);
}

int RunImport(const std::vector<std::string>& arguments) {
    return Run(PlanImport, arguments);
}

} // namespace verilune::cli
