#include "MRUManager.h"

#include <algorithm>
#include <utility>

#include "Platform.h"

namespace verilune {

namespace {

// File names come from the file system's own encoding, so only ASCII letters are folded: a
// byte of a multi-byte character must never be taken for a letter.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAscii(x) == FoldAscii(y);
           });
}

} // namespace

std::vector<std::string> TMRUManager::MenuCaptions() const {
    std::vector<std::string> captions;
    captions.reserve(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) {
        captions.push_back("&" + std::to_string(i + 1) + " " + names_[i]);
    }
    return captions;
}

std::vector<std::string>::const_iterator TMRUManager::Find(const std::string& name) const {
    return std::find_if(names_.begin(), names_.end(),
                        [&](const std::string& listed) { return SameName(listed, name); });
}

void TMRUManager::Add(std::string name) {
    const auto listed = Find(name);
    if (listed != names_.end()) {
        names_.erase(listed);
    }
    names_.insert(names_.begin(), std::move(name));
    if (names_.size() > static_cast<std::size_t>(Capacity)) {
        names_.resize(Capacity);
    }
}

void TMRUManager::LoadFromIni(SettingsStore& ini, const std::string& section) {
    names_.clear();
    // A store edited by hand may hold blanks, repeats or too many names; what is kept is the
    // list the program itself would have written.
    for (const std::string& name : ini.ReadSection(section)) {
        if (names_.size() == static_cast<std::size_t>(Capacity)) {
            break;
        }
        if (!name.empty() && Find(name) == names_.end()) {
            names_.push_back(name);
        }
    }
}

void TMRUManager::SaveToIni(SettingsStore& ini, const std::string& section) const {
    ini.WriteSection(section, names_);
}

} // namespace verilune
