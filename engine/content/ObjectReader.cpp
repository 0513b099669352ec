/*
 * Reads a JSON object key by key and passes each fault, with a pointer to its place, to the one
 * sink the constructor set up. member() records the keys asked for, so refuseUnknown() belongs
 * after the last read; onlyKeys() checks against a given list and needs no reads first. The object
 * is held by reference and must outlive the reader.
 */
#include "engine/content/ObjectReader.h"

#include "engine/content/JsonPointer.h"
#include "engine/reflect/FieldInfo.h"

#include <algorithm>

namespace engine {

// The sink keeps a reference to `errors`, so that vector must outlive the reader too.
ObjectReader::ObjectReader(const Json& object, std::string file, std::string pointer,
                           std::vector<ContentError>& errors)
    : object_(object), pointer_(std::move(pointer)),
      sink_([file = std::move(file), &errors](const std::string& at, std::string fault) {
          errors.push_back({file, at, std::move(fault)});
      }) {}

// The sink drops the pointer it is handed, so pointer_ can stay empty here.
ObjectReader::ObjectReader(const Json& object, ContentContext& context)
    : object_(object),
      sink_([&context](const std::string&, std::string fault) { context.fail(std::move(fault)); }) {
}

ObjectReader::ObjectReader(const Json& object, std::string pointer, Sink sink)
    : object_(object), pointer_(std::move(pointer)), sink_(std::move(sink)) {}

std::string ObjectReader::at(std::string_view key) const {
    return pointerChild(pointer_, key);
}

void ObjectReader::fail(const std::string& pointer, std::string fault) {
    sink_(pointer, std::move(fault));
}

const Json* ObjectReader::member(std::string_view key) {
    // Recorded before the look-up, so an optional key that is absent still counts as known.
    known_.emplace(key);
    // A value that is not an object has no members: required() reports the key as missing, while
    // onlyKeys() and refuseUnknown() find nothing to refuse.
    if (!object_.is_object()) {
        return nullptr;
    }
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

const Json* ObjectReader::required(std::string_view key) {
    const Json* value = member(key);
    if (!value) {
        fail(pointer_, "missing " + inQuotes(key));
    }
    return value;
}

bool ObjectReader::refuse(std::string_view key, std::string_view has, std::string_view keyWord) {
    std::string fault = "unknown " + std::string(keyWord) + " " + inQuotes(key);
    if (!has.empty()) {
        fault += "; ";
        fault += has;
    }
    fail(at(key), std::move(fault));
    return false;
}

bool ObjectReader::onlyKeys(std::span<const std::string_view> keys, std::string_view has,
                            std::string_view keyWord) {
    bool ok = true;
    if (object_.is_object()) {
        for (const auto& [key, value] : object_.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                // refuse() stands left of && so that it runs for every bad key; the other way
                // round, only the first would be reported.
                ok = refuse(key, has, keyWord) && ok;
            }
        }
    }
    return ok;
}

bool ObjectReader::refuseUnknown(std::string_view has, std::string_view keyWord) {
    bool ok = true;
    if (object_.is_object()) {
        for (const auto& [key, value] : object_.items()) {
            if (!known_.contains(key)) {
                ok = refuse(key, has, keyWord) && ok;
            }
        }
    }
    return ok;
}

std::string listedKeys(std::span<const std::string_view> keys) {
    std::string out;
    std::size_t i = 0;
    for (std::string_view key : keys) {
        // With three keys, i = 1 gives ", " and i = 2 gives " and ": "a, b and c". Testing i == 0
        // first keeps a single key from becoming " and a".
        out += i == 0 ? "" : (i + 1 == keys.size() ? " and " : ", ");
        out += key;
        ++i;
    }
    return out;
}

} // namespace engine
