/*
 * Checks that the events in an animation controller file call operations that some registered
 * component type offers, with an argument it can take. A file is parsed, then read as a
 * controller, and its events are compared with a table built from the registry. Faults from these
 * stages gather in one error list, and a file that fails one stage does not reach the next.
 */
#include "engine/animation/AnimationCheck.h"

#include "engine/content/JsonPointer.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/content/JsonReader.h"
#include "engine/reflect/ComponentRegistry.h"

#include <map>
#include <set>

namespace engine {
namespace {

// The first key present decides, in the order int, float, string: an event with both "int" and
// "string" counts as Int.
OpArgumentKind givenKind(const Json& event) {
    if (event.contains("int")) {
        return OpArgumentKind::Int;
    }
    if (event.contains("float")) {
        return OpArgumentKind::Float;
    }
    if (event.contains("string")) {
        return OpArgumentKind::String;
    }
    return OpArgumentKind::None;
}

// Stands in for the event's argument, since the check goes by kind and not by value: an event
// passing 7 is tried as 0.
OpArgument sample(OpArgumentKind kind) {
    switch (kind) {
    case OpArgumentKind::Int:
        return 0;
    case OpArgumentKind::Float:
        return 0.0f;
    case OpArgumentKind::String:
        return std::string();
    default:
        return std::monostate{};
    }
}

// Every operation of the registry's types: the argument kinds each name takes, and by whom.
using Offers = std::map<std::string, std::map<OpArgumentKind, std::string>, std::less<>>;

Offers offersOf(const ComponentRegistry& registry) {
    Offers offers;
    for (const std::string& name : registry.names()) {
        for (const OpInfo& op : registry.find(name)->ops()) {
            // emplace keeps the first type seen for each kind, so if two types offer the same name
            // with Int, messages name just the first.
            offers[op.name].emplace(op.argument, name);
        }
    }
    return offers;
}

void checkEvents(const Offers& offers, const std::string& file, const Json& json,
                 std::vector<ContentError>& errors) {
    for (const auto& [stateName, state] : json["states"].items()) {
        const auto events = state.find("events");
        if (events == state.end()) {
            continue;
        }
        for (std::size_t i = 0; i < events->size(); ++i) {
            const Json& event = (*events)[i];
            const std::string& operation = event["operation"].get_ref<const std::string&>();
            // The second event of state "Open" gives /states/Open/events/1/operation.
            const std::string pointer =
                pointerChild(pointerChild(pointerChild("/states", stateName), "events"),
                             std::to_string(i)) +
                "/operation";
            const auto offered = offers.find(operation);
            if (offered == offers.end()) {
                errors.push_back(
                    {file, pointer, "no component type has an operation " + inQuotes(operation)});
                continue;
            }
            const OpArgumentKind given = givenKind(event);
            bool fits = false;
            std::string takes;
            for (const auto& [kind, type] : offered->second) {
                OpArgument converted;
                // One fitting kind is enough, and the converted value is dropped. The loop still
                // runs on after a fit, so that takes lists every kind for the message.
                fits = fits || convertOpArgument(sample(given), kind, converted);
                takes += (takes.empty() ? "" : ", ") + std::string(opArgumentKindName(kind)) +
                         " (" + type + ")";
            }
            if (!fits) {
                errors.push_back({file, pointer,
                                  "operation " + inQuotes(operation) + " takes " + takes +
                                      "; the event passes " + opArgumentKindName(given)});
            }
        }
    }
}

} // namespace

void checkAnimationFile(const ComponentRegistry& registry, const std::string& file,
                        const Json& json, std::vector<ContentError>& errors) {
    // The controller built here is only tested for success. checkEvents indexes "states" and
    // "operation" without looking whether they exist, so it must run after the reader has accepted
    // the file.
    if (!AnimatorControllerReader::read(json, file, errors)) {
        return;
    }
    checkEvents(offersOf(registry), file, json, errors);
}

std::vector<ContentError> checkAnimationFile(const ComponentRegistry& registry,
                                             const std::filesystem::path& file) {
    std::vector<ContentError> errors;
    if (const std::optional<Json> json = JsonReader::readFile(file, errors)) {
        checkAnimationFile(registry, file.string(), *json, errors);
    }
    return errors;
}

} // namespace engine
