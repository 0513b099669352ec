#include "engine/reflect/FieldValue.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine::detail {

std::string jsonKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

bool readFloats(const Json& value, float* out, int count, ContentContext& context) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        context.fail("expected a list of " + std::to_string(count) + " numbers, got " +
                     jsonKind(value));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Json& item = value[static_cast<std::size_t>(i)];
        if (!item.is_number()) {
            context.fail("expected a list of " + std::to_string(count) + " numbers, element " +
                         std::to_string(i) + " is " + jsonKind(item));
            return false;
        }
        out[i] = item.get<float>();
        if (!std::isfinite(out[i])) {
            context.fail("element " + std::to_string(i) + " is not a finite number");
            return false;
        }
    }
    return true;
}

} // namespace engine::detail

namespace engine {
std::string componentTypeNameOf(const std::type_info& type, const Node& node) {
    const ComponentType* known = node.scene().engine().registry().find(type);
    return known ? known->name() : std::string(type.name());
}
} // namespace engine
