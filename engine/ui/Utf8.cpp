#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
} // namespace

std::size_t Utf8::characterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else if (lead >= 0xE0) {
        n = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        n = 2;
    }
    if (i + n > text.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if (!isContinuation(static_cast<unsigned char>(text[i + k]))) {
            return 1;
        }
    }
    return n;
}

std::size_t Utf8::length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        ++count;
    }
    return count;
}

std::string_view Utf8::prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; i < text.size() && count > 0; --count) {
        i += characterLength(text, i);
    }
    return text.substr(0, i);
}

void Utf8::popBack(std::string& text) {
    // Walking from the front is the only way to know where the last character starts when
    // invalid bytes are about; texts typed into a field are short.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        last = i;
    }
    text.erase(last);
}

} // namespace engine
