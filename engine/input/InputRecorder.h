#pragma once

#include "engine/input/DeviceEvent.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

// Writes the device events of a run as an input timeline, one line per event at the frame that
// sampled it, so that the run can be played again exactly (same seed, same frame time).
class InputRecorder {
public:
    // Nothing, with the reason in `fault`, when the file cannot be written.
    static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file,
                                               std::string& fault);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const std::filesystem::path& file() const { return file_; }
    void record(std::int64_t frame, const DeviceEvent& event);
    // Hands what was written to the file; false once writing has failed.
    bool flush();

private:
    InputRecorder(std::filesystem::path file, std::ofstream out);
    std::filesystem::path file_;
    std::ofstream out_;
    bool pending_ = false;
};

} // namespace engine
