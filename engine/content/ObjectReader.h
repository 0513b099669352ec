#pragma once

#include "engine/content/ContentError.h"
#include "engine/reflect/ContentJson.h"

#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentContext;

// One object of a content file with known keys, read member by member. Faults are placed at
// JSON pointers below the object's own; a key nobody reads is refused rather than ignored, for
// a misspelt key must not quietly fall back to a default.
class ObjectReader {
public:
    // Faults go to `errors` as file and pointer.
    ObjectReader(const Json& object, std::string file, std::string pointer,
                 std::vector<ContentError>& errors);
    // Faults go to the field being read, which places them itself.
    ObjectReader(const Json& object, ContentContext& context);
    // Faults go to a reader of its own (one that reports a fault once however often it comes).
    using Sink = std::function<void(const std::string& pointer, std::string fault)>;
    ObjectReader(const Json& object, std::string pointer, Sink sink);

    const Json& json() const { return object_; }
    const std::string& pointer() const { return pointer_; }
    // The pointer to one member.
    std::string at(std::string_view key) const;
    void fail(const std::string& pointer, std::string fault);

    // The member, or nullptr when it is absent; either way the key is known from now on.
    const Json* member(std::string_view key);
    // The member, or nullptr after the fault "missing "key"" at the object.
    const Json* required(std::string_view key);

    // Refuses every key outside `keys` with "unknown key "k"", followed by "; " and `has` when
    // given ("a clip has name, length and loop"). `keyWord` names the keys where the object's
    // kind says more ("sprite key"). False when any was refused.
    bool onlyKeys(std::span<const std::string_view> keys, std::string_view has = {},
                  std::string_view keyWord = "key");
    bool onlyKeys(std::initializer_list<std::string_view> keys, std::string_view has = {},
                  std::string_view keyWord = "key") {
        return onlyKeys(std::span<const std::string_view>(keys.begin(), keys.size()), has, keyWord);
    }
    // Refuses, in the same words, every key that member() was not asked for.
    bool refuseUnknown(std::string_view has = {}, std::string_view keyWord = "key");

private:
    bool refuse(std::string_view key, std::string_view has, std::string_view keyWord);

    const Json& object_;
    std::string pointer_;
    Sink sink_;
    std::set<std::string, std::less<>> known_;
};

// "a, b and c", as a fault lists what an object may hold.
std::string listedKeys(std::span<const std::string_view> keys);

} // namespace engine
