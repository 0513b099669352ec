/*
 * Converts component field values between content and C++ types, and copies them from one
 * component to another. The compiler picks a FieldValue specialisation by the field's type, and
 * each offers the same four static functions: typeName, read, write and copy. A reader that fails
 * returns false and leaves its target as it was, the fault having been reported through the
 * context. Lists delegate to the specialisation of their element type, so they may nest.
 * References are the values whose copy consults the CopyMap, directly or as list elements.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ContentValue.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldInfo.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A path of an asset under content/ (a sprite, a clip, a mesh), checked when content is read.
struct AssetPath {
    // Empty means no asset, which content writes as null.
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

// How a value of type V is read from content, written out and copied. One specialisation per
// kind of value a component field can hold.
template <class V, class Enable = void> struct FieldValue;

namespace detail {
// Fills `out` with exactly `count` finite numbers; on failure it may be partly filled.
bool readFloats(const ContentValue& value, float* out, int count, ContentContext& context);
// False after a fault unless the value is an integer from min to max: the bounds of the field's
// own type, whose widest values need both a signed floor and an unsigned ceiling.
bool readInteger(const ContentValue& value, std::int64_t min, std::uint64_t max,
                 ContentContext& context);
// One value of an enumeration as the reader compares it, whatever the enumeration's own type.
struct EnumEntry {
    std::string_view name;
    // Wide enough to hold negative enumerators and to let one compiled reader serve the
    // enumerations.
    std::int64_t value;
};
bool readEnum(const ContentValue& value, const EnumEntry* entries, std::size_t count,
              std::int64_t& out, ContentContext& context);
// Satisfied when enumNames() is found by argument-dependent lookup, which is why it has to sit in
// the enumeration's own namespace.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    enumNames(E{});
};
} // namespace detail

template <> struct FieldValue<bool> {
    static std::string typeName() { return "bool"; }
    static bool read(bool& out, const ContentValue& v, ContentContext& context) {
        // No conversion from numbers: 0 and 1 are refused.
        if (!v.isBool()) {
            context.fail("expected a bool, got " + v.kind());
            return false;
        }
        out = v.asBool();
        return true;
    }
    static void write(bool v, ContentWriter out) { out.setBool(v); }
    static void copy(bool& to, const bool& from, const CopyMap&) { to = from; }
};

template <class I>
struct FieldValue<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string typeName() { return "int"; }
    static bool read(I& out, const ContentValue& v, ContentContext& context) {
        if (!detail::readInteger(v, static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                                 static_cast<std::uint64_t>(std::numeric_limits<I>::max()),
                                 context)) {
            return false;
        }
        // The range check has already passed, so neither the getter nor the cast can lose digits.
        out = std::is_signed_v<I> ? static_cast<I>(v.asInt()) : static_cast<I>(v.asUnsigned());
        return true;
    }
    static void write(I v, ContentWriter out) {
        // Keeps the top half of a 64-bit unsigned range from being written as negative numbers.
        if constexpr (std::is_signed_v<I>) {
            out.setInt(v);
        } else {
            out.setUnsigned(v);
        }
    }
    static void copy(I& to, const I& from, const CopyMap&) { to = from; }
};

template <class F> struct FieldValue<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string typeName() { return "float"; }
    static bool read(F& out, const ContentValue& v, ContentContext& context) {
        // Integers count as numbers, so content may write 3 for 3.0.
        if (!v.isNumber()) {
            context.fail("expected a number, got " + v.kind());
            return false;
        }
        out = static_cast<F>(v.asNumber());
        return true;
    }
    static void write(F v, ContentWriter out) {
        // JSON has no spelling for infinity or NaN, so a probe sees null for them.
        if (std::isfinite(v)) {
            out.setNumber(static_cast<double>(v));
        } else {
            out.setNull();
        }
    }
    static void copy(F& to, const F& from, const CopyMap&) { to = from; }
};

// Content writes an enumeration by name or by number; probes write the number, as the game's
// tables number them. The names come from the enumNames() declared beside the enumeration.
template <class E> struct FieldValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Stops the build with a readable message where the missing names would otherwise surface as
    // an error inside read().
    static_assert(detail::NamedEnum<E>,
                  "an enumeration held by a field declares its names: see EnumNames.h");
    static std::string typeName() { return "enum (name or int)"; }
    static bool read(E& out, const ContentValue& v, ContentContext& context) {
        static constexpr auto names = enumNames(E{});
        // Both tables are built at compile time. The second widens each value to 64 bits, so that
        // the matching can live in readEnum, outside the template.
        static constexpr auto entries = [] {
            std::array<detail::EnumEntry, names.size()> table{};
            for (std::size_t i = 0; i < names.size(); ++i) {
                table[i] = {names[i].name, static_cast<std::int64_t>(names[i].value)};
            }
            return table;
        }();
        // A separate variable, so that `out` changes only once a match is found.
        std::int64_t value = 0;
        if (!detail::readEnum(v, entries.data(), entries.size(), value, context)) {
            return false;
        }
        // The number came from the table, so it is one of the declared enumerators.
        out = static_cast<E>(value);
        return true;
    }
    static void write(E v, ContentWriter out) {
        // Goes through the integer specialisation, which picks signed or unsigned output:
        // ItemType::Shield, the second enumerator, is written as 1.
        FieldValue<std::underlying_type_t<E>>::write(static_cast<std::underlying_type_t<E>>(v),
                                                     out);
    }
    static void copy(E& to, const E& from, const CopyMap&) { to = from; }
};

template <> struct FieldValue<std::string> {
    static std::string typeName() { return "string"; }
    static bool read(std::string& out, const ContentValue& v, ContentContext& context) {
        if (!v.isString()) {
            context.fail("expected a string, got " + v.kind());
            return false;
        }
        out = v.asString();
        return true;
    }
    static void write(const std::string& v, ContentWriter out) { out.setString(v); }
    static void copy(std::string& to, const std::string& from, const CopyMap&) { to = from; }
};

template <> struct FieldValue<AssetPath> {
    static std::string typeName() { return "asset path"; }
    static bool read(AssetPath& out, const ContentValue& v, ContentContext& context) {
        // Null clears the path, mirroring write(), which turns an empty path into null. A member
        // that is absent reads as null too.
        if (v.isNull()) {
            out = {};
            return true;
        }
        if (!v.isString()) {
            context.fail("expected an asset path, got " + v.kind());
            return false;
        }
        // checkAsset has reported the reason itself, so no second fault is added here.
        if (!context.checkAsset(v.asString())) {
            return false;
        }
        out.path = v.asString();
        return true;
    }
    static void write(const AssetPath& v, ContentWriter out) {
        if (v.empty()) {
            out.setNull();
        } else {
            out.setString(v.path);
        }
    }
    static void copy(AssetPath& to, const AssetPath& from, const CopyMap&) { to = from; }
};

// Vectors and colours are arrays of numbers; a colour may leave out alpha (1).
template <glm::length_t N> struct FieldValue<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string typeName() { return N == 4 ? "colour or vec4" : "vec" + std::to_string(N); }
    static bool read(V& out, const ContentValue& v, ContentContext& context) {
        // The last 1 is the alpha a three-number colour ends up with: [1, 0.5, 0] becomes (1, 0.5,
        // 0, 1).
        float values[4] = {0, 0, 0, 1};
        // Only four-component values get this allowance; a vec3 given two numbers is still
        // refused.
        const bool alphaOptional = N == 4 && v.isList() && v.size() == 3;
        if (!detail::readFloats(v, values, alphaOptional ? 3 : N, context)) {
            return false;
        }
        for (glm::length_t i = 0; i < N; ++i) {
            out[i] = values[i];
        }
        return true;
    }
    static void write(const V& v, ContentWriter out) {
        // Starts from an empty list, since append() would otherwise add to a list the slot already
        // held.
        out.setList();
        for (glm::length_t i = 0; i < N; ++i) {
            // Each component goes through the float writer, so one that is not finite becomes
            // null.
            FieldValue<float>::write(v[i], out.append());
        }
    }
    static void copy(V& to, const V& from, const CopyMap&) { to = from; }
};

// A rotation is written as Euler angles in degrees [x, y, z].
template <> struct FieldValue<quat> {
    static std::string typeName() { return "rotation (euler degrees)"; }
    static bool read(quat& out, const ContentValue& v, ContentContext& context) {
        float e[3];
        if (!detail::readFloats(v, e, 3, context)) {
            return false;
        }
        // Conversion happens only after all three angles have been read.
        out = quatFromEuler({e[0], e[1], e[2]});
        return true;
    }
    static void write(const quat& q, ContentWriter out) {
        // The angles may differ from those in the content, because one rotation has several Euler
        // spellings.
        FieldValue<vec3>::write(eulerFromQuat(q), out);
    }
    static void copy(quat& to, const quat& from, const CopyMap&) { to = from; }
};

template <> struct FieldValue<Ref<Node>> {
    static std::string typeName() { return "node"; }
    static bool read(Ref<Node>& out, const ContentValue& v, ContentContext& context) {
        // An explicit null means no node and is no fault, unlike a path that cannot be resolved.
        if (v.isNull()) {
            out.reset();
            return true;
        }
        // A null result has been reported by the context, so the reader just returns.
        Node* node = context.resolveNode(v);
        if (!node) {
            return false;
        }
        out = node;
        return true;
    }
    static void write(const Ref<Node>& v, ContentWriter out) {
        if (v) {
            out.setString(v->path());
        } else {
            out.setNull();
        }
    }
    static void copy(Ref<Node>& to, const Ref<Node>& from, const CopyMap& map) {
        Object* mapped = map.find(from.get());
        // A node that was copied along is replaced by its copy; one outside the copied part is
        // still shared with the original. The cast relies on the map pairing a node with a node.
        to = mapped ? static_cast<Node*>(mapped) : from.get();
    }
};

// Defined in the .cpp file, where the engine and registry headers are included.
std::string componentTypeNameOf(const std::type_info& type, const Node& node);

// A reference to a component: the path of its node; the node's first component of that type.
template <class T> struct FieldValue<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return "component"; }
    static bool read(Ref<T>& out, const ContentValue& v, ContentContext& context) {
        if (v.isNull()) {
            out.reset();
            return true;
        }
        Node* node = context.resolveNode(v);
        if (!node) {
            return false;
        }
        // Content names only the node, so where it carries several components of type T the later
        // ones cannot be reached this way.
        T* component = node->getComponent<T>();
        if (!component) {
            // Unlike an unresolved node, this fault is known only here, so it must be reported
            // here.
            context.fail("node " + node->path() + " has no " +
                         componentTypeNameOf(typeid(T), *node));
            return false;
        }
        out = component;
        return true;
    }
    static void write(const Ref<T>& v, ContentWriter out) {
        if (v) {
            // Writes the owner's path, the same form read() resolves; which component it was is
            // not recorded.
            out.setString(v->node().path());
        } else {
            out.setNull();
        }
    }
    static void copy(Ref<T>& to, const Ref<T>& from, const CopyMap& map) {
        // Same rule as for nodes: the copied counterpart if the map has one, else the original
        // component.
        Object* mapped = map.find(from.get());
        to = mapped ? static_cast<T*>(mapped) : from.get();
    }
};

template <class V> struct FieldValue<std::vector<V>> {
    static std::string typeName() { return "list of " + FieldValue<V>::typeName(); }
    // Defined below, after ListContext, which it needs.
    static bool read(std::vector<V>& out, const ContentValue& v, ContentContext& context);
    static void write(const std::vector<V>& v, ContentWriter out) {
        out.setList();
        for (const V& item : v) {
            FieldValue<V>::write(item, out.append());
        }
    }
    static void copy(std::vector<V>& to, const std::vector<V>& from, const CopyMap& map) {
        // Drops surplus elements or adds default ones, so both lists have the same length before
        // copying.
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            // Copying element by element lets references in the list be remapped; assigning the
            // whole vector would leave them on the originals.
            FieldValue<V>::copy(to[i], from[i], map);
        }
    }
};

// Faults inside a list name the element: the context is told which index is being read.
class ListContext : public ContentContext {
public:
    // Keeps only a reference to the outer context, so it is built for one element and must not
    // outlive that read.
    ListContext(ContentContext& outer, std::size_t index) : outer_(outer), index_(index) {}
    Node* resolveNode(const ContentValue& reference) override {
        return outer_.resolveNode(reference);
    }
    bool checkAsset(const std::string& path) override { return outer_.checkAsset(path); }
    void fail(std::string fault) override {
        // In nested lists each level adds its prefix in front, outermost first: "element 2:
        // element 0: expected a bool, got null".
        outer_.fail("element " + std::to_string(index_) + ": " + std::move(fault));
    }

private:
    ContentContext& outer_;
    std::size_t index_;
};

// Reads into a fresh list and moves it over `out` only if every element fitted. An empty list is
// valid and empties the field.
template <class V>
bool FieldValue<std::vector<V>>::read(std::vector<V>& out, const ContentValue& v,
                                      ContentContext& context) {
    if (!v.isList()) {
        context.fail("expected a list, got " + v.kind());
        return false;
    }
    std::vector<V> items(v.size());
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ListContext element(context, i);
        // The read stands before `&& ok` so that it still runs after a failure. For a list of
        // strings, ["a", 3, true] reports elements 1 and 2 in one pass; the other order would stop
        // at the first fault.
        ok = FieldValue<V>::read(items[i], v[i], element) && ok;
    }
    if (ok) {
        out = std::move(items);
    }
    return ok;
}

} // namespace engine
