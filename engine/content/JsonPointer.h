#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// JSON pointers (RFC 6901) as content faults show them: "/nodes/0/components/1".

// Appends one key to a pointer, escaped ("~" as "~0", "/" as "~1").
void appendPointerToken(std::string& pointer, std::string_view key);

// The pointer to a key, or to an element, below `pointer`.
std::string pointerChild(const std::string& pointer, std::string_view key);
std::string pointerChild(const std::string& pointer, std::size_t index);

} // namespace engine
