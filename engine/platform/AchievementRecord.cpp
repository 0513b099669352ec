/*
 * Keeps achievement progress and the declined sign-in flag in memory, backed by a JSON file. The
 * constructor loads the file if there is one; save writes the whole state anew to a temporary file
 * and renames it over the old one. A damaged file is moved aside, and if that fails the path is
 * cleared. An empty path means the record lives in memory alone.
 */
#include "engine/platform/AchievementRecord.h"

#include "engine/content/JsonReader.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/settings/MoveAside.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting whether the data reached the file.
    bool close() {
        const int fd = fd_;
        // Forgotten before closing, so the destructor does not close the same number again; by
        // then it could belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string lastError() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        // A write may take only part: if 60 of 100 bytes went out, the next round starts at byte
        // 60 and asks for 40.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The fault of a record that does not have the record's shape, or nothing.
std::optional<std::string> shapeFault(const Json& json) {
    if (!json.is_object()) {
        return "expected a JSON object";
    }
    // Both keys may be absent, but any other key makes the whole record count as damaged.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "signInDeclined") {
            if (!it->is_boolean()) {
                return "/signInDeclined: expected true or false";
            }
        } else if (it.key() == "achievements") {
            if (!it->is_object()) {
                return "/achievements: expected an object";
            }
            for (auto a = it->begin(); a != it->end(); ++a) {
                const Json& e = *a;
                // The contains tests must come first, because reading a missing key of a const
                // Json is undefined. The upper limit on steps fits in an int, so the narrowing in
                // load loses nothing.
                if (!e.is_object() || !e.contains("unlocked") || !e["unlocked"].is_boolean() ||
                    !e.contains("steps") || !e["steps"].is_number_integer() ||
                    e["steps"].get<std::int64_t>() < 0 ||
                    e["steps"].get<std::int64_t>() > 1000000000) {
                    return "/achievements/" + a.key() +
                           ": expected {\"unlocked\": true or false, \"steps\": a count}";
                }
            }
        } else {
            return "unknown key " + it.key();
        }
    }
    return std::nullopt;
}

} // namespace

AchievementRecord::AchievementRecord(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
    if (!file_.empty()) {
        load();
    }
}

AchievementRecord::Entry AchievementRecord::entry(const std::string& id) const {
    auto it = entries_.find(id);
    // An unknown id gives a default Entry and is not added to the map.
    return it == entries_.end() ? Entry{} : it->second;
}

void AchievementRecord::load() {
    std::error_code error;
    // A missing file is no fault, and the record just starts empty. The link itself is looked at,
    // so a dangling symlink counts as present and goes on to be read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) {
        return;
    }
    std::vector<ContentError> errors;
    const std::optional<Json> json = JsonReader::readFile(file_, errors);
    std::string fault;
    if (!json) {
        fault = errors.empty() ? "cannot be read" : errors.front().text();
    } else if (const auto shape = shapeFault(*json)) {
        fault = shownPath(file_) + ": " + *shape;
    }
    // The shape was checked in full beforehand, so entries_ is never left half filled from a
    // damaged record.
    if (fault.empty()) {
        signInDeclined_ = json->value("signInDeclined", false);
        if (json->contains("achievements")) {
            for (auto it = (*json)["achievements"].begin(); it != (*json)["achievements"].end();
                 ++it) {
                entries_[it.key()] = {(*it)["unlocked"].get<bool>(), (*it)["steps"].get<int>()};
            }
        }
        return;
    }
    std::string moveError;
    if (const auto aside = moveAside(file_, std::time(nullptr), moveError)) {
        log_.warning("The achievements record is damaged (" + fault + "); it was moved to " +
                     aside->string() + " and the record starts empty");
    } else {
        log_.warning("The achievements record is damaged (" + fault + ") and cannot be moved " +
                     "aside (" + moveError + "); it is kept in memory only for this run");
        // With the path empty, later saves return early and leave the damaged file as it is.
        file_.clear();
    }
}

bool AchievementRecord::save() {
    if (file_.empty()) {
        // A record kept in memory alone reports success, so callers see false only when a write
        // was tried and failed.
        return true;
    }
    Json json = Json::object();
    json["signInDeclined"] = signInDeclined_;
    Json& achievements = json["achievements"] = Json::object();
    for (const auto& [id, e] : entries_) {
        achievements[id] = {{"unlocked", e.unlocked}, {"steps", e.steps}};
    }
    const std::string bytes = json.dump(2) + "\n";

    const auto fail = [&](const std::string& what) {
        log_.warning("Cannot write the achievements record " + shownPath(file_) + ": " + what +
                     "; it is kept in memory for this run");
        return false;
    };
    std::error_code error;
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return fail(error.message());
        }
    }
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // replaces the X's in place, so temp holds the real name afterwards.
    std::string temp = file_.string() + ".tmp-XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        return fail(lastError());
    }
    // Callers pass lastError() as the argument, so errno is read before unlink can change it.
    const auto discard = [&](const std::string& what) {
        const std::string why = what;
        ::unlink(temp.c_str());
        return fail(why);
    };
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        return discard(lastError());
    }
    if (!fd.close()) {
        return discard(lastError());
    }
    // Replaces the old record in one step, so a reader finds either the old content or the new. Up
    // to here a failure leaves the old file untouched.
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        return discard(lastError());
    }
    // The rename itself is made durable by flushing the folder.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    // A folder that cannot be opened or flushed is not a failure, as the new record is already in
    // place.
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return true;
}

} // namespace engine
