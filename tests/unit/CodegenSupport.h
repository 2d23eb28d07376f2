#pragma once

// What the code generator's tests share: the discount table and the generator's refusal.

#include <string>

#include "codegen/CodeGenerator.h"
#include "codegen/Language.h"
#include "support/CodegenTables.h"
#include "units/Error.h"

namespace verilune::testing_support {

inline const Language& LanguageNamed(const std::string& name) {
    return *FindLanguage(name);
}

// The discount table: Member and Order over 100, Give discount in rules 0, 1 and 3.
inline void SetDiscount(CodegenDocument& document) {
    document.Set({"YYNN", "YNYN"}, {"XX-X"}, {"GiveDiscount"});
    document.table.mmoConditions2.SetText("Member\r\nOrder over 100\r\n");
    document.frmConditions.mmoCondVars.SetText("IsMember\r\nBigOrder\r\n");
    document.table.mmoActions2.SetText("Give discount\r\n");
}

// The message with which the generator refuses the table, or "(generated)".
inline std::string RefusalOf(const CodegenDocument& document, const std::string& language) {
    try {
        GeneratedCode(document.table, LanguageNamed(language), "t.dtf");
    } catch (const Error& error) {
        return error.what();
    }
    return "(generated)";
}

} // namespace verilune::testing_support
