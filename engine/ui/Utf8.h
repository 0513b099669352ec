#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Counting and cutting UTF-8 text by characters (code points) rather than bytes, for text
// fields whose limits and deletions must never split a character. Bytes that are not valid
// UTF-8 count as one character each, so nothing is ever lost silently.
class Utf8 {
public:
    // The length in bytes of the character starting at `i` (at least 1 while i < size).
    static std::size_t characterLength(std::string_view text, std::size_t i);
    static std::size_t length(std::string_view text);
    // The first `count` characters.
    static std::string_view prefix(std::string_view text, std::size_t count);
    // Removes the last character, if any.
    static void popBack(std::string& text);
};

} // namespace engine
