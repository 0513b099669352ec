#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Which quest item an ItemQuestUse effect belongs to.
enum class QuestItemWhat {
    UtalirsAmulet = 0,
};

constexpr auto enumNames(QuestItemWhat) {
    return engine::enumNameTable<QuestItemWhat>({{"UtalirsAmulet", QuestItemWhat::UtalirsAmulet}});
}

} // namespace game
