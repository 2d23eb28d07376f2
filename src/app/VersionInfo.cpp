/*
 * Builds a new one-entry map on each call from VERILUNE_BUILD_VERSION.
 */
#include "VersionInfo.h"

#include "BuildVersion.h"

namespace verilune {

VersionInfo ProgramVersionInfo() {
    return {{"FileVersion", VERILUNE_BUILD_VERSION}};
}

} // namespace verilune
