#pragma once

#include <string>

#include <QString>

namespace verilune {

// The core keeps file names as the file system's bytes; Qt shows them as text.
QString FromFileName(const std::string& fileName);
std::string ToFileName(const QString& fileName);

} // namespace verilune
