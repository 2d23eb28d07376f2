#pragma once

#include <string>

namespace verilune::cli {

// A new folder of our own under $TMPDIR (else /tmp), removed with everything in it at the end of
// the object's life: room for files that no other process may see half-written.
class PrivateFolder {
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The path of a file named name in the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace verilune::cli
