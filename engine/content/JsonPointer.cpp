/*
 * Builds pointers step by step, each a '/' followed by an escaped key or a decimal index.
 */
#include "engine/content/JsonPointer.h"

namespace engine {

void appendPointerToken(std::string& pointer, std::string_view key) {
    pointer += '/';
    // Escaping in a single pass never touches its own output: "a/b~c" becomes "/a~1b~0c".
    for (const char c : key) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}

std::string pointerChild(const std::string& pointer, std::string_view key) {
    std::string out = pointer;
    appendPointerToken(out, key);
    return out;
}

std::string pointerChild(const std::string& pointer, std::size_t index) {
    return pointer + '/' + std::to_string(index);
}

} // namespace engine
