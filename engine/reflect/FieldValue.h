#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldInfo.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A path of an asset under content/ (a sprite, a clip, a mesh), checked when content is read.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

// How a value of type V is read from content, written out and copied. One specialisation per
// kind of value a component field can hold.
template <class V, class Enable = void> struct FieldValue;

namespace detail {
std::string jsonKind(const Json& value);
bool readFloats(const Json& value, float* out, int count, ContentContext& context);
} // namespace detail

template <> struct FieldValue<bool> {
    static std::string typeName() { return "bool"; }
    static bool read(bool& out, const Json& v, ContentContext& context) {
        if (!v.is_boolean()) {
            context.fail("expected a bool, got " + detail::jsonKind(v));
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    static Json write(bool v) { return v; }
    static void copy(bool& to, const bool& from, const CopyMap&) { to = from; }
};

template <class I>
struct FieldValue<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string typeName() { return "int"; }
    static bool read(I& out, const Json& v, ContentContext& context) {
        if (!v.is_number_integer()) {
            context.fail("expected an integer, got " + detail::jsonKind(v));
            return false;
        }
        if (v.is_number_unsigned()
                ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                : (v.get<std::int64_t>() < std::numeric_limits<I>::min() ||
                   v.get<std::int64_t>() > std::numeric_limits<I>::max())) {
            context.fail("integer " + v.dump() + " is out of range");
            return false;
        }
        out = v.get<I>();
        return true;
    }
    static Json write(I v) { return v; }
    static void copy(I& to, const I& from, const CopyMap&) { to = from; }
};

template <class F> struct FieldValue<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string typeName() { return "float"; }
    static bool read(F& out, const Json& v, ContentContext& context) {
        if (!v.is_number()) {
            context.fail("expected a number, got " + detail::jsonKind(v));
            return false;
        }
        out = v.get<F>();
        return true;
    }
    static Json write(F v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
    static void copy(F& to, const F& from, const CopyMap&) { to = from; }
};

// Enumerations are written as their integer value, as the game's tables number them.
template <class E> struct FieldValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static std::string typeName() { return "enum (int)"; }
    static bool read(E& out, const Json& v, ContentContext& context) {
        U u{};
        if (!FieldValue<U>::read(u, v, context)) {
            return false;
        }
        out = static_cast<E>(u);
        return true;
    }
    static Json write(E v) { return static_cast<U>(v); }
    static void copy(E& to, const E& from, const CopyMap&) { to = from; }
};

template <> struct FieldValue<std::string> {
    static std::string typeName() { return "string"; }
    static bool read(std::string& out, const Json& v, ContentContext& context) {
        if (!v.is_string()) {
            context.fail("expected a string, got " + detail::jsonKind(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    static Json write(const std::string& v) { return v; }
    static void copy(std::string& to, const std::string& from, const CopyMap&) { to = from; }
};

template <> struct FieldValue<AssetPath> {
    static std::string typeName() { return "asset path"; }
    static bool read(AssetPath& out, const Json& v, ContentContext& context) {
        if (v.is_null()) {
            out = {};
            return true;
        }
        if (!v.is_string()) {
            context.fail("expected an asset path, got " + detail::jsonKind(v));
            return false;
        }
        if (!context.checkAsset(v.get<std::string>())) {
            return false;
        }
        out.path = v.get<std::string>();
        return true;
    }
    static Json write(const AssetPath& v) { return v.empty() ? Json(nullptr) : Json(v.path); }
    static void copy(AssetPath& to, const AssetPath& from, const CopyMap&) { to = from; }
};

// Vectors and colours are arrays of numbers; a colour may leave out alpha (1).
template <glm::length_t N> struct FieldValue<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string typeName() { return N == 4 ? "colour or vec4" : "vec" + std::to_string(N); }
    static bool read(V& out, const Json& v, ContentContext& context) {
        float values[4] = {0, 0, 0, 1};
        const bool alphaOptional = N == 4 && v.is_array() && v.size() == 3;
        if (!detail::readFloats(v, values, alphaOptional ? 3 : N, context)) {
            return false;
        }
        for (glm::length_t i = 0; i < N; ++i) {
            out[i] = values[i];
        }
        return true;
    }
    static Json write(const V& v) {
        Json j = Json::array();
        for (glm::length_t i = 0; i < N; ++i) {
            j.push_back(v[i]);
        }
        return j;
    }
    static void copy(V& to, const V& from, const CopyMap&) { to = from; }
};

// A rotation is written as Euler angles in degrees [x, y, z].
template <> struct FieldValue<quat> {
    static std::string typeName() { return "rotation (euler degrees)"; }
    static bool read(quat& out, const Json& v, ContentContext& context) {
        float e[3];
        if (!detail::readFloats(v, e, 3, context)) {
            return false;
        }
        out = quatFromEuler({e[0], e[1], e[2]});
        return true;
    }
    static Json write(const quat& q) { return FieldValue<vec3>::write(eulerFromQuat(q)); }
    static void copy(quat& to, const quat& from, const CopyMap&) { to = from; }
};

template <> struct FieldValue<Ref<Node>> {
    static std::string typeName() { return "node"; }
    static bool read(Ref<Node>& out, const Json& v, ContentContext& context) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        Node* node = context.resolveNode(v);
        if (!node) {
            return false;
        }
        out = node;
        return true;
    }
    static Json write(const Ref<Node>& v) { return v ? Json(v->path()) : Json(nullptr); }
    static void copy(Ref<Node>& to, const Ref<Node>& from, const CopyMap& map) {
        Object* mapped = map.find(from.get());
        to = mapped ? static_cast<Node*>(mapped) : from.get();
    }
};

std::string componentTypeNameOf(const std::type_info& type, const Node& node);

// A reference to a component: the path of its node; the node's first component of that type.
template <class T> struct FieldValue<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return "component"; }
    static bool read(Ref<T>& out, const Json& v, ContentContext& context) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        Node* node = context.resolveNode(v);
        if (!node) {
            return false;
        }
        T* component = node->getComponent<T>();
        if (!component) {
            context.fail("node " + node->path() + " has no " +
                         componentTypeNameOf(typeid(T), *node));
            return false;
        }
        out = component;
        return true;
    }
    static Json write(const Ref<T>& v) { return v ? Json(v->node().path()) : Json(nullptr); }
    static void copy(Ref<T>& to, const Ref<T>& from, const CopyMap& map) {
        Object* mapped = map.find(from.get());
        to = mapped ? static_cast<T*>(mapped) : from.get();
    }
};

template <class V> struct FieldValue<std::vector<V>> {
    static std::string typeName() { return "list of " + FieldValue<V>::typeName(); }
    static bool read(std::vector<V>& out, const Json& v, ContentContext& context);
    static Json write(const std::vector<V>& v) {
        Json j = Json::array();
        for (const V& item : v) {
            j.push_back(FieldValue<V>::write(item));
        }
        return j;
    }
    static void copy(std::vector<V>& to, const std::vector<V>& from, const CopyMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            FieldValue<V>::copy(to[i], from[i], map);
        }
    }
};

// Faults inside a list name the element: the context is told which index is being read.
class ListContext : public ContentContext {
public:
    ListContext(ContentContext& outer, std::size_t index) : outer_(outer), index_(index) {}
    Node* resolveNode(const Json& reference) override { return outer_.resolveNode(reference); }
    bool checkAsset(const std::string& path) override { return outer_.checkAsset(path); }
    void fail(std::string fault) override {
        outer_.fail("element " + std::to_string(index_) + ": " + std::move(fault));
    }

private:
    ContentContext& outer_;
    std::size_t index_;
};

template <class V>
bool FieldValue<std::vector<V>>::read(std::vector<V>& out, const Json& v, ContentContext& context) {
    if (!v.is_array()) {
        context.fail("expected a list, got " + detail::jsonKind(v));
        return false;
    }
    std::vector<V> items(v.size());
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ListContext element(context, i);
        ok = FieldValue<V>::read(items[i], v[i], element) && ok;
    }
    if (ok) {
        out = std::move(items);
    }
    return ok;
}

} // namespace engine
