#include "engine/platform/WebAddress.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kMaxAddressBytes = 2048;

// ASCII only, whatever the locale says a letter is.
bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAddressCharacter(unsigned char c) {
    return isAsciiLetterOrDigit(c) ||
           (c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr);
}

bool isHostCharacter(unsigned char c) {
    return isAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool checkWebAddress(std::string_view address, std::string& fault) {
    if (address.size() > kMaxAddressBytes) {
        fault = "it is longer than " + std::to_string(kMaxAddressBytes) + " bytes";
        return false;
    }
    std::size_t hostStart = 0;
    if (startsWithNoCase(address, "https://")) {
        hostStart = 8;
    } else if (startsWithNoCase(address, "http://")) {
        hostStart = 7;
    } else {
        fault = "it is not an http or https address";
        return false;
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c == '%') {
            if (i + 2 >= address.size() ||
                !isHexDigit(static_cast<unsigned char>(address[i + 1])) ||
                !isHexDigit(static_cast<unsigned char>(address[i + 2]))) {
                fault = "it has a broken %-escape at byte " + std::to_string(i);
                return false;
            }
            i += 2;
        } else if (!isAddressCharacter(c)) {
            fault = "it has a character an address may not hold at byte " + std::to_string(i);
            return false;
        }
    }
    const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
    const std::string_view host =
        address.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos
                                                                    : hostEnd - hostStart);
    if (host.empty()) {
        fault = "it has no host";
        return false;
    }
    for (const char c : host) {
        if (!isHostCharacter(static_cast<unsigned char>(c))) {
            // Also refuses "user@host", which shows one site's name and opens another.
            fault = "its host " + std::string(host) + " is not a plain host name";
            return false;
        }
    }
    return true;
}

} // namespace engine
