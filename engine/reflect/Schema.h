#pragma once

#include "engine/reflect/ComponentType.h"
#include "engine/reflect/DeclaredName.h"
#include "engine/reflect/FieldValue.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// A field that is a data member of component class C.
template <class C, class V> class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V C::*member) : FieldInfo(std::move(name)), member_(member) {}

    std::string typeName() const override { return FieldValue<V>::typeName(); }
    bool read(Component& component, const ContentValue& value,
              ContentContext& context) const override {
        return FieldValue<V>::read(self(component).*member_, value, context);
    }
    void write(const Component& component, ContentWriter out) const override {
        FieldValue<V>::write(self(component).*member_, out);
    }
    void copy(Component& to, const Component& from, const CopyMap& map) const override {
        FieldValue<V>::copy(self(to).*member_, self(from).*member_, map);
    }

private:
    static C& self(Component& c) { return static_cast<C&>(c); }
    static const C& self(const Component& c) { return static_cast<const C&>(c); }
    V C::*member_;
};

// A field that is a getter and an optional setter of component class C: the name content and
// probes know, over storage the class keeps to itself. Without a setter it is read-only.
template <class C, class V, class R, class A> class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string name, R (C::*get)() const, void (C::*set)(A))
        : FieldInfo(std::move(name)), get_(get), set_(set) {}

    std::string typeName() const override { return FieldValue<V>::typeName(); }
    bool read(Component& component, const ContentValue& value,
              ContentContext& context) const override {
        if (!set_) {
            context.fail("is read-only");
            return false;
        }
        V read = (self(component).*get_)();
        if (!FieldValue<V>::read(read, value, context)) {
            return false;
        }
        (self(component).*set_)(std::move(read));
        return true;
    }
    void write(const Component& component, ContentWriter out) const override {
        FieldValue<V>::write((self(component).*get_)(), out);
    }
    void copy(Component& to, const Component& from, const CopyMap& map) const override {
        if (set_) {
            V copied{};
            FieldValue<V>::copy(copied, (self(from).*get_)(), map);
            (self(to).*set_)(std::move(copied));
        }
    }
    bool settable() const override { return set_ != nullptr; }

private:
    static C& self(Component& c) { return static_cast<C&>(c); }
    static const C& self(const Component& c) { return static_cast<const C&>(c); }
    R (C::*get_)() const;
    void (C::*set_)(A);
};

namespace detail {
template <class A> constexpr OpArgumentKind opKindOf() {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, int>) {
        return OpArgumentKind::Int;
    } else if constexpr (std::is_same_v<B, float>) {
        return OpArgumentKind::Float;
    } else if constexpr (std::is_same_v<B, std::string>) {
        return OpArgumentKind::String;
    } else if constexpr (std::is_same_v<B, Node*> || std::is_same_v<B, Node>) {
        return OpArgumentKind::Node;
    } else {
        static_assert(sizeof(A) == 0, "an operation takes no argument or one int, float, "
                                      "std::string or Node* argument");
    }
}
} // namespace detail

// The one description of a component type: its fields and its bindable operations.
//
//   void FirstPersonPlayer::describe(Schema<FirstPersonPlayer>& s) {
//       s.field<&FirstPersonPlayer::walkingSpeed>()
//        .op("PlayerRotation", &FirstPersonPlayer::PlayerRotation);
//   }
template <class T> class Schema {
public:
    explicit Schema(ComponentType& type) : type_(type) {}

    template <class V, class C> Schema& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return add(
            std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member)));
    }

    // A value under a field name, read and set through the type's own operations:
    //   s.property("weapon", &EquipmentManager::wearsWeapon, &EquipmentManager::setWearsWeapon)
    template <class C, class R, class D, class A>
    Schema& property(std::string name, R (C::*get)() const, void (D::*set)(A)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>);
        using V = std::remove_cvref_t<R>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<A>>,
                      "a property's setter takes the value its getter returns");
        return add(std::make_unique<PropertyField<T, V, R, A>>(
            std::move(name), static_cast<R (T::*)() const>(get), static_cast<void (T::*)(A)>(set)));
    }
    // A value content and probes can read but never set.
    template <class C, class R> Schema& property(std::string name, R (C::*get)() const) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cvref_t<R>;
        return add(std::make_unique<PropertyField<T, V, R, const V&>>(
            std::move(name), static_cast<R (T::*)() const>(get), nullptr));
    }

    // The number the scene files each component under (see ComponentType::key), read by a
    // getter of the type: s.key<&Item::itemId>(). The setter that changes it calls
    // Scene::rekey.
    template <auto Get> Schema& key() {
        type_.setKey(
            [](const Component& c) { return static_cast<int>((static_cast<const T&>(c).*Get)()); });
        return *this;
    }

    // Marks the field or property just described as runtime state (see FieldInfo::runtime).
    Schema& runtime() {
        if (!last_) {
            throw std::logic_error(type_.name() + ": runtime() follows a field or property");
        }
        last_->markRuntime();
        return *this;
    }

    // A field content names as the member is named: s.field<&Door::locked>() is "locked".
    template <auto Member> Schema& field() {
        return field(std::string(memberNameOf<Member>()), Member);
    }

    template <class C> Schema& op(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        last_ = nullptr;
        type_.addOp({std::move(name), OpArgumentKind::None,
                     [fn](Component& c, const OpArgument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A> Schema& op(std::string name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        constexpr OpArgumentKind kind = detail::opKindOf<A>();
        last_ = nullptr;
        type_.addOp({std::move(name), kind, [fn](Component& c, const OpArgument& arg) {
                         using B = std::remove_cvref_t<A>;
                         if constexpr (std::is_same_v<B, Node>) {
                             (static_cast<T&>(c).*fn)(*std::get<Node*>(arg));
                         } else {
                             (static_cast<T&>(c).*fn)(std::get<B>(arg));
                         }
                     }});
        return *this;
    }

    // What the type cannot work without, checked by the content check on every scene that
    // holds one (see SceneNeed); `what` says what the node is for, in the check's message.
    // A node by name, or by slash path from a scene root:
    Schema& needsNode(std::string path, std::string what = {}) {
        return need(
            {.kind = SceneNeed::Kind::Node, .path = std::move(path), .what = std::move(what)});
    }
    // A node by slash path below the component's own node:
    Schema& needsChild(std::string path, std::string what = {}) {
        return need(
            {.kind = SceneNeed::Kind::Child, .path = std::move(path), .what = std::move(what)});
    }
    // An active node with that tag:
    Schema& needsTag(std::string tag, std::string what = {}) {
        return need(
            {.kind = SceneNeed::Kind::Tag, .path = std::move(tag), .what = std::move(what)});
    }
    // A parameter of the Animator on the node at a child path (empty: the component's node):
    Schema& needsChildParameter(std::string path, std::string name, ParameterKind kind,
                                AnimatorPresence presence = AnimatorPresence::Required) {
        return need({.kind = SceneNeed::Kind::Parameter,
                     .path = std::move(path),
                     .belowOwnNode = true,
                     .parameter = std::move(name),
                     .parameterKind = kind,
                     .presence = presence});
    }
    // A parameter of the Animator on the node found by name or by path from a scene root:
    Schema& needsNodeParameter(std::string path, std::string name, ParameterKind kind,
                               AnimatorPresence presence = AnimatorPresence::Required) {
        return need({.kind = SceneNeed::Kind::Parameter,
                     .path = std::move(path),
                     .belowOwnNode = false,
                     .parameter = std::move(name),
                     .parameterKind = kind,
                     .presence = presence});
    }

    // A component of the registered type `component` on the node at a child path (empty: the
    // component's own node); with `anywhereBelow`, on that node or any node below it:
    Schema& needsComponent(std::string path, std::string component, std::string what = {},
                           bool anywhereBelow = false) {
        return need({.kind = SceneNeed::Kind::Component,
                     .path = std::move(path),
                     .component = std::move(component),
                     .anywhereBelow = anywhereBelow,
                     .what = std::move(what)});
    }
    // The component's own node tagged with one of `tags`:
    Schema& needsOwnTag(std::vector<std::string> tags, std::string what = {}) {
        return need(
            {.kind = SceneNeed::Kind::OwnTag, .tags = std::move(tags), .what = std::move(what)});
    }
    // A child of the component's own node at `index`, counted from 0:
    Schema& needsChildAt(int index, std::string what = {}) {
        return need({.kind = SceneNeed::Kind::ChildAt, .index = index, .what = std::move(what)});
    }

    ComponentType& type() { return type_; }

private:
    Schema& add(std::unique_ptr<FieldInfo> field) {
        last_ = field.get();
        type_.addField(std::move(field));
        return *this;
    }
    Schema& need(SceneNeed need) {
        last_ = nullptr;
        type_.addNeed(std::move(need));
        return *this;
    }

    ComponentType& type_;
    FieldInfo* last_ = nullptr;
};

} // namespace engine
