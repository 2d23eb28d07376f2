#pragma once

#include <string>
#include <vector>

#include "codegen/Language.h"

namespace verilune::cli {

// The subcommands. Each takes the arguments after its name, prints what it has to say and
// returns the program's exit status; a command line it cannot use is a UsageError.
int RunCheck(const std::vector<std::string>& arguments);
int RunReduce(const std::vector<std::string>& arguments);
int RunExport(const std::vector<std::string>& arguments);
int RunImport(const std::vector<std::string>& arguments);
// With the languages that --language takes and the help lists.
int RunGenerate(const std::vector<std::string>& arguments,
                const std::vector<Language>& languages = Languages());
int RunAnalyse(const std::vector<std::string>& arguments);
int RunMinimize(const std::vector<std::string>& arguments);
int RunComplete(const std::vector<std::string>& arguments);

} // namespace verilune::cli
