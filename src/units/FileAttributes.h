#pragma once

#include <string>

namespace verilune {

// Gives the file open as `to` exactly the extended attributes of the file at `from` (not
// following a link), its POSIX ACL among them (system.posix_acl_access): those `from` lacks are
// removed (such as an ACL a folder's default gave the new file), the others take `from`'s values.
// False when one cannot be read, set or removed, such as a security attribute only root may
// give: the caller then keeps the file itself rather than lose what it carries.
bool CopyExtendedAttributes(const std::string& from, int to);

} // namespace verilune
