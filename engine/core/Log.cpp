/*
 * Sends a log line to up to three places: stderr, the open log file and a list in memory. The
 * calls named after a level go through write, which reads the flags to choose the places. openFile
 * sets up the file and the failure flag, and the capture calls switch the list that hasLine and
 * countLines search.
 */
#include "engine/core/Log.h"

#include "engine/core/ContentError.h"
#include <algorithm>
#include <iostream>
#include <system_error>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

Log::Log() = default;
Log::~Log() = default;

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    if (echo_ || (fileFailed_ && level != LogLevel::Info)) {
        std::cerr << '[' << logLevelName(level) << "] " << text << '\n';
    }
    if (file_.is_open()) {
        file_ << '[' << logLevelName(level) << "] " << text << '\n';
        // Flushed per line: the log is what is left to read after a crash.
        file_.flush();
    }
    if (capturing_) {
        captured_.push_back({level, std::string(text)});
    }
}

bool Log::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Renamed before the open below, which truncates, or the previous run's lines would be lost. A
    // failure lands in ec instead of throwing, and the open is tried all the same.
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ec);
    }
    file_.close();
    file_.open(file, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) {
        filePath_.clear();
        // Set before the warning, so that write sends it to stderr even with echoing off.
        fileFailed_ = true;
        warning("Cannot open the log file " + shownPath(file) + "; logging to stderr only");
        return false;
    }
    filePath_ = file;
    fileFailed_ = false;
    return true;
}

void Log::startCapture() {
    capturing_ = true;
    captured_.clear();
}

void Log::stopCapture() {
    // The captured lines stay readable until the next startCapture clears them.
    capturing_ = false;
}

bool Log::hasLine(std::string_view text) const {
    return countLines(text) > 0;
}

int Log::countLines(std::string_view text) const {
    return static_cast<int>(std::count_if(captured_.begin(), captured_.end(),
                                          [&](const LogLine& line) { return line.text == text; }));
}

} // namespace engine
