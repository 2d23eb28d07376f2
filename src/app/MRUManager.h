#pragma once

#include <string>
#include <vector>

namespace verilune {

class SettingsStore;

// The recent-files list of the File menu. A widget draws MenuCaptions() as the last entries of
// the File menu (below a separator while the list is not empty) and forwards the chosen entry's
// Names()[i] to TfrmDecisionTableMain::MRUManager1Click; it rebuilds the entries after every
// command, since only commands change the list.
class TMRUManager {
public:
    static constexpr int Capacity = 10;

    // The most recent first.
    const std::vector<std::string>& Names() const { return names_; }
    // "&1 <path>", "&2 <path>", ...: the number is the entry's access key.
    std::vector<std::string> MenuCaptions() const;

    // Puts the name at the top; a name already listed in any letter case moves there, spelt as
    // given now (the spelling that was just opened), and the oldest name beyond the capacity
    // drops out.
    void Add(std::string name);

    // The list as a settings section holds it, one value per name, the most recent first.
    void LoadFromIni(SettingsStore& ini, const std::string& section);
    void SaveToIni(SettingsStore& ini, const std::string& section) const;

private:
    std::vector<std::string>::const_iterator Find(const std::string& name) const;

    std::vector<std::string> names_;
};

} // namespace verilune
