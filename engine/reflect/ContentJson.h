#pragma once

#include "engine/reflect/ContentValue.h"

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// The JSON side of content values, for the readers and writers that hold the documents.
struct ContentJson {
    static ContentValue view(const Json& value) { return ContentValue(&value); }
    static ContentWriter writer(Json& value) { return ContentWriter(&value); }
    static const Json& json(const ContentValue& value) {
        return *static_cast<const Json*>(value.value_);
    }
    static Json& json(const ContentWriter& writer) { return *static_cast<Json*>(writer.value_); }
};

namespace detail {
std::string jsonKind(const Json& value);
} // namespace detail

} // namespace engine
