#pragma once

#include "engine/reflect/ContentJson.h"
#include "engine/reflect/FieldValue.h"

namespace engine {

// A value as content writes it, for the probes and tools that print JSON.
template <class V> Json fieldJson(const V& value) {
    Json out;
    FieldValue<V>::write(value, ContentJson::writer(out));
    return out;
}

inline Json fieldJson(const FieldInfo& field, const Component& component) {
    Json out;
    field.write(component, ContentJson::writer(out));
    return out;
}

} // namespace engine
