#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

// What the local game services remember between runs, as the platform's servers would: the
// achievements unlocked and the steps of the incremental ones, by identifier, and whether the
// player declined to sign in. Kept in a small JSON file in the data directory, replaced whole
// on every change (written beside it, flushed, then renamed over it) so a crash leaves either
// the old record or the new one.
class AchievementRecord {
public:
    struct Entry {
        bool unlocked = false;
        int steps = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Reads the record at `file`; an empty path keeps it in memory only. A file that cannot be
    // read as a record is moved aside with a warning and the record starts empty.
    AchievementRecord(std::filesystem::path file, Log& log);

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }
    Entry entry(const std::string& id) const;
    void set(const std::string& id, const Entry& entry) { entries_[id] = entry; }
    bool signInDeclined() const { return signInDeclined_; }
    void setSignInDeclined(bool declined) { signInDeclined_ = declined; }

    // Writes the record; false (with a warning, the record kept in memory) when it cannot.
    bool save();

private:
    void load();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool signInDeclined_ = false;
};

} // namespace engine
