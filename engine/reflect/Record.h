#pragma once

#include "engine/reflect/DeclaredName.h"
#include "engine/reflect/FieldValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The fields of a plain record that a component holds by value, most often in a list (the
// entries of a carousel). Content writes a record as an object of its fields; a field left out
// keeps the record's default, and a name the record has not got is refused. The record lists
// its fields once, the way a component does:
//
//   struct Entry {
//       std::string name;
//       float price = 0;
//       static void describe(RecordSchema<Entry>& s) {
//           s.field<&Entry::name>().field<&Entry::price>();
//       }
//   };
template <class R> class RecordSchema {
public:
    struct Member {
        std::string name;
        std::function<bool(R&, const ContentValue&, ContentContext&)> read;
        std::function<void(const R&, ContentWriter)> write;
        std::function<void(R&, const R&, const CopyMap&)> copy;
    };

    template <class V> RecordSchema& field(std::string name, V R::*member) {
        members_.push_back(
            {std::move(name),
             [member](R& r, const ContentValue& v, ContentContext& context) {
                 return FieldValue<V>::read(r.*member, v, context);
             },
             [member](const R& r, ContentWriter out) { FieldValue<V>::write(r.*member, out); },
             [member](R& to, const R& from, const CopyMap& map) {
                 FieldValue<V>::copy(to.*member, from.*member, map);
             }});
        return *this;
    }
    // A field content names as the member is named.
    template <auto M> RecordSchema& field() { return field(std::string(memberNameOf<M>()), M); }

    const Member* find(std::string_view name) const {
        for (const Member& member : members_) {
            if (member.name == name) {
                return &member;
            }
        }
        return nullptr;
    }
    const std::vector<Member>& members() const { return members_; }

    // The record's own description, made once.
    static const RecordSchema& of() {
        static const RecordSchema schema = [] {
            RecordSchema made;
            R::describe(made);
            return made;
        }();
        return schema;
    }

private:
    std::vector<Member> members_;
};

template <class R>
concept Record = requires(RecordSchema<R>& s) {
    R::describe(s);
};

// Faults inside a record name the field being read.
class MemberContext : public ContentContext {
public:
    MemberContext(ContentContext& outer, std::string_view member)
        : outer_(outer), member_(member) {}
    Node* resolveNode(const ContentValue& reference) override {
        return outer_.resolveNode(reference);
    }
    bool checkAsset(const std::string& path) override { return outer_.checkAsset(path); }
    void fail(std::string fault) override {
        outer_.fail(std::string(member_) + ": " + std::move(fault));
    }

private:
    ContentContext& outer_;
    std::string_view member_;
};

template <Record R> struct FieldValue<R> {
    static std::string typeName() { return std::string(typeNameOf<R>()); }
    static bool read(R& out, const ContentValue& v, ContentContext& context) {
        const RecordSchema<R>& schema = RecordSchema<R>::of();
        if (!v.isObject()) {
            context.fail("expected " + typeName() + " {" + names(schema) + "}, got " + v.kind());
            return false;
        }
        R record{};
        bool ok = true;
        for (const auto& [name, value] : v.members()) {
            const auto* member = schema.find(name);
            if (!member) {
                context.fail("unknown field \"" + name + "\": " + typeName() + " has " +
                             names(schema));
                ok = false;
                continue;
            }
            MemberContext inner(context, member->name);
            ok = member->read(record, value, inner) && ok;
        }
        if (ok) {
            out = std::move(record);
        }
        return ok;
    }
    static void write(const R& v, ContentWriter out) {
        for (const auto& member : RecordSchema<R>::of().members()) {
            member.write(v, out.member(member.name));
        }
    }
    static void copy(R& to, const R& from, const CopyMap& map) {
        for (const auto& member : RecordSchema<R>::of().members()) {
            member.copy(to, from, map);
        }
    }

private:
    static std::string names(const RecordSchema<R>& schema) {
        std::string text;
        for (const auto& member : schema.members()) {
            text += (text.empty() ? "" : ", ") + member.name;
        }
        return text;
    }
};

} // namespace engine
