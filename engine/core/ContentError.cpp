#include "engine/core/ContentError.h"

#include <nlohmann/json.hpp>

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

} // namespace engine
