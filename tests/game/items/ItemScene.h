#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/items/WeightedInventory.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/TP_PlayerScript.h"
#include "game/ui/UIManager.h"
#include "tests/game/support/LevelBuilding.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace itemtest {

// What a reference must hold for the test to go on; an empty one fails the test loudly.
template <class T> T& must(const engine::Ref<T>& ref) {
    if (T* target = ref.get()) {
        return *target;
    }
    throw std::runtime_error("an expected reference is empty");
}

inline bool active(const engine::Ref<engine::Node>& node) {
    return must(node).activeSelf();
}

// The texture of a slot's base image: the normal or the worn look.
inline const std::string& baseImage(const game::Slot& slot) {
    if (auto* image = slot.getComponent<engine::Image>()) {
        return image->sprite.texture.path;
    }
    throw std::runtime_error("the slot has no base image");
}

inline const std::string& textOf(const engine::Ref<engine::Text>& text) {
    return must(text).text;
}

using engine::Node;
using game::ArmorType;
using game::Item;
using game::ItemType;

// What a test item is made of; the rest of the record keeps its defaults.
struct ItemSpec {
    std::string node;
    ItemType type = ItemType::Potion;
    std::string itemName;
    int power = 0;
    float weight = 1;
    int maxStack = 1;
    int count = 1;
    std::string model = "/";
    ArmorType armor = ArmorType::None;
    float health = 0;
};

// A level as the item rules see it, read from a fixture scene file: the player with the model
// holders, the equipment, the statistics and the keys; the game canvas with the inventory
// screen, its slot row, the attribute block and the key icons; the touch canvas with the attack
// and block buttons; the GameManager with its inventory holder. The core's statistics and skills
// are kept as plain numbers (their own per-frame rules are switched off) so that each test sets
// exactly what it reads.
class ItemScene {
public:
    // Built and stepped once, so that every component has started; or left before its first
    // frame for tests that set something up first.
    // With `physics`, the level's colliders take part in casts (the pickup ray).
    explicit ItemScene(bool firstFrame = true, bool physics = false) : engine(makeEngine(physics)) {
        build();
        if (firstFrame) {
            step();
        }
    }

    static std::unique_ptr<engine::Engine> makeEngine(bool physics) {
        game::GameEngineOptions options;
        options.engine = engine::EngineOptions{
            .contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
        options.physics = physics;
        return game::makeGameEngine(options);
    }

    engine::Scene& scene() const { return engine->scene(); }
    engine::Log& log() const { return engine->log(); }
    engine::Input& input() const { return *engine->service<engine::Input>(); }
    Node& find(const std::string& path) const {
        if (Node* node = scene().find(path)) {
            return *node;
        }
        throw std::runtime_error("the level has no node " + path);
    }
    bool shown(const std::string& path) const { return find(path).activeSelf(); }

    void step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine->step(delta);
        }
    }

    // A world item, set up as a loaded one is: every field set before it wakes.
    Item& makeItem(const ItemSpec& wanted, const engine::vec3& at = engine::vec3(0)) {
        scene().beginBatch();
        Node& n = scene().createNode(wanted.node);
        n.setTag("Item");
        n.setPosition(at);
        auto& item = n.addComponent<Item>();
        item.setItemId(nextId++);
        item.type = wanted.type;
        item.itemName = wanted.itemName;
        item.powerScore = wanted.power;
        item.itemWeight = wanted.weight;
        item.maxStackSize = wanted.maxStack;
        item.currentStackSize = wanted.count;
        item.itemGOName = wanted.model;
        item.armorType = wanted.armor;
        item.health = wanted.health;
        scene().endBatch({&n});
        return item;
    }

    // Picked up into the bag.
    Item& carry(const ItemSpec& wanted) {
        Item& item = makeItem(wanted);
        inventory->AddItemToInventory(&item.node());
        return item;
    }

    // The slot widget of the current row showing `item`, if any.
    game::Slot* findSlot(const Item& item) const {
        for (const auto& ref : inventory->itemSlots) {
            game::Slot* slot = ref.get();
            if (slot && slot->itemInSlot.get() == &item) {
                return slot;
            }
        }
        return nullptr;
    }

    game::Slot& slotOf(const Item& item) const {
        if (game::Slot* slot = findSlot(item)) {
            return *slot;
        }
        throw std::runtime_error("no slot shows " + item.itemName);
    }

    // The slot's item used, as its bound button or its own frame step does.
    void use(const Item& item) { slotOf(item).UseItem(); }

    // A click on the item's slot while `key` is held.
    void click(const Item& item, engine::Key key) {
        input().pressKey(key);
        step();
        slotOf(item).node().dispatchPointerClick({});
        input().releaseKey(key);
        step();
    }

    std::unique_ptr<engine::Engine> engine;
    game::WeightedInventory* inventory = nullptr;
    game::EquipmentManager* equipment = nullptr;
    game::PlayerStats* stats = nullptr;
    game::PlayerSkillsAndAttributes* skills = nullptr;
    game::Interact* interact = nullptr;
    game::WeaponMeleeAnimate* melee = nullptr;
    game::TP_PlayerScript* thirdPerson = nullptr;
    game::FirstPersonPlayer* mover = nullptr;
    game::UIAttributesDisplay* attributes = nullptr;
    engine::AudioSource* uiSound = nullptr;
    Node* dropPoint = nullptr;

private:
    Node& child(Node& parent, const std::string& name, bool active = true) {
        Node& n = scene().createNode(name, &parent);
        n.setActive(active);
        return n;
    }

    engine::Text& text(Node& parent, const std::string& name) {
        return child(parent, name).addComponent<engine::Text>();
    }

    // The level of tests/game/fixtures/scenes/item-level.json, read by the game's loader; the
    // inventory's slot template and clips are the test's own, set before anything wakes.
    void build() {
        const engine::SceneLoadResult loaded =
            engine::ContentLoader(*engine).stageScene(gametest::fixture("item-level"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        auto staged = [&loaded](const std::string& path) -> Node& {
            const auto slash = path.find('/');
            for (Node* root : loaded.roots) {
                if (root->name() == path.substr(0, slash)) {
                    return gametest::must(slash == std::string::npos
                                              ? root
                                              : root->findChild(path.substr(slash + 1)));
                }
            }
            throw std::runtime_error("the fixture has no node " + path);
        };
        Node& player = staged("[Player]");
        stats = player.getComponent<game::PlayerStats>();
        skills = player.getComponent<game::PlayerSkillsAndAttributes>();
        interact = player.getComponent<game::Interact>();
        thirdPerson = player.getComponent<game::TP_PlayerScript>();
        mover = player.getComponent<game::FirstPersonPlayer>();
        melee = staged("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO")
                    .getComponent<game::WeaponMeleeAnimate>();
        equipment = staged("[Player]/Equipment").getComponent<game::EquipmentManager>();
        Node& screen = staged("_UICanvasGame/InventoryScreen");
        inventory = screen.getComponent<game::WeightedInventory>();
        uiSound = screen.getComponent<engine::AudioSource>();
        inventory->removeItemSFX = {{"sounds/drop.wav"}};
        inventory->equipWeaponSFX = {{"sounds/weapon.wav"}};
        inventory->equipArmorSFX = {{"sounds/armour.wav"}};
        inventory->equipTorchSFX = {{"sounds/torch.wav"}};
        inventory->drinkPotionSFX = {{"sounds/drink.wav"}};
        inventory->eatFoodSFX = {{"sounds/eat.wav"}};
        inventory->itemSlotTemplate = &slotTemplate();
        dropPoint = &staged("DropPoint");
        attributes = staged("_UICanvasGame/Attributes").getComponent<game::UIAttributesDisplay>();
        scene().commitStaged(loaded.roots);
    }

    // One inventory entry's widget: a base image, the icon and the six texts.
    Node& slotTemplate() {
        Node& root = scene().createTemplate("ItemSlot");
        root.addComponent<engine::Image>();
        auto& slot = root.addComponent<game::Slot>();
        slot.slotNormal.texture.path = "sprites/slot.png";
        slot.slotEquiped.texture.path = "sprites/slot_worn.png";
        slot.saveCoinsAs = "Coins";
        slot.slotIcon = &child(root, "Icon").addComponent<engine::Image>();
        slot.stackText = &text(root, "Stack");
        slot.nameText = &text(root, "Name");
        slot.healthText = &text(root, "Health");
        engine::Text& power = text(root, "Power");
        power.text = "-";
        slot.powerText = &power;
        slot.valueText = &text(root, "Value");
        slot.weightText = &text(root, "Weight");
        return root;
    }

    int nextId = 100;
};

} // namespace itemtest
