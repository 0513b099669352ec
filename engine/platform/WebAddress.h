#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for an absolute http or https address with a host, made only of the characters an
// address may hold (letters, digits, -._~:/?#[]@!$&'()*+,;= and %-escapes). Anything else
// (another scheme, a space, a quote, a control or non-ASCII character) is refused with `fault`
// set, so that what is handed to the system's opener is an address and nothing more.
bool checkWebAddress(std::string_view address, std::string& fault);

// True when `address` is an https address at or below one of `listed` (the game's own pages):
// the same host, the listed path followed by nothing or by '/', '?' or '#', and no "." or ".."
// step after it that would lead elsewhere. Scheme and host are compared without case.
// Otherwise false with `fault` set.
bool isListedWebAddress(std::string_view address, const std::vector<std::string>& listed,
                        std::string& fault);

} // namespace engine
