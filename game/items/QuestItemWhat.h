#pragma once

namespace game {

// Which quest item an ItemQuestUse effect belongs to.
enum class QuestItemWhat {
    UtalirsAmulet = 0,
};

} // namespace game
