/*
 * Keeps an index into a list of languages that is never empty and does not change after
 * construction, so the index stays in range.
 */
#include "engine/platform/Localization.h"

#include <algorithm>

namespace engine {

Localization::Localization(std::vector<std::string> languages) : languages_(std::move(languages)) {
    if (languages_.empty()) {
        languages_.push_back("en");
    }
}

const std::string& Localization::currentLanguage() const {
    return languages_.at(current_);
}

bool Localization::setLanguage(std::string_view language) {
    const auto it = std::find(languages_.begin(), languages_.end(), language);
    if (it == languages_.end()) {
        return false;
    }
    current_ = static_cast<std::size_t>(it - languages_.begin());
    return true;
}

const std::string& Localization::nextLanguage() {
    // With three languages, index 2 moves to (2 + 1) % 3 = 0; the constructor's fallback entry
    // keeps the divisor above zero.
    current_ = (current_ + 1) % languages_.size();
    return currentLanguage();
}

} // namespace engine
