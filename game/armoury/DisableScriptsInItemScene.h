#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace game {

// A model that is a whole game object in a level (an item that falls, can be picked up) and
// only a thing to look at in the armoury: in the armoury's scene its game behaviour is off.
class DisableScriptsInItemScene final : public engine::Component {
public:
    // One behaviour to switch off: the component of that type on that node.
    struct Script {
        engine::Ref<engine::Node> node;
        std::string component;
        static void describe(engine::RecordSchema<Script>& s) {
            s.field<&Script::node>().field<&Script::component>();
        }
    };

    std::string itemSelectionScene;
    std::vector<Script> scripts;

    void start() override;

    static void describe(engine::Schema<DisableScriptsInItemScene>& s) {
        s.field<&DisableScriptsInItemScene::itemSelectionScene>()
            .field<&DisableScriptsInItemScene::scripts>();
    }
    static void validate(const DisableScriptsInItemScene& disabler,
                         std::vector<std::string>& faults);
};

} // namespace game
