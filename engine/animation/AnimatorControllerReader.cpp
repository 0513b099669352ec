/*
 * Turns the JSON of an animation controller into an AnimatorController, or into faults that carry
 * the file and a JSON pointer to the place. A temporary parser walks the document in a fixed
 * order: parameters, state names, the states' contents, transitions from any state, then the
 * entry, since later steps look up names that earlier ones registered. Names become list positions
 * on the way. A fault inside the top object does not stop the walk but makes the result null at
 * the end, so one reading can report many.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/content/JsonPointer.h"

#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// Numbers as faults show them: 0.8 rather than 0.800000011920929.
std::string shown(double value) {
    // A stream prints six significant digits by default, which drops the tail that a float gains
    // when it is widened to double.
    std::ostringstream out;
    out << value;
    return out.str();
}

constexpr std::array<std::string_view, 4> kTopKeys = {"parameters", "entry", "states",
                                                      "fromAnyState"};
constexpr std::array<std::string_view, 2> kParameterKeys = {"type", "default"};
constexpr std::array<std::string_view, 7> kStateKeys = {
    "length", "loop", "speed", "speedParameter", "events", "tracks", "transitions"};
constexpr std::array<std::string_view, 5> kEventKeys = {"time", "operation", "int", "float",
                                                        "string"};
constexpr std::array<std::string_view, 3> kTrackKeys = {"target", "property", "keys"};
constexpr std::array<std::string_view, 2> kKeyframeKeys = {"time", "value"};
constexpr std::array<std::string_view, 5> kTransitionKeys = {"to", "conditions", "exitTime",
                                                             "duration", "offset"};
// The keys of an ordinary transition plus "toSelf", which is accepted only here.
constexpr std::array<std::string_view, 6> kAnyTransitionKeys = {
    "to", "conditions", "exitTime", "duration", "offset", "toSelf"};
// Must hold every key of kComparators besides "parameter" and "is"; a comparison missing here
// would be reported as an unknown key even though readCondition understands it.
constexpr std::array<std::string_view, 6> kConditionKeys = {"parameter", "is",     "greater",
                                                            "less",      "equals", "notEqual"};

// Ties a comparison's key in the file to the test it stands for, so that readCondition can find,
// count and translate comparisons in one loop.
struct Comparator {
    std::string_view key;
    ConditionTest test;
};
constexpr std::array<Comparator, 4> kComparators = {{{"greater", ConditionTest::Greater},
                                                     {"less", ConditionTest::Less},
                                                     {"equals", ConditionTest::Equals},
                                                     {"notEqual", ConditionTest::NotEqual}}};

// Reads one document. The read methods put what they find straight into the controller and report
// through fail(); the small helpers above them return an empty result for a value that cannot be
// used, and the caller then skips that value or item.
class ControllerParser {
public:
    ControllerParser(std::string file, std::vector<ContentError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    std::unique_ptr<AnimatorController> parse(const Json& json) {
        // The caller's list may already hold faults from other files, so only growth since this
        // point counts against this controller.
        const std::size_t faultsBefore = errors_.size();
        auto controller = std::make_unique<AnimatorController>();
        controller->file = file_;
        if (!json.is_object()) {
            fail("", "an animation controller is an object {\"parameters\", \"entry\", "
                     "\"states\", ...}, got " +
                         detail::jsonKind(json));
            return nullptr;
        }
        keysOf(json, "", kTopKeys, "a controller");
        // Conditions and speed parameters refer to parameters by index, so these must be in the
        // list before any state or transition is read.
        readParameters(json, *controller);
        readStateNames(json, *controller);
        readStates(json, *controller);
        readAnyState(json, *controller);
        readEntry(json, *controller);
        // Values read beside a fault may be half filled, such as a transition whose destination is
        // -1. This check keeps them from reaching an animator, which is why the read methods can
        // carry on after a fault.
        if (errors_.size() != faultsBefore) {
            return nullptr;
        }
        controller->buildIndex();
        return controller;
    }

private:
    void fail(const std::string& pointer, std::string fault) {
        // Only records the fault; the caller must itself return, skip the item or go on with what
        // it has.
        errors_.push_back({file_, pointer, std::move(fault)});
    }

    template <std::size_t N>
    void keysOf(const Json& object, const std::string& pointer,
                const std::array<std::string_view, N>& allowed, std::string_view what) {
        // The same array gives the allowed keys and the text of the message, so the two cannot
        // drift apart.
        ObjectReader(object, file_, pointer, errors_)
            .onlyKeys(allowed, std::string(what) + " has " + listedKeys(allowed));
    }

    const Json* member(const Json& object, std::string_view key) {
        // The pointer leads into the document and holds only as long as that does. A key whose
        // value is JSON null is still found, so it ends as a fault of the wrong kind rather than
        // as an absent key with its fallback.
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // A number at `key` of `object`, or `fallback` when it is absent; nullopt after a fault.
    std::optional<float> number(const Json& object, const std::string& pointer,
                                std::string_view key, float fallback) {
        const Json* value = member(object, key);
        if (!value) {
            // An absent key is no fault here, so callers that require the number test for the key
            // themselves first.
            return fallback;
        }
        if (!value->is_number()) {
            fail(pointerChild(pointer, key), "expected a number, got " + detail::jsonKind(*value));
            return std::nullopt;
        }
        const auto out = value->get<float>();
        // The check comes after narrowing to float: 1e39 is a fine double but becomes infinity as
        // a float, and is refused here.
        if (!std::isfinite(out)) {
            fail(pointerChild(pointer, key), "number " + value->dump() + " is out of range");
            return std::nullopt;
        }
        return out;
    }

    std::optional<bool> flag(const Json& object, const std::string& pointer, std::string_view key,
                             bool fallback) {
        const Json* value = member(object, key);
        if (!value) {
            return fallback;
        }
        if (!value->is_boolean()) {
            fail(pointerChild(pointer, key), "expected a bool, got " + detail::jsonKind(*value));
            return std::nullopt;
        }
        return value->get<bool>();
    }

    std::optional<int> integer(const Json& value, const std::string& pointer) {
        // Goes by how the number is written: 3 is an integer, while 3.0 is held as floating point
        // and refused.
        if (!value.is_number_integer()) {
            fail(pointer, "expected an integer, got " + detail::jsonKind(value));
            return std::nullopt;
        }
        // Each number is compared in the width and sign it is stored with, before it is narrowed.
        // 2147483647 passes and 2147483648 does not; read as signed, an unsigned value near 2^64
        // would turn into a small negative one and slip through.
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                : (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                   value.get<std::int64_t>() > std::numeric_limits<int>::max())) {
            fail(pointer, "integer " + value.dump() + " is out of range");
            return std::nullopt;
        }
        return value.get<int>();
    }

    const std::string* text(const Json& object, const std::string& pointer, std::string_view key,
                            bool required) {
        // Null means either absent or of the wrong kind. Whatever needs reporting has been
        // reported by then, so callers just skip the value. A missing key is told at the object, a
        // wrong kind at the key itself.
        const Json* value = member(object, key);
        if (!value) {
            if (required) {
                fail(pointer, "missing " + inQuotes(key));
            }
            return nullptr;
        }
        if (!value->is_string()) {
            fail(pointerChild(pointer, key), "expected a string, got " + detail::jsonKind(*value));
            return nullptr;
        }
        return &value->get_ref<const std::string&>();
    }

    const Json* list(const Json& object, const std::string& pointer, std::string_view key) {
        // An absent list gives null without a fault, since most lists are optional; an empty one
        // is returned as it is, and callers that need entries check for that.
        const Json* value = member(object, key);
        if (value && !value->is_array()) {
            fail(pointerChild(pointer, key), "expected a list, got " + detail::jsonKind(*value));
            return nullptr;
        }
        return value;
    }

    bool isObject(const Json& value, const std::string& pointer, std::string_view what) {
        if (!value.is_object()) {
            fail(pointer,
                 "expected " + std::string(what) + " (an object), got " + detail::jsonKind(value));
            return false;
        }
        return true;
    }

    void readParameters(const Json& json, AnimatorController& controller) {
        const Json* parameters = member(json, "parameters");
        // A controller may do without parameters, for instance when its transitions go by exit
        // times alone.
        if (!parameters) {
            return;
        }
        if (!parameters->is_object()) {
            fail("/parameters",
                 "expected an object of parameters by name, got " + detail::jsonKind(*parameters));
            return;
        }
        for (const auto& [name, entry] : parameters->items()) {
            const std::string pointer = pointerChild("/parameters", name);
            if (name.empty()) {
                fail(pointer, "a parameter needs a name");
                continue;
            }
            if (!isObject(entry, pointer, "a parameter {\"type\": ...}")) {
                continue;
            }
            keysOf(entry, pointer, kParameterKeys, "a parameter");
            AnimatorParameter parameter;
            parameter.name = name;
            const std::string* type = text(entry, pointer, "type", true);
            if (!type) {
                continue;
            }
            if (*type == "bool") {
                parameter.kind = ParameterKind::Bool;
            } else if (*type == "float") {
                parameter.kind = ParameterKind::Float;
            } else if (*type == "int") {
                parameter.kind = ParameterKind::Int;
            } else if (*type == "trigger") {
                parameter.kind = ParameterKind::Trigger;
            } else {
                fail(pointerChild(pointer, "type"),
                     "unknown parameter type " + inQuotes(*type) +
                         "; a parameter is a bool, float, int or trigger");
                // A parameter left out of the list here is unknown to the conditions that name it,
                // so they are reported too.
                continue;
            }
            readDefault(entry, pointer, parameter);
            controller.parameters.push_back(std::move(parameter));
        }
    }

    void readDefault(const Json& entry, const std::string& pointer, AnimatorParameter& parameter) {
        const Json* value = member(entry, "default");
        // Without a default the value stays at zero or false. Leaving early also matters below:
        // integer() has no fallback for an absent value, and a trigger is at fault only when a
        // default is really given.
        if (!value) {
            return;
        }
        const std::string at = pointerChild(pointer, "default");
        // Only the member of the value that fits the kind is filled; the others keep their zeros.
        switch (parameter.kind) {
        case ParameterKind::Bool:
            if (const auto b = flag(entry, pointer, "default", false)) {
                parameter.initial.flag = *b;
            }
            break;
        case ParameterKind::Float:
            if (const auto f = number(entry, pointer, "default", 0)) {
                parameter.initial.number = *f;
            }
            break;
        case ParameterKind::Int:
            if (const auto i = integer(*value, at)) {
                parameter.initial.integer = *i;
            }
            break;
        case ParameterKind::Trigger:
            fail(at, "a trigger has no default; it starts unset");
            break;
        }
    }

    // Registers the names alone, so that a transition can lead to a state that stands later in the
    // file.
    void readStateNames(const Json& json, AnimatorController& controller) {
        const Json* states = member(json, "states");
        if (!states) {
            fail("", "missing \"states\"; a controller needs at least one state");
            return;
        }
        if (!states->is_object()) {
            fail("/states",
                 "expected an object of states by name, got " + detail::jsonKind(*states));
            return;
        }
        if (states->empty()) {
            fail("/states", "a controller needs at least one state");
        }
        for (const auto& [name, entry] : states->items()) {
            if (name.empty()) {
                // Reported, yet still added below: readStates pairs entries with states by
                // position, and a skipped one would shift all that follow.
                fail(pointerChild("/states", name), "a state needs a name");
            }
            AnimatorState state;
            state.name = name;
            controller.states.push_back(std::move(state));
        }
        // Indexes the parameters as well as the states; parameterOf and findState depend on this
        // while the states are being read.
        controller.buildIndex();
    }

    void readStates(const Json& json, AnimatorController& controller) {
        const Json* states = member(json, "states");
        if (!states || !states->is_object()) {
            // readStateNames has already reported this, so nothing is added.
            return;
        }
        std::size_t index = 0;
        for (const auto& [name, entry] : states->items()) {
            // Walks the same object in the same order as readStateNames, so the running index
            // meets the state made for this entry. The reference stays valid because the list of
            // states does not grow during this pass.
            readState(entry, pointerChild("/states", name), controller, controller.states[index++]);
        }
    }

    void readState(const Json& entry, const std::string& pointer, AnimatorController& controller,
                   AnimatorState& state) {
        if (!isObject(entry, pointer, "a state {\"length\": ...}")) {
            return;
        }
        keysOf(entry, pointer, kStateKeys, "a state");
        // The length is read before events and tracks, because both check their times against it.
        // If the length is at fault, those checks use the value the clip was constructed with.
        AnimationClip& clip = state.clip;
        // Asked first because number() would quietly put its fallback in place of a missing
        // length.
        if (!member(entry, "length")) {
            fail(pointer, "missing \"length\" (seconds of the state's clip)");
        } else if (const auto length = number(entry, pointer, "length", 1)) {
            if (*length <= 0) {
                fail(pointerChild(pointer, "length"),
                     "the length must be above 0 seconds, got " + shown(*length));
            } else {
                clip.length = *length;
            }
        }
        clip.loop = flag(entry, pointer, "loop", false).value_or(false);
        if (const auto speed = number(entry, pointer, "speed", 1)) {
            if (*speed < 0) {
                fail(pointerChild(pointer, "speed"),
                     "the speed must be 0 or more, got " + shown(*speed));
            } else {
                state.speed = *speed;
            }
        }
        if (const std::string* name = text(entry, pointer, "speedParameter", false)) {
            // A fault gives -1, the same value as having no speed parameter.
            state.speedParameter =
                parameterOf(*name, pointerChild(pointer, "speedParameter"), controller, true);
        }
        readEvents(entry, pointer, clip);
        readTracks(entry, pointer, controller, clip);
        if (const Json* transitions = list(entry, pointer, "transitions")) {
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                readTransition((*transitions)[i],
                               pointerChild(pointerChild(pointer, "transitions"), i), controller,
                               false, state.transitions);
            }
        }
    }

    // The index of a parameter named in the file, or -1 after a fault.
    int parameterOf(const std::string& name, const std::string& pointer,
                    const AnimatorController& controller, bool mustBeFloat) {
        // Works only once readStateNames has built the index; before that no name would be found.
        const int index = controller.findParameter(name);
        if (index < 0) {
            fail(pointer, "unknown parameter " + inQuotes(name));
            return -1;
        }
        // Set for a state's speed, which is multiplied by a float. Conditions pass false, as they
        // can test any kind and choose the test by it.
        if (mustBeFloat &&
            controller.parameters[static_cast<std::size_t>(index)].kind != ParameterKind::Float) {
            fail(pointer, "parameter " + inQuotes(name) + " is a " +
                              parameterKindName(
                                  controller.parameters[static_cast<std::size_t>(index)].kind) +
                              "; a speed comes from a float");
            return -1;
        }
        return index;
    }

    void readEvents(const Json& entry, const std::string& statePointer, AnimationClip& clip) {
        const Json* events = list(entry, statePointer, "events");
        if (!events) {
            return;
        }
        const std::string listPointer = pointerChild(statePointer, "events");
        for (std::size_t i = 0; i < events->size(); ++i) {
            const Json& item = (*events)[i];
            const std::string pointer = pointerChild(listPointer, i);
            if (!isObject(item, pointer, "an event {\"time\", \"operation\"}")) {
                continue;
            }
            keysOf(item, pointer, kEventKeys, "an event");
            AnimationEvent event;
            if (!member(item, "time")) {
                fail(pointer, "missing \"time\" (seconds into the clip)");
            } else if (const auto time = number(item, pointer, "time", 0)) {
                // Both ends belong to the clip: with a length of 2 s, events at 0 and at 2 are
                // accepted and one at 2.1 is reported.
                if (*time < 0 || *time > clip.length) {
                    fail(pointerChild(pointer, "time"), "event at " + shown(*time) +
                                                            " s is outside the clip (0 to " +
                                                            shown(clip.length) + " s)");
                }
                event.time = *time;
            }
            if (const std::string* operation = text(item, pointer, "operation", true)) {
                if (operation->empty()) {
                    fail(pointerChild(pointer, "operation"), "an event names an operation");
                }
                event.operation = *operation;
            }
            // Counts the argument keys that are present, not the values that could be read, so a
            // malformed "int" next to a "string" is still reported as two arguments. With none,
            // the event keeps the argument it was constructed with.
            int arguments = 0;
            if (const Json* value = member(item, "int")) {
                ++arguments;
                if (const auto whole = integer(*value, pointerChild(pointer, "int"))) {
                    event.argument = *whole;
                }
            }
            if (member(item, "float")) {
                ++arguments;
                if (const auto f = number(item, pointer, "float", 0)) {
                    event.argument = *f;
                }
            }
            if (const Json* value = member(item, "string")) {
                ++arguments;
                if (value->is_string()) {
                    event.argument = value->get<std::string>();
                } else {
                    fail(pointerChild(pointer, "string"),
                         "expected a string, got " + detail::jsonKind(*value));
                }
            }
            if (arguments > 1) {
                fail(pointer, "an event passes at most one argument: int, float or string");
            }
            clip.events.push_back(std::move(event));
        }
        // The file may list events in any order. The sort is stable so that events at the same
        // time keep the order of the file: 0.5 A, 0.2 B, 0.5 C becomes B, A, C.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    std::optional<TrackProperty> propertyOf(const std::string& name, const std::string& pointer) {
        // A property is known to the reader only if it stands in this list; a new one also needs a
        // case in keyValue. The names compared are those of trackPropertyName, so the file's
        // spelling has a single source.
        static constexpr std::array<TrackProperty, 5> kAll = {
            TrackProperty::Position, TrackProperty::Rotation, TrackProperty::Scale,
            TrackProperty::SpriteFrame, TrackProperty::Alpha};
        for (const TrackProperty p : kAll) {
            if (name == trackPropertyName(p)) {
                return p;
            }
        }
        fail(pointer, "unknown track property " + inQuotes(name) +
                          "; a track drives position, rotation, scale, spriteFrame or alpha");
        return std::nullopt;
    }

    std::optional<vec3> keyValue(const Json& value, const std::string& pointer,
                                 TrackProperty property) {
        // Every property is packed into a vec3 so that a track needs one kind of value list: three
        // numbers fill it, while a frame or an alpha goes in x with y and z at 0.
        switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Rotation:
        case TrackProperty::Scale: {
            // The size is tested before the elements are read, so that value[0] to value[2] below
            // exist.
            if (!value.is_array() || value.size() != 3 ||
                !std::all_of(value.begin(), value.end(),
                             [](const Json& v) { return v.is_number(); })) {
                fail(pointer, "expected a list of 3 numbers, got " + detail::jsonKind(value));
                return std::nullopt;
            }
            return vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        }
        case TrackProperty::SpriteFrame: {
            const auto frame = integer(value, pointer);
            if (!frame) {
                return std::nullopt;
            }
            if (*frame < 0) {
                fail(pointer, "a sprite frame is 0 or more, got " + std::to_string(*frame));
                return std::nullopt;
            }
            return vec3(static_cast<float>(*frame), 0, 0);
        }
        case TrackProperty::Alpha: {
            if (!value.is_number()) {
                fail(pointer, "expected a number, got " + detail::jsonKind(value));
                return std::nullopt;
            }
            const auto alpha = value.get<float>();
            // Written as a negated range so that NaN, which fails both comparisons, would be
            // refused as well.
            if (!(alpha >= 0 && alpha <= 1)) {
                fail(pointer, "an alpha is 0 to 1, got " + value.dump());
                return std::nullopt;
            }
            return vec3(alpha, 0, 0);
        }
        }
        return std::nullopt;
    }

    // Gives each pair of target and property one position across the whole controller. If two
    // states both move "arm", their tracks share slot 0, and a first alpha track on "arm" gets
    // slot 1. Slots are only appended, so positions handed out earlier stay right.
    int slotFor(AnimatorController& controller, const std::string& target, TrackProperty property) {
        for (std::size_t i = 0; i < controller.slots.size(); ++i) {
            if (controller.slots[i].target == target && controller.slots[i].property == property) {
                return static_cast<int>(i);
            }
        }
        controller.slots.push_back({target, property});
        return static_cast<int>(controller.slots.size() - 1);
    }

    void readTracks(const Json& entry, const std::string& statePointer,
                    AnimatorController& controller, AnimationClip& clip) {
        const Json* tracks = list(entry, statePointer, "tracks");
        if (!tracks) {
            return;
        }
        const std::string listPointer = pointerChild(statePointer, "tracks");
        // Made anew for each state: two tracks on the same pair would compete within one state,
        // while different states may well drive the same pair.
        std::set<std::pair<std::string, TrackProperty>> seen;
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            const Json& item = (*tracks)[i];
            const std::string pointer = pointerChild(listPointer, i);
            if (!isObject(item, pointer, "a track {\"target\", \"property\", \"keys\"}")) {
                continue;
            }
            keysOf(item, pointer, kTrackKeys, "a track");
            AnimationTrack track;
            if (const std::string* target = text(item, pointer, "target", false)) {
                // Without a target the string stays empty, which means the animator's own node.
                track.target = *target;
            }
            const std::string* propertyName = text(item, pointer, "property", true);
            const std::optional<TrackProperty> property =
                propertyName ? propertyOf(*propertyName, pointerChild(pointer, "property"))
                             : std::nullopt;
            // The property decides what form a key's value takes, so without it the keys cannot be
            // read at all.
            if (!property) {
                continue;
            }
            track.property = *property;
            // The emplace both tests and records the pair; its second result is false when an
            // earlier track of this state already had it.
            if (!seen.emplace(track.target, track.property).second) {
                fail(pointer, "a second " + std::string(trackPropertyName(track.property)) +
                                  " track for " +
                                  (track.target.empty() ? std::string("the animator's node")
                                                        : inQuotes(track.target)) +
                                  " in this state");
                continue;
            }
            readKeys(item, pointer, clip, track);
            // Has to come before the move below, which empties the track's target.
            track.slot = slotFor(controller, track.target, track.property);
            clip.tracks.push_back(std::move(track));
        }
    }

    void readKeys(const Json& item, const std::string& trackPointer, const AnimationClip& clip,
                  AnimationTrack& track) {
        const Json* keys = list(item, trackPointer, "keys");
        if (!keys || keys->empty()) {
            // list() gives null for an absent list and for a value of the wrong kind. The latter
            // has been reported there, so only an absent or empty list is told here.
            if (!member(item, "keys") || (keys && keys->empty())) {
                fail(trackPointer, "a track needs at least one key {\"time\", \"value\"}");
            }
            return;
        }
        const std::string listPointer = pointerChild(trackPointer, "keys");
        for (std::size_t k = 0; k < keys->size(); ++k) {
            const Json& key = (*keys)[k];
            const std::string pointer = pointerChild(listPointer, k);
            if (!isObject(key, pointer, "a key {\"time\", \"value\"}")) {
                continue;
            }
            keysOf(key, pointer, kKeyframeKeys, "a key");
            if (!member(key, "time") || !member(key, "value")) {
                fail(pointer, "a key has a \"time\" and a \"value\"");
                continue;
            }
            // Time and value are both read before either is tested, so a key with two faults gets
            // both reported. The presence test above means that the fallback is not used.
            const auto time = number(key, pointer, "time", 0);
            const auto value =
                keyValue(key["value"], pointerChild(pointer, "value"), track.property);
            if (!time || !value) {
                continue;
            }
            if (*time < 0 || *time > clip.length) {
                fail(pointerChild(pointer, "time"), "key at " + shown(*time) +
                                                        " s is outside the clip (0 to " +
                                                        shown(clip.length) + " s)");
                continue;
            }
            // Keys are not sorted, unlike events: each must be later than the last one accepted.
            // With 0, 0.5, 0.5 the third is refused, as an equal time is not an increase.
            if (!track.times.empty() && *time <= track.times.back()) {
                fail(pointerChild(pointer, "time"), "key times must increase: " + shown(*time) +
                                                        " s after " + shown(track.times.back()) +
                                                        " s");
                continue;
            }
            // Times and values are parallel lists, so they grow together, and only after every
            // check on the key has passed.
            track.times.push_back(*time);
            track.values.push_back(*value);
        }
    }

    void readAnyState(const Json& json, AnimatorController& controller) {
        const Json* transitions = list(json, "", "fromAnyState");
        if (!transitions) {
            return;
        }
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            // The flag allows "toSelf"; the transitions go to the controller's own list instead of
            // a state's.
            readTransition((*transitions)[i], pointerChild("/fromAnyState", i), controller, true,
                           controller.anyStateTransitions);
        }
    }

    void readTransition(const Json& entry, const std::string& pointer,
                        const AnimatorController& controller, bool fromAnyState,
                        std::vector<AnimatorTransition>& out) {
        if (!isObject(entry, pointer, "a transition {\"to\", ...}")) {
            return;
        }
        if (fromAnyState) {
            keysOf(entry, pointer, kAnyTransitionKeys, "a transition from any state");
        } else {
            keysOf(entry, pointer, kTransitionKeys, "a transition");
        }
        AnimatorTransition transition;
        if (const std::string* to = text(entry, pointer, "to", true)) {
            // Gives -1 for an unknown name. States further down the file are found too, since all
            // names were registered beforehand.
            transition.to = controller.findState(*to);
            if (transition.to < 0) {
                fail(pointerChild(pointer, "to"), "unknown state " + inQuotes(*to));
            }
        }
        // Presence is kept apart from the number because 0 is a valid exit time: "exitTime": 0
        // sets hasExitTime, while leaving it out means that the transition depends on conditions
        // alone.
        if (member(entry, "exitTime")) {
            transition.hasExitTime = true;
            if (const auto exit = number(entry, pointer, "exitTime", 0)) {
                if (*exit < 0) {
                    fail(pointerChild(pointer, "exitTime"),
                         "an exit time is 0 or more (normalised), got " + shown(*exit));
                }
                transition.exitTime = *exit;
            }
        }
        if (const auto duration = number(entry, pointer, "duration", 0)) {
            if (*duration < 0) {
                fail(pointerChild(pointer, "duration"),
                     "a duration is 0 or more seconds, got " + shown(*duration));
            }
            transition.duration = std::max(*duration, 0.0f);
        }
        if (const auto offset = number(entry, pointer, "offset", 0)) {
            if (*offset < 0 || *offset > 1) {
                fail(pointerChild(pointer, "offset"),
                     "an offset is a normalised time, 0 to 1, got " + shown(*offset));
            }
            transition.offset = *offset;
        }
        transition.toSelf = flag(entry, pointer, "toSelf", false).value_or(false);
        if (const Json* conditions = list(entry, pointer, "conditions")) {
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                readCondition((*conditions)[i],
                              pointerChild(pointerChild(pointer, "conditions"), i), controller,
                              transition);
            }
        }
        // With neither, nothing would hold the transition back, since an empty list of conditions
        // counts as all holding.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            // Faulty conditions have been told already; an empty list has not.
            const Json* conditions = member(entry, "conditions");
            if (!conditions || (conditions->is_array() && conditions->empty())) {
                fail(pointer, "a transition needs conditions or an exit time");
            }
        }
        // Appended in the file's order, which matters because the first transition whose
        // conditions hold is the one taken.
        out.push_back(std::move(transition));
    }

    void readCondition(const Json& entry, const std::string& pointer,
                       const AnimatorController& controller, AnimatorTransition& transition) {
        if (!isObject(entry, pointer, "a condition {\"parameter\", ...}")) {
            return;
        }
        keysOf(entry, pointer, kConditionKeys, "a condition");
        const std::string* name = text(entry, pointer, "parameter", true);
        if (!name) {
            return;
        }
        const int index = parameterOf(*name, pointerChild(pointer, "parameter"), controller, false);
        if (index < 0) {
            return;
        }
        AnimatorCondition condition;
        condition.parameter = index;
        const ParameterKind kind = controller.parameters[static_cast<std::size_t>(index)].kind;

        const Comparator* comparator = nullptr;
        // Counts "is" along with the comparisons, so {"is": true, "greater": 1} makes 2 and is
        // refused whatever the parameter's kind. Past that check, comparator is the only
        // comparison given, or null.
        int comparators = member(entry, "is") ? 1 : 0;
        for (const Comparator& c : kComparators) {
            if (member(entry, c.key)) {
                comparator = &c;
                ++comparators;
            }
        }
        if (comparators > 1) {
            fail(pointer, "a condition makes one test");
            return;
        }
        // The parameter's kind decides which test is allowed: none for a trigger, "is" for a bool,
        // a comparison for a number.
        switch (kind) {
        case ParameterKind::Trigger:
            // Even "is": true is refused, as a trigger's condition consists of the parameter's
            // name alone.
            if (comparators != 0) {
                fail(pointer, "trigger " + inQuotes(*name) +
                                  " is tested by naming it alone: the condition is that it is set");
                return;
            }
            condition.test = ConditionTest::TriggerSet;
            break;
        case ParameterKind::Bool: {
            if (!member(entry, "is")) {
                fail(pointer, "bool " + inQuotes(*name) + " is tested with \"is\": true or false");
                return;
            }
            const auto is = flag(entry, pointer, "is", true);
            if (!is) {
                return;
            }
            condition.test = *is ? ConditionTest::IsTrue : ConditionTest::IsFalse;
            break;
        }
        case ParameterKind::Float:
        case ParameterKind::Int: {
            // Also reached when the condition has only "is", which counted as a test above but
            // leaves comparator null.
            if (!comparator) {
                fail(pointer, std::string(parameterKindName(kind)) + " " + inQuotes(*name) +
                                  " is tested with greater, less, equals or notEqual");
                return;
            }
            condition.test = comparator->test;
            const std::string at = pointerChild(pointer, comparator->key);
            if (kind == ParameterKind::Int) {
                // Indexing a const object needs a key that exists; the loop above found this one.
                // An int is compared with a whole number, so 1.5 is reported here.
                const auto i = integer(entry[std::string(comparator->key)], at);
                if (!i) {
                    return;
                }
                condition.threshold.integer = *i;
            } else {
                const auto f = number(entry, pointer, comparator->key, 0);
                if (!f) {
                    return;
                }
                condition.threshold.number = *f;
            }
            break;
        }
        }
        // Reached only with a test and its threshold in place, as each fault above returns first.
        transition.conditions.push_back(condition);
    }

    void readEntry(const Json& json, AnimatorController& controller) {
        const std::string* entry = text(json, "", "entry", true);
        if (!entry) {
            return;
        }
        const int index = controller.findState(*entry);
        if (index < 0) {
            // Without any states their absence has been reported already, and calling the entry
            // unknown would add nothing.
            if (!controller.states.empty()) {
                fail("/entry", "unknown state " + inQuotes(*entry));
            }
            return;
        }
        controller.entry = index;
    }

    std::string file_;
    // Belongs to the caller and must outlive the parser, which adds to it and does not clear it.
    std::vector<ContentError>& errors_;
};

} // namespace

std::unique_ptr<AnimatorController>
AnimatorControllerReader::read(const Json& json, const std::string& file,
                               std::vector<ContentError>& errors) {
    // A fresh parser for each document, so nothing carries over between files but the caller's
    // list of faults.
    return ControllerParser(file, errors).parse(json);
}

std::unique_ptr<AnimatorController>
AnimatorControllerReader::readFile(const std::filesystem::path& file,
                                   std::vector<ContentError>& errors) {
    const std::optional<Json> json = JsonReader::readFile(file, errors);
    // No document came back, so there is nothing to parse; the list of faults was handed to the
    // JSON reader for this case.
    if (!json) {
        return nullptr;
    }
    return read(*json, file.string(), errors);
}

} // namespace engine
