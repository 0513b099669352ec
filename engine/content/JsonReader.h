#pragma once

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// The one way content JSON is read: bounded in size and nesting, strict UTF-8, duplicate keys
// refused, and every fault placed by file and JSON pointer.
class JsonReader {
public:
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;
    static constexpr int kMaxDepth = 64;

    // Reads `file`; the faults name it as given. nullopt once any fault was added.
    static std::optional<Json> readFile(const std::filesystem::path& file,
                                        std::vector<ContentError>& errors);
    // Parses bytes that came from `file`.
    static std::optional<Json> parse(std::string_view bytes, const std::string& file,
                                     std::vector<ContentError>& errors);
};

} // namespace engine
