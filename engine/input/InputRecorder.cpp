/*
 * Writes each device event as one JSON object per line, through a stream that stays open for the
 * recorder's lifetime. A recorder comes only from the open function, which reports why a file
 * cannot be used. Recorded lines may sit in the stream's buffer until a flush or the destructor.
 */
#include "engine/input/InputRecorder.h"

#include "engine/content/ContentError.h"
#include "engine/core/ContentError.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file,
                                                   std::string& fault) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        fault = shownPath(file) + ": is a directory";
        return nullptr;
    }
    // A recording's folder is made as a screenshot's is: both are files the player asked for.
    if (file.has_parent_path()) {
        // An existing folder is no error, so only the error code is tested, not the returned bool.
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            fault = shownPath(file.parent_path()) + ": cannot make the folder: " + error.message();
            return nullptr;
        }
    }
    // Truncates: an earlier recording at the same path is lost as soon as this opens.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        fault = shownPath(file) + ": cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<InputRecorder>(new InputRecorder(file, std::move(out)));
}

InputRecorder::InputRecorder(std::filesystem::path file, std::ofstream out)
    : file_(std::move(file)), out_(std::move(out)) {}

InputRecorder::~InputRecorder() {
    flush();
}

void InputRecorder::record(std::int64_t frame, const DeviceEvent& event) {
    out_ << "{\"frame\": " << frame << ", \"control\": " << inQuotes(event.control())
         << ", \"value\": " << event.valueText() << "}\n";
    pending_ = true;
}

bool InputRecorder::flush() {
    if (pending_) {
        out_.flush();
        pending_ = false;
    }
    // The stream's failure state sticks, so after one failed write this stays false even when
    // nothing is pending.
    return static_cast<bool>(out_);
}

} // namespace engine
