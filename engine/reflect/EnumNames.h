#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// One value of an enumeration as content names it.
template <class E> struct EnumName {
    std::string_view name;
    E value;
};

// Every enumeration a component field holds declares, next to itself and in its own namespace,
// the names content may write for it:
//
//   enum class ItemType { Weapon, Shield };
//   constexpr auto enumNames(ItemType) {
//       return engine::enumNameTable<ItemType>({{"Weapon", ItemType::Weapon},
//                                               {"Shield", ItemType::Shield}});
//   }
//
// Content may then write either the name or the number; any other value is refused.
template <class E, std::size_t N>
constexpr std::array<EnumName<E>, N> enumNameTable(const EnumName<E> (&names)[N]) {
    std::array<EnumName<E>, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        table[i] = names[i];
    }
    return table;
}

// The value content (or a name the game reads at run time) spells `name`; nothing for a name
// the enumeration has not got.
template <class E> constexpr std::optional<E> enumByName(std::string_view name) {
    for (const EnumName<E>& entry : enumNames(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace engine
