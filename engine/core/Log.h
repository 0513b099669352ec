#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line of the engine's log.
struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: information and warning lines that the game writes verbatim, sent to
// stderr, to a log file in the user's state directory and to any capture a test installs.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    // Opens `file` for appending lines; a log left by the previous run is kept beside it as
    // `file` + ".1". Returns false when the file cannot be opened: from then on warnings and
    // errors go to stderr even when echoing is off, so that they are still written somewhere.
    bool openFile(const std::filesystem::path& file);
    const std::filesystem::path& filePath() const { return filePath_; }
    // True when a log file was asked for and could not be opened.
    bool fileFailed() const { return fileFailed_; }

    // Lines are echoed to stderr unless turned off (tests and tools that print their own output).
    void setEchoToStderr(bool echo) { echo_ = echo; }

    // Every line written after this call is kept in memory until stopCapture().
    void startCapture();
    void stopCapture();
    const std::vector<LogLine>& captured() const { return captured_; }
    // True when a captured line equals `text` exactly.
    bool hasLine(std::string_view text) const;
    // How many captured lines equal `text` exactly.
    int countLines(std::string_view text) const;

private:
    bool echo_ = true;
    bool capturing_ = false;
    bool fileFailed_ = false;
    std::vector<LogLine> captured_;
    std::filesystem::path filePath_;
    std::ofstream file_;
};

const char* logLevelName(LogLevel level);

} // namespace engine
