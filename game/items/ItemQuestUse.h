#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "game/items/QuestItemWhat.h"

namespace game {

// A quest item's effect while it is used (the amulet's slow motion). Only its kind is held here
// so that item records can name it; the effect itself belongs to the interaction rules.
class ItemQuestUse final : public engine::Component {
public:
    QuestItemWhat thisIs = QuestItemWhat::UtalirsAmulet;

    static void describe(engine::Schema<ItemQuestUse>& s) { s.field<&ItemQuestUse::thisIs>(); }
};

} // namespace game
