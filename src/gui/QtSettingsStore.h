#pragma once

#include <QSettings>

#include "app/Platform.h"

namespace verilune {

// The settings key over QSettings: a section is a group, its values are numbered from 1 in
// their order. On Windows this is the registry key of the organisation and application, on
// other systems the platform's usual settings file.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore(const QString& organization, const QString& application);

    std::vector<std::string> ReadSection(const std::string& section) override;
    void WriteSection(const std::string& section, const std::vector<std::string>& values) override;

private:
    QSettings settings_;
};

} // namespace verilune
