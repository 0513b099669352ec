/*
 * Decides whether an address is well formed and whether it lies at or below a page on a given
 * list. isListedWebAddress() runs checkWebAddress() first, so its later steps can count on ASCII
 * text, complete %-escapes and a host. `fault` is written only on refusal and keeps its old
 * content on success. Addresses are compared as text, and the one escape that is decoded is that
 * of a dot, in the search for dot steps.
 */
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
    // strchr() also finds the terminator of its string, so a zero byte has to be ruled out first.
    // '%' is not in the set because checkWebAddress() handles escapes itself.
    return isAsciiLetterOrDigit(c) ||
           (c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr);
}

// The colon and brackets let a port and a bracketed IPv6 host through; '@' and '%' are left out.
bool isHostCharacter(unsigned char c) {
    return isAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']';
}

// Only `text` is folded, so `prefix` must be given in lower case.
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

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where the host ends: the first '/', '?' or '#' after the scheme, or the end.
std::size_t hostEndOf(std::string_view address) {
    const std::size_t start = address.find("://");
    if (start == std::string_view::npos) {
        return address.size();
    }
    const std::size_t end = address.find_first_of("/?#", start + 3);
    return end == std::string_view::npos ? address.size() : end;
}

// A "." or ".." step in a path, also when %-escaped, as a browser would read it.
bool hasDotStep(std::string_view path) {
    std::string plain;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '?' || path[i] == '#') {
            break;
        }
        // "/%2E%2e/x" is unescaped to "/../x", whose steps are an empty one, ".." and "x", so it
        // is reported.
        if (path[i] == '%' && i + 2 < path.size() && path[i + 1] == '2' &&
            lower(path[i + 2]) == 'e') {
            plain += '.';
            i += 2;
        } else {
            plain += path[i];
        }
    }
    std::size_t start = 0;
    // The <= lets the step after a final '/' be examined too, empty as it is; after the last step,
    // start is one past the size and the loop ends.
    while (start <= plain.size()) {
        std::size_t end = plain.find('/', start);
        if (end == std::string::npos) {
            end = plain.size();
        }
        const std::string_view step = std::string_view(plain).substr(start, end - start);
        if (step == "." || step == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool isAtOrBelow(std::string_view address, std::string_view listed) {
    if (address.size() < listed.size()) {
        return false;
    }
    const std::size_t hostEnd = hostEndOf(listed);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const bool sameCase = i >= hostEnd;
        if (sameCase ? address[i] != listed[i] : lower(address[i]) != lower(listed[i])) {
            return false;
        }
    }
    // A listed page ending in '/' already marks a boundary. Otherwise the next character must be
    // one: a page ending in "/game" covers "/game/x" and "/game?x", but not "/games".
    if (address.size() == listed.size() || listed.back() == '/') {
        return true;
    }
    const char next = address[listed.size()];
    // Exactly the host: what follows must start its path (not a longer host name or a port).
    return next == '/' || next == '?' || next == '#';
}

} // namespace

bool isListedWebAddress(std::string_view address, const std::vector<std::string>& listed,
                        std::string& fault) {
    if (!checkWebAddress(address, fault)) {
        return false;
    }
    if (!startsWithNoCase(address, "https://")) {
        fault = "it is not an https address";
        return false;
    }
    for (const std::string& page : listed) {
        if (startsWithNoCase(page, "https://") && isAtOrBelow(address, page)) {
            // Only the part after the listed page is searched. The first page that matches
            // decides, so a dot step refuses the address without trying later entries.
            if (hasDotStep(address.substr(page.size()))) {
                fault = "it has a \".\" or \"..\" step in its path";
                return false;
            }
            return true;
        }
    }
    fault = "it is not one of the game's addresses in content/config/platform.json";
    return false;
}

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
            // Both digits must exist, so "%4" at the very end is refused. After a good escape, i
            // moves on by 2 here and by 1 in the loop header.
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
    // The scan above accepts escapes anywhere, but '%' is no host character, so a host with an
    // escape in it is refused here.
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
