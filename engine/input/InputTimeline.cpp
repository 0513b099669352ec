/*
 * Plays a text file of timed inputs back into a run. Loading turns each line into an entry, then
 * indexes the entries by frame within their scene section, or by time. Each frame the caller takes
 * what has come due; cursors only move forward, so an entry is handed out once. A section's frames
 * count from the moment its scene is announced, so scene changes must be reported before that
 * frame's entries are taken, or the section's lines wait.
 */
#include "engine/input/InputTimeline.h"

#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Marks a control that is not a device's: the rest of the name is a step, passed on to the caller
// instead of becoming a device event.
constexpr std::string_view kBotPrefix = "bot:";

// Blank lines and lines whose first character after spaces or tabs is '#' carry no entry.
bool skipped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// One line of the file; false with the faults added.
bool readLine(const Json& json, const std::string& where, InputTimeline::Entry& entry,
              std::vector<ContentError>& errors) {
    // Always returns false, so a check can add its fault and leave in one statement.
    const auto fail = [&](std::string pointer, std::string fault) {
        errors.push_back({where, std::move(pointer), std::move(fault)});
        return false;
    };
    if (!json.is_object()) {
        return fail("", "expected {\"frame\" or \"time\", \"control\", \"value\"}, got " +
                            detail::jsonKind(json));
    }
    ObjectReader line(json, where, "", errors);
    if (!line.onlyKeys({"frame", "time", "control", "value"},
                       "a line has frame or time, control and value")) {
        return false;
    }
    const bool hasFrame = json.contains("frame");
    // Equal means both keys are there or neither is; exactly one is allowed.
    if (hasFrame == json.contains("time")) {
        return fail("", hasFrame ? "a line has a frame or a time, not both"
                                 : "a line needs \"frame\" or \"time\"");
    }
    if (hasFrame) {
        const Json& f = json["frame"];
        // The reader stores large positive numbers as unsigned. Without the upper bound,
        // 18446744073709551615 would turn into -1 in the signed conversion below. A number such as
        // 5.0 is a float and is refused too.
        if (!f.is_number_integer() ||
            (f.is_number_unsigned() &&
             f.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            return fail("/frame", "expected a frame number, got " +
                                      (f.is_number() ? f.dump() : detail::jsonKind(f)));
        }
        if (f.get<std::int64_t>() < 0) {
            return fail("/frame", "frame " + f.dump() + " is before the first frame");
        }
        entry.frame = f.get<std::int64_t>();
    } else {
        const Json& t = json["time"];
        // The type is tested first because get<double>() throws on a value that is not a number.
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0) {
            return fail("/time", "expected seconds since the start (0 or more), got " +
                                     (t.is_number() ? t.dump() : detail::jsonKind(t)));
        }
        entry.time = t.get<double>();
    }
    if (!json.contains("control") || !json["control"].is_string()) {
        return fail("/control", json.contains("control") ? "expected a control name, got " +
                                                               detail::jsonKind(json["control"])
                                                         : "a line needs \"control\"");
    }
    if (!json.contains("value")) {
        return fail("/value", "a line needs \"value\"");
    }
    const std::string control = json["control"].get<std::string>();
    // "bot:jump" gives the step "jump". Its value is kept as raw JSON and is not checked here, and
    // the entry's device event is left unset.
    if (control.starts_with(kBotPrefix)) {
        std::string step = control.substr(kBotPrefix.size());
        if (step.empty()) {
            return fail("/control", "a bot step needs a name after " + inQuotes(kBotPrefix));
        }
        entry.bot = InputTimeline::BotLine{std::move(step), json["value"]};
        return true;
    }
    std::string fault;
    bool valueFault = false;
    auto event = DeviceEvent::fromTimeline(control, json["value"], fault, valueFault);
    if (!event) {
        // The flag tells which half of the line was wrong, so that the fault points at the value
        // or at the control.
        return fail(valueFault ? "/value" : "/control", fault);
    }
    entry.event = std::move(*event);
    return true;
}

} // namespace

std::optional<InputTimeline> InputTimeline::load(const std::filesystem::path& file,
                                                 std::vector<ContentError>& errors) {
    const std::string name = file.string();
    std::error_code error;
    // False for a folder as well as for a missing path; the second query only picks the message.
    if (!std::filesystem::is_regular_file(file, error)) {
        errors.push_back({name, "",
                          std::filesystem::exists(file, error)
                              ? "cannot be read: not a regular file"
                              : "cannot be read: no such file"});
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory. On
    // an error the size is meaningless, so the message tests the error first.
    if (error || size > JsonReader::kMaxFileBytes) {
        errors.push_back({name, "",
                          error ? "cannot be read: " + error.message()
                                : "file is " + std::to_string(size) + " bytes, above the " +
                                      std::to_string(JsonReader::kMaxFileBytes >> 20) +
                                      " MiB limit"});
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A short read also fails the stream, which catches a file that shrank after its size was
    // taken.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        errors.push_back({name, "", "cannot be read"});
        return std::nullopt;
    }
    return parse(text, name, errors);
}

std::optional<InputTimeline> InputTimeline::parse(std::string_view text, const std::string& file,
                                                  std::vector<ContentError>& errors) {
    // The caller's list may already hold faults, so success means that this call added none.
    const std::size_t before = errors.size();
    InputTimeline timeline;
    timeline.file_ = file;
    // Section 0 holds the lines before the first scene line. Its zero is set to 0 at once, so its
    // frames are those of the run.
    timeline.sections_.push_back(Section{{}, 0, {}, 0});
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; emptying the text then ends the loop. A final newline
        // does not add an extra empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Files with Windows line ends leave a carriage return here, which would keep a blank line
        // from being skipped.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (skipped(line)) {
            continue;
        }
        const std::string where = file + ":" + std::to_string(lineNumber);
        const std::optional<Json> json = JsonReader::parse(line, where, errors);
        if (json && json->is_object() && json->contains("scene")) {
            const Json& scene = (*json)["scene"];
            if (json->size() != 1) {
                errors.push_back({where, "", "a scene line holds only \"scene\""});
            } else if (!scene.is_string() || scene.get<std::string>().empty()) {
                errors.push_back(
                    {where, "/scene",
                     "expected a scene's name, got " +
                         (scene.is_string() ? std::string("\"\"") : detail::jsonKind(scene))});
            } else {
                // The section's zero stays empty until its scene is entered.
                timeline.sections_.push_back(Section{scene.get<std::string>(), {}, {}, 0});
            }
            continue;
        }
        Entry entry;
        entry.line = lineNumber;
        // A line belongs to the latest scene line above it.
        entry.section = timeline.sections_.size() - 1;
        if (json && readLine(*json, where, entry, errors)) {
            if (!entry.frame && entry.section > 0) {
                errors.push_back({where, "/time",
                                  "a line after a scene line counts frames from the scene's "
                                  "start; give it a frame"});
                continue;
            }
            timeline.entries_.push_back(std::move(entry));
        }
    }
    // Reading goes on past a bad line so that one call reports the faults of the whole file, but a
    // single fault discards the timeline.
    if (errors.size() != before) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < timeline.entries_.size(); ++i) {
        const Entry& entry = timeline.entries_[i];
        (entry.frame ? timeline.sections_[entry.section].byFrame : timeline.byTime_).push_back(i);
    }
    const auto& entries = timeline.entries_;
    for (Section& section : timeline.sections_) {
        // Lines may stand in any order in the file. Sorting lets takeDue stop at the first entry
        // that is not yet due, and the indices here belong only to entries with a frame, so the
        // dereference has a value.
        std::stable_sort(
            section.byFrame.begin(), section.byFrame.end(),
            [&](std::size_t a, std::size_t b) { return *entries[a].frame < *entries[b].frame; });
    }
    std::stable_sort(
        timeline.byTime_.begin(), timeline.byTime_.end(),
        [&](std::size_t a, std::size_t b) { return entries[a].time < entries[b].time; });
    return timeline;
}

void InputTimeline::takeDue(std::int64_t frame, double unscaledTime, std::vector<DeviceEvent>& out,
                            std::vector<const Entry*>* botLines) {
    // Real time sums float frame times; a small tolerance keeps "time": 0.5 in the frame that
    // reaches 0.5 rather than the next.
    constexpr double kTolerance = 1e-6;
    due_.clear();
    // Sections that have started keep being walked after a later one begins, so their remaining
    // lines still come due by their own zero.
    for (std::size_t s = 0; s < started_; ++s) {
        Section& section = sections_[s];
        // Compares with <= so that entries of frames the caller skipped are handed out late rather
        // than lost.
        while (section.next < section.byFrame.size() &&
               *section.zero + *entries_[section.byFrame[section.next]].frame <= frame) {
            due_.push_back(section.byFrame[section.next++]);
        }
    }
    // At a summed time of 0.4999995, an entry at 0.5 is due, because the limit becomes 0.5000005.
    while (nextByTime_ < byTime_.size() &&
           entries_[byTime_[nextByTime_]].time <= unscaledTime + kTolerance) {
        due_.push_back(byTime_[nextByTime_++]);
    }
    // Indices follow the file, so sorting them merges frame and time entries into file order:
    // entry 2 due by frame comes before entry 4 due by time.
    std::sort(due_.begin(), due_.end());
    for (std::size_t i : due_) {
        const Entry& entry = entries_[i];
        if (!entry.bot) {
            out.push_back(entry.event);
        } else if (botLines) {
            // Points into the timeline's own entries, so it must not outlive them. With no list
            // given, a due bot line is used up and dropped.
            botLines->push_back(&entry);
        }
    }
}

// Starts sections strictly in file order, at most one per change of scene. With sections for A
// then B, entering B first starts nothing.
void InputTimeline::sceneNow(std::string_view scene, std::int64_t frame) {
    // Repeated calls with the same name are ignored, so a second section for the same scene needs
    // another scene in between.
    if (scene_ && *scene_ == scene) {
        return;
    }
    scene_ = std::string(scene);
    if (started_ < sections_.size() && sections_[started_].scene == scene) {
        // Makes the scene's first frame number 1: entered at frame 100, zero is 99, so a line at
        // frame 1 is due at 100 and one at frame 10 at 109.
        sections_[started_++].zero = frame - 1;
    }
}

// A section whose scene was never entered keeps this false while it has lines; a section without
// lines does not hold it back.
bool InputTimeline::finished() const {
    return nextByTime_ == byTime_.size() &&
           std::all_of(sections_.begin(), sections_.end(),
                       [](const Section& s) { return s.next == s.byFrame.size(); });
}

// For a parsed timeline the first element stands for the section before any scene line, so there
// is one more name than scene lines.
std::vector<std::string> InputTimeline::sectionScenes() const {
    std::vector<std::string> scenes;
    for (const Section& section : sections_) {
        scenes.push_back(section.scene);
    }
    return scenes;
}

} // namespace engine
