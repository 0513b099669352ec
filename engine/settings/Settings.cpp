/*
 * Serves reads from a map in memory and passes each write on to the database when there is one.
 * Opening falls back in steps: the file at the path, then a fresh file after moving an unreadable
 * one aside, then memory alone, so the caller gets a working store either way. Loaded rows are
 * copied into the map once, at construction. The typed getters check the held value against the
 * declared rules and substitute a fallback without changing what is held, so a rule governs only
 * the reads made after it is declared.
 */
#include "engine/settings/Settings.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/settings/MoveAside.h"
#include "engine/settings/SettingsDatabase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

// Drops the fraction: 2.9 gives 2 and -2.9 gives -2. Casting NaN or an out-of-range float to int
// is undefined, so those cases are answered before the cast.
int truncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^31 is exact in a float, so these bounds hold and the cast below is always defined.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

std::unique_ptr<Settings> Settings::open(const std::filesystem::path& path, Log& log) {
    const std::string shown = shownPath(path);
    const std::string inMemory = "; settings are kept in memory for this run only";

    std::error_code error;
    // A bare file name has no folder part, so there is nothing to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            log.warning("Cannot create the folder for stored settings " +
                        shownPath(path.parent_path()) + " (" + error.message() + ")" + inMemory);
            return openInMemory(log);
        }
    }

    SettingsDatabase::Opened opened = SettingsDatabase::open(path, log);
    if (opened.database) {
        // The constructor is private, out of reach of std::make_unique, hence the plain new.
        return std::unique_ptr<Settings>(
            new Settings(log, path, std::move(opened.database), opened.entries));
    }
    const SettingsDatabase::Failure failure = opened.failure;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // something there.
    const bool somethingThere =
        std::filesystem::exists(std::filesystem::symlink_status(path, error));
    // Only a verdict about the file's content leads on to moving it. A lock, a missing permission
    // or a folder ends here with the file untouched.
    if (!failure.unreadable || !somethingThere) {
        log.warning("Stored settings at " + shown + " could not be opened (" + failure.reason +
                    ")" + inMemory);
        return openInMemory(log);
    }

    std::string moveError;
    const std::optional<std::filesystem::path> aside =
        moveAside(path, std::time(nullptr), moveError);
    if (!aside) {
        log.warning("Stored settings at " + shown + " could not be read (" + failure.reason +
                    ") nor moved aside (" + moveError + ")" + inMemory);
        return openInMemory(log);
    }
    log.warning("Stored settings at " + shown + " could not be read (" + failure.reason +
                "); moved aside to " + shownPath(*aside) + " and starting with empty settings");

    // The old file is out of the way, so this open can create a new one. There is one retry only:
    // a second failure ends in memory instead of moving files in a loop.
    opened = SettingsDatabase::open(path, log);
    if (!opened.database) {
        log.warning("Stored settings at " + shown + " could not be created (" +
                    opened.failure.reason + ")" + inMemory);
        return openInMemory(log);
    }
    return std::unique_ptr<Settings>(
        new Settings(log, path, std::move(opened.database), opened.entries));
}

// The null database is what makes the setters skip the disk and persistent() return false.
std::unique_ptr<Settings> Settings::openInMemory(Log& log) {
    return std::unique_ptr<Settings>(new Settings(log, {}, nullptr, {}));
}

Settings::Settings(Log& log, std::filesystem::path path, std::unique_ptr<SettingsDatabase> database,
                   const std::vector<SettingsEntry>& entries)
    : log_(log), path_(std::move(path)), database_(std::move(database)) {
    values_.reserve(entries.size());
    for (const SettingsEntry& entry : entries) {
        values_.emplace(entry.key, Value{entry.isFloat, entry.intValue, entry.floatValue});
    }
}

// Defined here because the unique_ptr needs the complete SettingsDatabase, which the header only
// forward-declares.
Settings::~Settings() = default;

const Settings::Value* Settings::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// Exact and family rules are kept apart, so one name can have both. Removing the earlier family of
// the same name keeps family names unique, which ruleFor relies on.
void Settings::declare(const std::vector<SettingsRule>& rules) {
    for (const SettingsRule& rule : rules) {
        if (rule.family) {
            std::erase_if(families_, [&](const SettingsRule& r) { return r.name == rule.name; });
            families_.push_back(rule);
        } else {
            rules_.insert_or_assign(rule.name, rule);
        }
    }
}

// An exact rule wins over any family, and among families the longest prefix wins: with "a." and
// "a.b." declared, "a.b.c" follows "a.b.". Two matching prefixes of equal length would be the same
// name, so there are no ties. The pointer may dangle after the next declare().
const SettingsRule* Settings::ruleFor(std::string_view key) const {
    if (const auto found = rules_.find(key); found != rules_.end()) {
        return &found->second;
    }
    const SettingsRule* longest = nullptr;
    for (const SettingsRule& family : families_) {
        if (key.starts_with(family.name) &&
            (!longest || family.name.size() > longest->name.size())) {
            longest = &family;
        }
    }
    return longest;
}

const Settings::Value* Settings::checked(std::string_view key, Value& scratch) const {
    const Value* value = find(key);
    // An absent key reads as 0 even when it has a rule; the fallback replaces only values that are
    // present but unsound.
    if (!value) {
        return nullptr;
    }
    const SettingsRule* rule = ruleFor(key);
    if (!rule) {
        return value;
    }
    const float number = value->isFloat ? value->floatValue : static_cast<float>(value->intValue);
    const bool wrongType = value->isFloat != rule->isFloat;
    // Both bounds are inclusive. NaN compares false with either of them and would pass as in range
    // without its own test.
    const bool outOfRange = std::isnan(number) || number < rule->least || number > rule->most;
    if (!wrongType && !outOfRange) {
        return value;
    }
    if (warned_.find(key) == warned_.end()) {
        warned_.emplace(key);
        const std::string held = value->isFloat ? "the float " + std::to_string(value->floatValue)
                                                : "the integer " + std::to_string(value->intValue);
        log_.warning("Stored setting \"" + std::string(key) + "\" holds " + held + ", " +
                     (wrongType ? std::string(rule->isFloat ? "not a float" : "not an integer")
                                : "out of its range") +
                     "; it is read as " + std::to_string(rule->fallback));
    }
    // Both number fields are filled so the getters can pick by isFloat; an integer rule with
    // fallback 2.5 yields 2. The result points into the caller's scratch, which must outlive its
    // use.
    scratch = Value{rule->isFloat, static_cast<int>(rule->fallback), rule->fallback};
    return &scratch;
}

int Settings::getInt(std::string_view key) const {
    Value scratch;
    const Value* value = checked(key, scratch);
    if (!value) {
        return 0;
    }
    // A float can still arrive here, from a key without a rule or one whose rule asks for a float.
    return value->isFloat ? truncateToInt(value->floatValue) : value->intValue;
}

float Settings::getFloat(std::string_view key) const {
    Value scratch;
    const Value* value = checked(key, scratch);
    if (!value) {
        return 0.0f;
    }
    return value->isFloat ? value->floatValue : static_cast<float>(value->intValue);
}

// Rules play no part: a key whose value is read as the fallback still counts as present.
bool Settings::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

// Looks the key up first, so a std::string is built only for a new key. The whole Value is
// replaced, so a key takes the type of its last write.
void Settings::remember(std::string_view key, const Value& value) {
    if (auto found = values_.find(key); found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

// Rules are not applied on writing, only on reading. Forgetting the earlier warning lets a new
// unsound value be reported again. Memory is updated before the disk, so the value reads back even
// if the write fails.
void Settings::setInt(std::string_view key, int value) {
    if (const auto warned = warned_.find(key); warned != warned_.end()) {
        warned_.erase(warned);
    }
    remember(key, Value{false, value, 0.0f});
    if (database_) {
        warnIfFailed(key, database_->writeInt(key, value));
    }
}

void Settings::setFloat(std::string_view key, float value) {
    if (const auto warned = warned_.find(key); warned != warned_.end()) {
        warned_.erase(warned);
    }
    remember(key, Value{true, 0, value});
    if (database_) {
        warnIfFailed(key, database_->writeFloat(key, value));
    }
}

// Memory is emptied whether or not the erase succeeds; after a failed one, rows left in the file
// load again at the next open. Declared rules stay in force.
void Settings::clearAll() {
    values_.clear();
    warned_.clear();
    if (database_) {
        if (auto failure = database_->eraseAll()) {
            log_.warning("Could not erase the stored settings at " + shownPath(path_) + " (" +
                         *failure + "); they are erased for this run only");
        }
    }
}

void Settings::warnIfFailed(std::string_view key, const std::optional<std::string>& failure) {
    if (failure) {
        log_.warning("Could not store setting \"" + std::string(key) + "\" at " + shownPath(path_) +
                     " (" + *failure + "); it is kept for this run only");
    }
}

// Returns copies of the values as held, without rules or fallbacks applied.
std::vector<SettingsEntry> Settings::entries() const {
    std::vector<SettingsEntry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        result.push_back({key, value.isFloat, value.intValue, value.floatValue});
    }
    // The map has no order of its own; its keys are unique, so sorting by key gives the same
    // sequence each time.
    std::sort(result.begin(), result.end(),
              [](const SettingsEntry& a, const SettingsEntry& b) { return a.key < b.key; });
    return result;
}

} // namespace engine
