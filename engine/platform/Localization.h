#pragma once

#include "engine/core/EngineService.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The languages the game's texts come in and the one in use; the main menu's language button
// steps through them in the configured order.
class Localization final : public EngineService {
public:
    static constexpr const char* kServiceName = "localization";

    // An empty list is taken as English only.
    explicit Localization(std::vector<std::string> languages);

    const std::vector<std::string>& languages() const { return languages_; }
    const std::string& currentLanguage() const;
    // False, with the language unchanged, for one that is not in the list.
    bool setLanguage(std::string_view language);
    // Moves to the next language, after the last back to the first; returns it.
    const std::string& nextLanguage();

private:
    std::vector<std::string> languages_;
    std::size_t current_ = 0;
};

} // namespace engine
