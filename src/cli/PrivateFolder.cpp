/*
 * Ties a temporary folder to the object's life: the constructor creates it or throws, and the
 * destructor removes it.
 */
#include "PrivateFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "units/Error.h"

namespace verilune::cli {

PrivateFolder::PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/verilune-cli-XXXXXX";
    // mkdtemp replaces the X's in path_ itself, so path_ then holds the real name.
    if (mkdtemp(path_.data()) == nullptr) {
        throw Error("Cannot create file " + path_);
    }
}

PrivateFolder::~PrivateFolder() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace verilune::cli
