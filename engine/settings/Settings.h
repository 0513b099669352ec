#pragma once

#include "engine/settings/SettingsEntry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Log;
class SettingsDatabase;

// What the game expects of a key: its type, and the range a sound value lies in. A key or a
// family of keys (every key that begins with `name`, when `family` is set) with a rule reads as
// `fallback` when the store holds the other type or a value out of range, with one warning per
// key and run; a key without a rule reads as it is.
struct SettingsRule {
    std::string name;
    bool family = false;
    bool isFloat = false;
    float least = 0.0f;
    float most = 0.0f;
    float fallback = 0.0f;
};

// What the game remembers between scenes and launches: string keys holding an integer or a
// float. A key never written reads as 0. Reads come from memory; each write is on the disk
// before it returns, so nothing acknowledged is lost to a crash.
class Settings {
public:
    // Opens or creates the store at `path`, creating its folders. Never fails: a file that is
    // not a readable settings database is moved aside and play goes on with empty settings; a
    // file that cannot be opened (no permission, a folder, another program's database) is left
    // as it is and the settings are kept in memory for this run, with a warning in `log` that
    // says why.
    // `log` must outlive the store.
    static std::unique_ptr<Settings> open(const std::filesystem::path& path, Log& log);
    static std::unique_ptr<Settings> openInMemory(Log& log);

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A float key read as an int is truncated toward zero (clamped to the int range, NaN as 0).
    int getInt(std::string_view key) const;
    // An int key read as a float is converted.
    float getFloat(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    // The rules the reads hold stored values to; a later rule for the same name replaces one.
    void declare(const std::vector<SettingsRule>& rules);
    // The rule a key is read by, or nullptr.
    const SettingsRule* ruleFor(std::string_view key) const;

    // A write the file refuses (disk full, read-only) is logged and kept in memory for this run.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void clearAll();

    // Every key, sorted.
    std::vector<SettingsEntry> entries() const;

    // The file the settings are stored in; empty when they are kept in memory only.
    const std::filesystem::path& path() const { return path_; }
    bool persistent() const { return database_ != nullptr; }

private:
    struct Value {
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    // Lets lookups take a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    Settings(Log& log, std::filesystem::path path, std::unique_ptr<SettingsDatabase> database,
             const std::vector<SettingsEntry>& entries);
    const Value* find(std::string_view key) const;
    // The value as its rule allows it: nullptr for an absent key; `scratch` holding the rule's
    // fallback, after one warning, for a value of the wrong type or out of range.
    const Value* checked(std::string_view key, Value& scratch) const;
    void remember(std::string_view key, const Value& value);
    void warnIfFailed(std::string_view key, const std::optional<std::string>& failure);

    Log& log_;
    std::filesystem::path path_;
    std::unique_ptr<SettingsDatabase> database_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    std::unordered_map<std::string, SettingsRule, KeyHash, std::equal_to<>> rules_;
    std::vector<SettingsRule> families_;
    // The keys already warned about, so a value read every frame warns once.
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> warned_;
};

} // namespace engine
