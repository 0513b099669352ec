/*
 * Turns a bindings document in JSON into an InputBindings value, or into a list of the faults
 * found in it. InputBindings::load reads the file and passes the JSON to parse, which has a
 * BindingsReader walk it section by section and fill the bindings. The reader's methods share one
 * error list, the caller's own, and carry on after a fault so that one pass reports as many as it
 * can. Whether the result stands is decided by that list alone: if it grew during the pass, the
 * partly filled bindings are dropped. A new check must therefore record its fault there, or the
 * bad value gets through.
 */
#include "engine/input/InputBindings.h"

#include "engine/content/JsonPointer.h"

#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

// Gives the fewest digits that read back as the same float, so 0.1f shows as "0.1" and not as the
// longer digits of its double value. to_chars writes no terminating null, which is why the string
// is built from the range up to `end`.
std::string shortest(float f) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Reads one bindings document, collecting every fault rather than stopping at the first.
class BindingsReader {
public:
    BindingsReader(std::string file, std::vector<ContentError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    // `pointer` is a JSON pointer into the document; the empty string stands for the document
    // itself.
    void fail(const std::string& pointer, std::string fault) {
        errors_.push_back({file_, pointer, std::move(fault)});
    }

    // Callers here ignore the result: a fault in the keys is recorded, and the known keys are
    // still read and checked. The text passed on lists what is allowed, such as "a two-axis
    // control has horizontal, vertical".
    bool onlyKeys(const Json& object, const std::string& pointer,
                  std::initializer_list<std::string_view> keys, const char* what) {
        std::string has = std::string(what) + " has ";
        for (std::string_view k : keys) {
            has += (k == *keys.begin() ? "" : ", ") + std::string(k);
        }
        return ObjectReader(object, file_, pointer, errors_).onlyKeys(keys, has);
    }

    bool object(const Json& value, const std::string& pointer) {
        if (!value.is_object()) {
            fail(pointer, "expected an object, got " + detail::jsonKind(value));
            return false;
        }
        return true;
    }

    // `out` is written only when the value passes every check, so an absent or faulty number
    // leaves the default it came with. The two flags say whether each bound itself is allowed:
    // deadZone takes 0 but not 1, pressThreshold takes 1 but not 0.
    void number(const Json& object, const char* key, const std::string& pointer, float& out,
                float low, float high, bool includeLow, bool includeHigh) {
        if (!object.contains(key)) {
            return;
        }
        // Indexing a const Json with an absent key is undefined, so the contains test has to come
        // first.
        const Json& v = object[key];
        const std::string at = pointer + "/" + key;
        if (!v.is_number()) {
            fail(at, "expected a number, got " + detail::jsonKind(v));
            return;
        }
        const double d = v.get<double>();
        const bool aboveLow = includeLow ? d >= low : d > low;
        const bool belowHigh = includeHigh ? d <= high : d < high;
        // A pressThreshold of 0 fails the open lower bound and reads "0 is out of range: expected
        // (0, 1]".
        if (!std::isfinite(d) || !aboveLow || !belowHigh) {
            fail(at, v.dump() + " is out of range: expected " + (includeLow ? "[" : "(") +
                         shortest(low) + ", " + shortest(high) + (includeHigh ? "]" : ")"));
            return;
        }
        out = static_cast<float>(d);
    }

    // An empty result means the fault is already recorded, so callers just skip the entry.
    std::optional<InputSource> source(const Json& value, const std::string& pointer) {
        if (!value.is_string()) {
            fail(pointer,
                 "expected a source name such as \"key:W\", got " + detail::jsonKind(value));
            return std::nullopt;
        }
        std::string fault;
        auto s = InputSource::parse(value.get<std::string>(), fault);
        if (!s) {
            fail(pointer, fault);
        }
        return s;
    }

    // Unreadable entries are left out, yet each fault keeps its index in the document: in a list
    // whose second entry is a number, the fault points at "/1" and the other entries are still
    // read. An empty list is valid and gives no sources.
    std::vector<InputSource> sources(const Json& value, const std::string& pointer) {
        std::vector<InputSource> out;
        if (!value.is_array()) {
            fail(pointer, "expected a list of source names, got " + detail::jsonKind(value));
            return out;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto s = source(value[i], pointer + "/" + std::to_string(i))) {
                out.push_back(*s);
            }
        }
        return out;
    }

    // Accepts two spellings: a bare source name, which keeps the default scale and perSecond, or
    // an object that can set them.
    void analog(const Json& value, const std::string& pointer, std::vector<AnalogInput>& out) {
        if (value.is_string()) {
            if (auto s = source(value, pointer)) {
                out.push_back({*s});
            }
            return;
        }
        if (!value.is_object()) {
            fail(pointer, "expected a source name or {\"source\", \"scale\", \"perSecond\"}, got " +
                              detail::jsonKind(value));
            return;
        }
        onlyKeys(value, pointer, {"source", "scale", "perSecond"}, "an analog source");
        AnalogInput a;
        // Held apart from `a` so that scale and perSecond are still checked when the source is
        // missing or bad; only an entry with a usable source is added.
        std::optional<InputSource> s;
        if (!value.contains("source")) {
            fail(pointer, "an analog source needs \"source\"");
        } else {
            s = source(value["source"], pointer + "/source");
        }
        number(value, "scale", pointer, a.scale, -1e6f, 1e6f, true, true);
        if (value.contains("perSecond")) {
            if (!value["perSecond"].is_boolean()) {
                fail(pointer + "/perSecond",
                     "expected a bool, got " + detail::jsonKind(value["perSecond"]));
            } else {
                a.perSecond = value["perSecond"].get<bool>();
            }
        }
        if (s) {
            a.source = *s;
            out.push_back(a);
        }
    }

    AxisBinding axis(const Json& value, const std::string& pointer) {
        AxisBinding a;
        if (!object(value, pointer)) {
            return a;
        }
        onlyKeys(value, pointer, {"negative", "positive", "analog", "sensitivity", "gravity"},
                 "an axis");
        if (value.contains("negative")) {
            a.negative = sources(value["negative"], pointer + "/negative");
        }
        if (value.contains("positive")) {
            a.positive = sources(value["positive"], pointer + "/positive");
        }
        if (value.contains("analog")) {
            const Json& list = value["analog"];
            if (!list.is_array()) {
                fail(pointer + "/analog",
                     "expected a list of analog sources, got " + detail::jsonKind(list));
            } else {
                for (std::size_t i = 0; i < list.size(); ++i) {
                    analog(list[i], pointer + "/analog/" + std::to_string(i), a.analog);
                }
            }
        }
        // Zero is refused for both rates, while 1e6 itself is allowed.
        number(value, "sensitivity", pointer, a.sensitivity, 0, 1e6f, false, true);
        number(value, "gravity", pointer, a.gravity, 0, 1e6f, false, true);
        return a;
    }

    // Joysticks and touchpads share this form: a name mapped to up to two axes, each read by
    // axis(). An axis left out keeps its default binding.
    std::vector<StickBinding> sticks(const Json& value, const std::string& pointer) {
        std::vector<StickBinding> out;
        if (!object(value, pointer)) {
            return out;
        }
        for (const auto& [name, stick] : value.items()) {
            // Names come from the document and may hold "/" or "~", which a JSON pointer must
            // escape. The fixed keys hold neither, so they are simply appended.
            const std::string at = pointerChild(pointer, name);
            // There is no skip here: the control's contents are still checked, and the recorded
            // fault already rules out the result.
            if (name.empty()) {
                fail(at, "a control needs a name");
            }
            if (!object(stick, at)) {
                continue;
            }
            onlyKeys(stick, at, {"horizontal", "vertical"}, "a two-axis control");
            StickBinding b{name, {}, {}};
            if (stick.contains("horizontal")) {
                b.horizontal = axis(stick["horizontal"], at + "/horizontal");
            }
            if (stick.contains("vertical")) {
                b.vertical = axis(stick["vertical"], at + "/vertical");
            }
            out.push_back(std::move(b));
        }
        return out;
    }

    void read(const Json& json, InputBindings& b) {
        if (!object(json, "")) {
            return;
        }
        onlyKeys(json, "",
                 {"deadZone", "pressThreshold", "buttons", "axes", "joysticks", "touchpads"},
                 "a bindings file");
        number(json, "deadZone", "", b.deadZone, 0, 1, true, false);
        number(json, "pressThreshold", "", b.pressThreshold, 0, 1, false, true);
        // A section of the wrong kind is reported by object() and skipped, and the sections after
        // it are still read.
        if (json.contains("buttons") && object(json["buttons"], "/buttons")) {
            for (const auto& [name, list] : json["buttons"].items()) {
                const std::string at = pointerChild("/buttons", name);
                if (name.empty()) {
                    fail(at, "a button needs a name");
                }
                b.buttons.push_back({name, sources(list, at)});
            }
        }
        if (json.contains("axes") && object(json["axes"], "/axes")) {
            for (const auto& [name, value] : json["axes"].items()) {
                const std::string at = pointerChild("/axes", name);
                if (name.empty()) {
                    fail(at, "an axis needs a name");
                }
                b.axes.push_back({name, axis(value, at)});
            }
        }
        if (json.contains("joysticks")) {
            b.joysticks = sticks(json["joysticks"], "/joysticks");
        }
        if (json.contains("touchpads")) {
            b.touchpads = sticks(json["touchpads"], "/touchpads");
        }
    }

private:
    std::string file_;
    // Refers to the caller's list, which must outlive the reader.
    std::vector<ContentError>& errors_;
};

} // namespace

// One per-second or relative analog source is enough to make the whole axis a delta, whatever its
// other sources are. The negative and positive lists play no part, and an axis without analog
// sources gives false.
bool AxisBinding::isDelta() const {
    for (const AnalogInput& a : analog) {
        if (a.perSecond || a.source.isRelative()) {
            return true;
        }
    }
    return false;
}

std::optional<InputBindings> InputBindings::load(const std::filesystem::path& file,
                                                 std::vector<ContentError>& errors) {
    const std::optional<Json> json = JsonReader::readFile(file, errors);
    if (!json) {
        return std::nullopt;
    }
    return parse(*json, file.string(), errors);
}

// `file` only labels the faults; nothing is opened here.
std::optional<InputBindings> InputBindings::parse(const Json& json, const std::string& file,
                                                  std::vector<ContentError>& errors) {
    // The list may already hold faults from earlier work, so growth is what counts: 2 before and 2
    // after is a success, 2 before and 3 after returns nothing.
    const std::size_t before = errors.size();
    InputBindings bindings;
    BindingsReader(file, errors).read(json, bindings);
    if (errors.size() != before) {
        return std::nullopt;
    }
    return bindings;
}

} // namespace engine
