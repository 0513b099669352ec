/*
 * Holds the checks that the FieldValue templates share and that need no template parameter. Each
 * reader tests the kind of the value first, then its contents, and reports one fault through the
 * context before returning false. Component type names are also looked up here, which keeps the
 * engine and registry headers out of FieldValue.h.
 */
#include "engine/reflect/FieldValue.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine::detail {

bool readFloats(const ContentValue& value, float* out, int count, ContentContext& context) {
    if (!value.isList() || value.size() != static_cast<std::size_t>(count)) {
        context.fail("expected a list of " + std::to_string(count) + " numbers, got " +
                     value.kind());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const ContentValue item = value[static_cast<std::size_t>(i)];
        if (!item.isNumber()) {
            context.fail("expected a list of " + std::to_string(count) + " numbers, element " +
                         std::to_string(i) + " is " + item.kind());
            return false;
        }
        // Elements before a bad one are already stored when this fails, so callers pass a scratch
        // array.
        out[i] = static_cast<float>(item.asNumber());
        if (!std::isfinite(out[i])) {
            context.fail("element " + std::to_string(i) + " is not a finite number");
            return false;
        }
    }
    return true;
}

bool readInteger(const ContentValue& value, std::int64_t min, std::uint64_t max,
                 ContentContext& context) {
    if (!value.isInteger()) {
        context.fail("expected an integer, got " + value.kind());
        return false;
    }
    // An unsigned value needs only the ceiling. For a signed one the negative case must come
    // before the cast: with bounds -128 and 127, -5 passes by its sign, whereas cast to unsigned
    // it would be huge and fail.
    const bool fits = value.isUnsigned() ? value.asUnsigned() <= max
                                         : value.asInt() >= min &&
                                               (value.asInt() < 0 ||
                                                static_cast<std::uint64_t>(value.asInt()) <= max);
    if (!fits) {
        context.fail("integer " + value.text() + " is out of range");
        return false;
    }
    return true;
}

namespace {

// Three entries read as "A (0), B (1) or C (2)"; a single one gets no separator.
std::string enumChoices(const EnumEntry* entries, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : i + 1 == count ? " or " : ", ");
        text += std::string(entries[i].name) + " (" + std::to_string(entries[i].value) + ")";
    }
    return text;
}

} // namespace

bool readEnum(const ContentValue& value, const EnumEntry* entries, std::size_t count,
              std::int64_t& out, ContentContext& context) {
    if (value.isString()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].name == value.asString()) {
                out = entries[i].value;
                return true;
            }
        }
    } else if (value.isInteger()) {
        for (std::size_t i = 0; i < count; ++i) {
            // Negative entries are ruled out before the cast, or -1 would equal the largest
            // unsigned number.
            const bool same =
                value.isUnsigned()
                    ? entries[i].value >= 0 &&
                          static_cast<std::uint64_t>(entries[i].value) == value.asUnsigned()
                    : entries[i].value == value.asInt();
            if (same) {
                out = entries[i].value;
                return true;
            }
        }
    } else {
        context.fail("expected a name or an integer, got " + value.kind());
        return false;
    }
    // Reached by a name or a number that matched no entry; the wrong kind has returned above.
    context.fail("unknown value " + value.text() + "; expected " + enumChoices(entries, count));
    return false;
}

} // namespace engine::detail

namespace engine {
// Reaches the registry through the node's scene; a type not found there gets the compiler's own
// name for it.
std::string componentTypeNameOf(const std::type_info& type, const Node& node) {
    const ComponentType* known = node.scene().engine().registry().find(type);
    return known ? known->name() : std::string(type.name());
}
} // namespace engine
