/*
 * Keeps lists of strings in QSettings, one group per section, each value under its position
 * counted from 1. Reading sorts the keys as numbers, because as text "10" would come before "2";
 * writing replaces the whole section. Values pass through FromFileName on the way in and
 * ToFileName on the way out.
 */
#include "QtSettingsStore.h"

#include <algorithm>

#include "FileNames.h"

namespace verilune {

namespace {

// Numbered keys in their numeric order; keys that are not numbers (written by someone else)
// after them, by name.
bool KeyOrder(const QString& first, const QString& second) {
    bool firstIsNumber = false;
    bool secondIsNumber = false;
    const long long firstNumber = first.toLongLong(&firstIsNumber);
    const long long secondNumber = second.toLongLong(&secondIsNumber);
    if (firstIsNumber != secondIsNumber) {
        return firstIsNumber;
    }
    if (firstIsNumber) {
        return firstNumber < secondNumber;
    }
    return first < second;
}

} // namespace

QtSettingsStore::QtSettingsStore(const QString& organization, const QString& application)
    : settings_(organization, application) {}

std::vector<std::string> QtSettingsStore::ReadSection(const std::string& section) {
    settings_.beginGroup(QString::fromStdString(section));
    QStringList keys = settings_.childKeys();
    std::sort(keys.begin(), keys.end(), KeyOrder);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& key : keys) {
        values.push_back(ToFileName(settings_.value(key).toString()));
    }
    settings_.endGroup();
    return values;
}

void QtSettingsStore::WriteSection(const std::string& section,
                                   const std::vector<std::string>& values) {
    const QString group = QString::fromStdString(section);
    // Without this a shorter list would keep the tail of a longer one: after three values, writing
    // two would still leave key 3. The section needs a name, as QSettings takes an empty one for
    // everything.
    settings_.remove(group);
    settings_.beginGroup(group);
    int number = 1;
    for (const std::string& value : values) {
        settings_.setValue(QString::number(number++), FromFileName(value));
    }
    settings_.endGroup();
    settings_.sync();
}

} // namespace verilune
