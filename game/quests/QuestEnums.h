/*
 * Defines the enumerations that quests are described with, and pairs each one with a constexpr
 * enumNames overload that gives the text name of its values. Overload resolution on the enum type
 * picks the right table, so generic code can ask for names without knowing which enum it holds. An
 * enum and its table are written out separately and have to be changed together.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

// The quests' shared vocabulary: what starts a quest, what it requires, what each objective
// asks, the phase it has reached and how a finished objective is announced.
namespace game {

// The zero value is a real trigger, so a value-initialised variable reads as TopicTrigger and not
// as unset.
enum class QuestTriggeredBy {
    TopicTrigger = 0,
    AreaTrigger = 1,
    ObjectTrigger = 2,
    TimeTrigger = 3,
    OtherQuest = 4,
    CourierTrigger = 5,
};
// The parameter is unnamed because its type alone selects the overload; the value passed has no
// effect on the table.
constexpr auto enumNames(QuestTriggeredBy) {
    using Q = QuestTriggeredBy;
    // An enumerator added above needs its own pair here, spelled the same way.
    return engine::enumNameTable<Q>({{"TopicTrigger", Q::TopicTrigger},
                                     {"AreaTrigger", Q::AreaTrigger},
                                     {"ObjectTrigger", Q::ObjectTrigger},
                                     {"TimeTrigger", Q::TimeTrigger},
                                     {"OtherQuest", Q::OtherQuest},
                                     {"CourierTrigger", Q::CourierTrigger}});
}

// One value can ask for both conditions, since the combination has an enumerator of its own. Its 3
// also equals 1 | 2, which renumbering would break.
enum class QuestRequirement {
    None = 0,
    OtherQuest = 1,
    PlayerLevel = 2,
    OtherQuestAndPlayerLevel = 3
};
constexpr auto enumNames(QuestRequirement) {
    using Q = QuestRequirement;
    return engine::enumNameTable<Q>({{"None", Q::None},
                                     {"OtherQuest", Q::OtherQuest},
                                     {"PlayerLevel", Q::PlayerLevel},
                                     {"OtherQuestAndPlayerLevel", Q::OtherQuestAndPlayerLevel}});
}

// The numbers are explicit, so adding an enumerator in the middle does not shift the ones after
// it.
enum class QuestObjective {
    None = 0,
    FindNpc = 1,
    KillNpc = 2,
    TalkToNpc = 3,
    SearchArea = 4,
    ReadBook = 5,
    TravelTo = 6,
    FinishQuest = 7,
    ContinueQuest = 8,
    GetItem = 9,
    DeliverItem = 10,
    Misc = 11,
};
constexpr auto enumNames(QuestObjective) {
    using Q = QuestObjective;
    return engine::enumNameTable<Q>({{"None", Q::None},
                                     {"FindNpc", Q::FindNpc},
                                     {"KillNpc", Q::KillNpc},
                                     {"TalkToNpc", Q::TalkToNpc},
                                     {"SearchArea", Q::SearchArea},
                                     {"ReadBook", Q::ReadBook},
                                     {"TravelTo", Q::TravelTo},
                                     {"FinishQuest", Q::FinishQuest},
                                     {"ContinueQuest", Q::ContinueQuest},
                                     {"GetItem", Q::GetItem},
                                     {"DeliverItem", Q::DeliverItem},
                                     {"Misc", Q::Misc}});
}

// QuestStartTriggerEnter puts a quest in Phase1 when it starts it, which leaves Phase0, the zero
// value, for a quest before that.
enum class QuestPhase { Phase0 = 0, Phase1 = 1, Phase2 = 2, Phase3 = 3, Phase4 = 4 };
constexpr auto enumNames(QuestPhase) {
    using Q = QuestPhase;
    return engine::enumNameTable<Q>({{"Phase0", Q::Phase0},
                                     {"Phase1", Q::Phase1},
                                     {"Phase2", Q::Phase2},
                                     {"Phase3", Q::Phase3},
                                     {"Phase4", Q::Phase4}});
}

// There is no neutral value here: zero means ByMessage.
enum class QuestStateUpdater { ByMessage = 0, ByQuestPopupDialog = 1 };
constexpr auto enumNames(QuestStateUpdater) {
    using Q = QuestStateUpdater;
    return engine::enumNameTable<Q>(
        {{"ByMessage", Q::ByMessage}, {"ByQuestPopupDialog", Q::ByQuestPopupDialog}});
}

} // namespace game
