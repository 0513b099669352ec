/*
 * Carries out the reads and writes of content values on nlohmann JSON, which ContentJson recovers
 * from the untyped pointer each view or writer holds. Neither owns anything, so the document must
 * outlive them. Lookups on a view fall back to a shared null instead of failing, while append()
 * and member() on a writer reshape the slot to fit.
 */
#include "engine/reflect/ContentValue.h"

#include "engine/reflect/ContentJson.h"

namespace engine {
namespace {

// The one null that every missing member reads as.
const Json& missing() {
    // Static because views keep its address; a local null would leave them dangling.
    static const Json null;
    return null;
}

} // namespace

bool ContentValue::isNull() const {
    return ContentJson::json(*this).is_null();
}
bool ContentValue::isBool() const {
    return ContentJson::json(*this).is_boolean();
}
// True for both signed and unsigned storage, so callers ask isUnsigned() next to choose the
// getter.
bool ContentValue::isInteger() const {
    return ContentJson::json(*this).is_number_integer();
}
bool ContentValue::isUnsigned() const {
    return ContentJson::json(*this).is_number_unsigned();
}
bool ContentValue::isNumber() const {
    return ContentJson::json(*this).is_number();
}
bool ContentValue::isString() const {
    return ContentJson::json(*this).is_string();
}
bool ContentValue::isList() const {
    return ContentJson::json(*this).is_array();
}
bool ContentValue::isObject() const {
    return ContentJson::json(*this).is_object();
}

bool ContentValue::asBool() const {
    return ContentJson::json(*this).get<bool>();
}
// Any stored number is converted by a plain cast, without a range check, so callers check the
// range first; a string or a list throws.
std::int64_t ContentValue::asInt() const {
    return ContentJson::json(*this).get<std::int64_t>();
}
std::uint64_t ContentValue::asUnsigned() const {
    return ContentJson::json(*this).get<std::uint64_t>();
}
double ContentValue::asNumber() const {
    return ContentJson::json(*this).get<double>();
}
// The reference points into the document, so it costs no copy but lasts only as long as the string
// there. Throws on any other kind.
const std::string& ContentValue::asString() const {
    return ContentJson::json(*this).get_ref<const std::string&>();
}

std::size_t ContentValue::size() const {
    const Json& j = ContentJson::json(*this);
    // The library gives a string or a number size 1, hence the test for a container.
    return j.is_array() || j.is_object() ? j.size() : 0;
}

ContentValue ContentValue::operator[](std::size_t index) const {
    const Json& j = ContentJson::json(*this);
    // Both branches are const lvalues, so view() takes the address of the element itself and not
    // of a temporary copy. The bounds test is needed because the library does not check a const
    // index.
    return ContentJson::view(j.is_array() && index < j.size() ? j[index] : missing());
}

bool ContentValue::has(std::string_view key) const {
    const Json& j = ContentJson::json(*this);
    return j.is_object() && j.find(key) != j.end();
}

// A member written as null and an absent one look alike here; has() tells them apart.
ContentValue ContentValue::member(std::string_view key) const {
    const Json& j = ContentJson::json(*this);
    if (!j.is_object()) {
        return ContentJson::view(missing());
    }
    const auto it = j.find(key);
    return ContentJson::view(it == j.end() ? missing() : *it);
}

std::vector<std::pair<std::string, ContentValue>> ContentValue::members() const {
    std::vector<std::pair<std::string, ContentValue>> out;
    const Json& j = ContentJson::json(*this);
    if (j.is_object()) {
        out.reserve(j.size());
        // Json keeps its members sorted by key, so this order is alphabetical, not that of the
        // file.
        for (const auto& [key, value] : j.items()) {
            out.emplace_back(key, ContentJson::view(value));
        }
    }
    return out;
}

std::string ContentValue::kind() const {
    return detail::jsonKind(ContentJson::json(*this));
}

std::string ContentValue::text() const {
    return ContentJson::json(*this).dump();
}

void ContentWriter::setNull() {
    ContentJson::json(*this) = nullptr;
}
void ContentWriter::setBool(bool value) {
    ContentJson::json(*this) = value;
}
void ContentWriter::setInt(std::int64_t value) {
    ContentJson::json(*this) = value;
}
void ContentWriter::setUnsigned(std::uint64_t value) {
    ContentJson::json(*this) = value;
}
void ContentWriter::setNumber(double value) {
    ContentJson::json(*this) = value;
}
void ContentWriter::setString(std::string value) {
    ContentJson::json(*this) = std::move(value);
}
void ContentWriter::setList() {
    ContentJson::json(*this) = Json::array();
}

ContentWriter ContentWriter::append() {
    Json& j = ContentJson::json(*this);
    if (!j.is_array()) {
        j = Json::array();
    }
    // Growing the array may move its elements, so finish with one appended writer before appending
    // the next.
    j.push_back(nullptr);
    return ContentJson::writer(j.back());
}

ContentWriter ContentWriter::member(std::string_view key) {
    Json& j = ContentJson::json(*this);
    if (!j.is_object()) {
        j = Json::object();
    }
    // Creates the member as null if absent; an existing one is kept and handed out again.
    return ContentJson::writer(j[std::string(key)]);
}

namespace detail {

std::string jsonKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    // Signedness is a matter of storage, so both read the same to authors; 5.0 is stored as a
    // float and is "a number".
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

} // namespace detail
} // namespace engine
