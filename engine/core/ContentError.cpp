#include "engine/core/ContentError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

std::string ContentError::text() const {
    if (pointer.empty()) {
        return file + ": " + fault;
    }
    return file + ": " + pointer + ": " + fault;
}

std::string inQuotes(std::string_view text) {
    // Paths handed in by code need not be UTF-8; the text must stay valid to be shown or logged.
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

std::string shownName(std::string_view text) {
    constexpr std::size_t kKept = 60;
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > ' ' && c < 0x7f && c != '"' && c != '\\';
    });
    if (text.size() <= 2 * kKept + 3) {
        return plain ? std::string(text) : inQuotes(text);
    }
    // Cut on whole bytes of UTF-8 so the shortened name stays valid to print.
    auto head = text.substr(0, kKept);
    while (!head.empty() && (static_cast<unsigned char>(text[head.size()]) & 0xc0) == 0x80) {
        head.remove_suffix(1);
    }
    std::size_t tailStart = text.size() - kKept;
    while (tailStart < text.size() &&
           (static_cast<unsigned char>(text[tailStart]) & 0xc0) == 0x80) {
        ++tailStart;
    }
    return inQuotes(std::string(head) + "..." + std::string(text.substr(tailStart)));
}

std::string shownPath(const std::filesystem::path& path) {
    return shownName(path.string());
}

} // namespace engine
