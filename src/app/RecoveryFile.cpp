#include "RecoveryFile.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace verilune {

std::string RecoveryFile::Offer(const std::string& question) {
    const std::string fileName = platform_.RecoveryFileName();
    std::error_code unknown;
    if (fileName.empty() || !std::filesystem::exists(fileName, unknown)) {
        return {};
    }
    if (!platform_.AskRestoreRecovery(question)) {
        std::filesystem::remove(fileName, unknown);
        return {};
    }
    return fileName;
}

void RecoveryFile::Release() noexcept {
    if (state_ == State::NotOurs) {
        return;
    }
    try {
        std::error_code unknown;
        std::filesystem::remove(platform_.RecoveryFileName(), unknown);
    } catch (const std::bad_alloc&) {
    }
    state_ = State::NotOurs;
}

void RecoveryFile::ReleaseRestored() noexcept {
    if (state_ == State::Restored) {
        Release();
    }
}

bool RecoveryFile::Keep(const std::function<void(const std::string& fileName)>& write) noexcept {
    try {
        const std::filesystem::path fileName = platform_.RecoveryFileName();
        if (fileName.empty()) {
            return false;
        }
        std::filesystem::create_directories(fileName.parent_path());
        write(fileName.string());
        state_ = State::Kept;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace verilune
