// The line splitting every file read goes through.
#include <string_view>

#include "FuzzSupport.h"
#include "units/StringList.h"
#include "units/TextList.h"

using verilune::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const verilune::StringList list(text);
    for (int i = 0; i < list.Count(); ++i) {
        Require(list[i].find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
                "no line holds a line break or a NUL");
    }
    // Whole text and splitting are inverse once the breaks are CR LF.
    const verilune::StringList again(list.Text());
    Require(again.Text() == list.Text(), "splitting the whole text gives the same lines");

    const verilune::TextList box(text);
    Require(box.Count() == static_cast<int>(box.Lines().size()), "line count matches the lines");
    Require(box.Count() <= list.Count() + 1, "a text box never counts more lines than the list");
    return 0;
}
