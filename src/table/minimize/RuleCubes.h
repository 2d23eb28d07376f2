#pragma once

#include <vector>

#include "Cover.h"
#include "units/StringGrid.h"

namespace verilune {

// The condition matrix's rules as cubes, one per column inside the size. Throws Error, naming the
// rule and row, when a cell holds anything but "Y", "N" or "-": an empty or other cell says
// nothing about which cases the rule applies to. Also refuses more rows than a table can have.
std::vector<Cube> ReadCubes(const StringGrid& conditions);

} // namespace verilune
