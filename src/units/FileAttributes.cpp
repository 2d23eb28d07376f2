/*
 * Makes one file's extended attributes match another's by working from the two name lists. The
 * source is read by path and the target through its open descriptor. Names found only on the
 * target are removed first, then each source value is compared and set where it differs. The first
 * failure ends the work with false and leaves the target as changed so far, so a caller must not
 * take it for an untouched file.
 */
#include "FileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include <sys/xattr.h>

namespace verilune {

namespace {

// The bytes a size-then-fetch call gives (listxattr, getxattr), asked again while they grow
// between the two calls; nothing on a failure. A file system without attributes has none.
std::optional<std::string> Fetched(const std::function<ssize_t(char*, std::size_t)>& call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP ? std::optional<std::string>("") : std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            // The value may have shrunk since its size was asked, so the string is cut to the
            // bytes really read.
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// The names of a list as listxattr gives it: each ended by a NUL.
std::vector<std::string> NamesOf(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t begin = 0; begin < list.size();) {
        // For "user.a" and "user.b", each with its NUL, the list has 14 bytes: begin goes 0, 7,
        // 14, and the loop ends.
        const std::size_t end = list.find('\0', begin);
        names.push_back(list.substr(begin, end - begin));
        begin = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

} // namespace

bool CopyExtendedAttributes(const std::string& from, int to) {
    const auto fromList = Fetched(
        [&](char* buffer, std::size_t size) { return ::llistxattr(from.c_str(), buffer, size); });
    const auto toList =
        Fetched([to](char* buffer, std::size_t size) { return ::flistxattr(to, buffer, size); });
    if (!fromList || !toList) {
        return false;
    }
    const std::vector<std::string> wanted = NamesOf(*fromList);
    for (const std::string& name : NamesOf(*toList)) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& name : wanted) {
        const auto value = Fetched([&](char* buffer, std::size_t size) {
            return ::lgetxattr(from.c_str(), name.c_str(), buffer, size);
        });
        if (!value) {
            return false;
        }
        const auto present = Fetched([&](char* buffer, std::size_t size) {
            return ::fgetxattr(to, name.c_str(), buffer, size);
        });
        // An attribute missing on the target reads as nothing, which differs from every value,
        // even an empty one, so it is set. An equal value is not written again, so an attribute
        // the process has no right to set does no harm when it already matches.
        if (present != value &&
            ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace verilune
