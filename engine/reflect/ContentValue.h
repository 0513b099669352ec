#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A value of a content file as a field reader sees it: a view into the parsed document that
// only the reader's own .cpp files know as JSON (see ContentJson.h), so that the many headers
// describing fields stay free of the JSON library. A missing member reads as null.
class ContentValue {
public:
    bool isNull() const;
    bool isBool() const;
    // Integers are numbers too; an unsigned one is a non-negative integer too large to be told
    // apart from a signed one by its sign alone.
    bool isInteger() const;
    bool isUnsigned() const;
    bool isNumber() const;
    bool isString() const;
    bool isList() const;
    bool isObject() const;

    bool asBool() const;
    std::int64_t asInt() const;
    std::uint64_t asUnsigned() const;
    double asNumber() const;
    const std::string& asString() const;

    // Elements of a list, members of an object; 0 for any other value.
    std::size_t size() const;
    ContentValue operator[](std::size_t index) const;
    bool has(std::string_view key) const;
    ContentValue member(std::string_view key) const;
    // An object's members in the order a reader walks them.
    std::vector<std::pair<std::string, ContentValue>> members() const;

    // "an integer", "a list", ... as fault texts name the kind of a value.
    std::string kind() const;
    // The value as it would be written in the file.
    std::string text() const;

private:
    friend struct ContentJson;
    explicit ContentValue(const void* value) : value_(value) {}
    const void* value_;
};

// Where a field writes its value for a probe or a copy of content: a slot of a document being
// built. Writing a scalar replaces the slot; append() and member() make it a list or an object.
class ContentWriter {
public:
    void setNull();
    void setBool(bool value);
    void setInt(std::int64_t value);
    void setUnsigned(std::uint64_t value);
    void setNumber(double value);
    void setString(std::string value);
    // An empty list, so that a list with no elements is still written as one.
    void setList();
    ContentWriter append();
    ContentWriter member(std::string_view key);

private:
    friend struct ContentJson;
    explicit ContentWriter(void* value) : value_(value) {}
    void* value_;
};

} // namespace engine
