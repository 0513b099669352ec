#pragma once

#include "engine/content/ContentError.h"
#include "engine/input/DeviceEvent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scripted input session: JSON lines, each one device event at a frame or at a moment of real
// time since the start,
//   {"frame": 12, "control": "key:W", "value": 1}
//   {"time": 0.5, "control": "joystick:Joystick", "value": [0, 1]}
// (DeviceEvent lists the controls), or a step of the game's bot started with a value and stopped
// with null (see BotStep),
//   {"frame": 300, "control": "bot:face", "value": "[Enemies]/BanditSentry"}
// Blank lines and lines starting with # are skipped. Frame 1 is the first frame; an event at a
// time is due in the first frame that has reached it. Events due in the same frame happen in
// the order of the file.
// A run through several scenes counts from each scene's start: a line
//   {"scene": "chapter1"}
// begins a section whose frames count from the frame that scene next takes over (its frame 1 is
// the scene's first frame), after the section before began. A section waits however long the
// loads take, so a timeline holds on a slower machine too. Lines in a section give frames.
class InputTimeline {
public:
    // A line of a bot step: which step, and what it is given (null stops it).
    struct BotLine {
        std::string step;
        nlohmann::json value;
    };
    struct Entry {
        std::optional<std::int64_t> frame; // else `time`; within its section
        double time = 0;
        DeviceEvent event;          // unless `bot` is set
        std::optional<BotLine> bot; // a bot step's line instead of an event
        int line = 0;
        std::size_t section = 0;
    };

    // The faults name the line: "FILE:7: /value: expected [x, y], got a string". Nothing comes
    // back once any line is wrong.
    static std::optional<InputTimeline> load(const std::filesystem::path& file,
                                             std::vector<ContentError>& errors);
    static std::optional<InputTimeline> parse(std::string_view text, const std::string& file,
                                              std::vector<ContentError>& errors);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& file() const { return file_; }

    // Appends the events due by `frame` or by `unscaledTime` that have not been taken yet, and
    // the bot lines due with them to `botLines` (dropped without it), each in file order.
    void takeDue(std::int64_t frame, double unscaledTime, std::vector<DeviceEvent>& out,
                 std::vector<const Entry*>* botLines = nullptr);
    // Tells the timeline which scene runs the frame about to be sampled, before `takeDue`; the
    // first call, and each change of name, is a scene taking over.
    void sceneNow(std::string_view scene, std::int64_t frame);
    bool finished() const;
    // The scenes the sections wait for, in order; the first (from the run's start) is empty.
    std::vector<std::string> sectionScenes() const;

private:
    struct Section {
        std::string scene;                // empty for the run's start
        std::optional<std::int64_t> zero; // the frame before the section's frame 1, once known
        std::vector<std::size_t> byFrame; // its entries with a frame, by frame then line
        std::size_t next = 0;
    };

    std::string file_;
    std::vector<Entry> entries_;      // in file order
    std::vector<Section> sections_;   // the run's start first
    std::vector<std::size_t> byTime_; // entries with a time, by time then line
    std::size_t nextByTime_ = 0;
    std::size_t started_ = 1;          // the sections whose start is known
    std::optional<std::string> scene_; // the scene seen last
    std::vector<std::size_t> due_;
};

} // namespace engine
