#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for an absolute http or https address with a host, made only of the characters an
// address may hold (letters, digits, -._~:/?#[]@!$&'()*+,;= and %-escapes). Anything else
// (another scheme, a space, a quote, a control or non-ASCII character) is refused with `fault`
// set, so that what is handed to the system's opener is an address and nothing more.
bool checkWebAddress(std::string_view address, std::string& fault);

} // namespace engine
