#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

namespace detail {
// The compiler's own text for these functions names the template argument:
//   g++:   "... [with T = game::Door; std::string_view = ...]"
//   clang: "... [T = game::Door]"
template <class T> constexpr std::string_view spelledType() {
    return __PRETTY_FUNCTION__;
}
template <auto M> constexpr std::string_view spelledMember() {
    return __PRETTY_FUNCTION__;
}

// The text after "<param> = " up to the end of the argument.
constexpr std::string_view argumentOf(std::string_view pretty, std::string_view param) {
    const std::size_t at = pretty.find(param);
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view rest = pretty.substr(at + param.size());
    int depth = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && (c == ';' || c == ']')) {
            return rest.substr(0, i);
        }
    }
    return rest;
}

// The last name of a qualified one: "game::Door" -> "Door", "&game::Door::locked" -> "locked".
constexpr std::string_view lastName(std::string_view qualified) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            start = i + 2;
        } else if (depth == 0 && c == '&') {
            start = i + 1;
        }
    }
    return qualified.substr(start);
}
} // namespace detail

// The unqualified name a class is declared with: typeNameOf<game::Door>() is "Door".
template <class T> constexpr std::string_view typeNameOf() {
    return detail::lastName(detail::argumentOf(detail::spelledType<T>(), "T = "));
}

// The name a data member is declared with: memberNameOf<&Door::locked>() is "locked".
template <auto Member> constexpr std::string_view memberNameOf() {
    return detail::lastName(detail::argumentOf(detail::spelledMember<Member>(), "M = "));
}

} // namespace engine
