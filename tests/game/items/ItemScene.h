#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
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
#include "game/GameComponents.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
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

// A level as the item rules see it: the player with the model holders, the equipment, the
// statistics and the keys; the game canvas with the inventory screen, its slot row and slot
// template, the attribute block and the key icons; the touch canvas with the attack and block
// buttons; the GameManager with its inventory holder. The core's statistics and skills are
// kept as plain numbers (their own per-frame rules are switched off) so that each test sets
// exactly what it reads.
class ItemScene {
public:
    // Built and stepped once, so that every component has started; or left before its first
    // frame for tests that set something up first.
    // With `physics`, the level's colliders take part in casts (the pickup ray).
    explicit ItemScene(bool firstFrame = true, bool physics = false)
        : engine(std::make_unique<engine::Engine>(engine::EngineOptions{
              .contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false})) {
        engine->log().startCapture();
        game::registerGameComponents(engine->registry());
        auto& in = engine->addService(std::make_unique<engine::Input>(*engine));
        in.loadBindings(std::string(NC_SOURCE_DIR) + "/content/input/bindings.json");
        if (physics) {
            engine->addService(std::make_unique<engine::PhysicsWorld>(*engine));
        }
        build();
        if (firstFrame) {
            step();
        }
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

    void build() {
        engine::Scene& s = scene();
        s.beginBatch();

        Node& gameManagerNode = s.createNode("[GameManager]");
        gameManagerNode.setTag("GameManager");
        gameManagerNode.addComponent<game::GameManager>();
        child(gameManagerNode, "InventoryHolder").setPosition({0, -100, 0});

        Node& player = s.createNode("[Player]");
        player.setTag("Player");
        stats = &player.addComponent<game::PlayerStats>();
        stats->setEnabled(false);
        skills = &player.addComponent<game::PlayerSkillsAndAttributes>();
        skills->setEnabled(false);
        interact = &player.addComponent<game::Interact>();
        thirdPerson = &player.addComponent<game::TP_PlayerScript>();
        mover = &player.addComponent<game::FirstPersonPlayer>();
        mover->setEnabled(false);
        Node& eye = child(child(player, "FPCameraGO"), "FPCamera");
        eye.setLocalPosition({0, 1.6f, 0});
        interact->camMain = &eye.addComponent<engine::Camera>();
        Node& equipmentGo = child(eye, "EquipmentGO");
        Node& melee3 = child(child(player, "TPRoot"), "Weapons3");
        Node& shields3 = child(find("[Player]/TPRoot"), "Shields3");
        thirdPerson->weaponsGo3 = &melee3;
        thirdPerson->shieldsGo3 = &shields3;
        Node& attack = child(equipmentGo, "AttackCollider");
        Node& ranged = child(equipmentGo, "WeaponsRangedGO");
        Node& shieldsGo = child(equipmentGo, "ShieldsGO");
        shieldsGo.addComponent<engine::Animator>();
        melee = &child(equipmentGo, "WeaponsMeleeGO").addComponent<game::WeaponMeleeAnimate>();
        equipment = &child(player, "Equipment").addComponent<game::EquipmentManager>();
        // The worn models, hidden until worn.
        for (const char* name : {"SwordA", "SwordB"}) {
            child(attack, name, false);
            child(melee3, name, false);
        }
        child(ranged, "LongBow", false);
        child(melee3, "LongBow", false);
        for (const char* name : {"ShieldA", "ShieldB"}) {
            child(shieldsGo, name, false);
            child(shields3, name, false);
        }
        for (const char* name : {"TorchA", "TorchB"}) {
            child(child(shieldsGo, name, false), "Flame").addComponent<engine::Light>();
        }

        Node& canvas = s.createNode("_UICanvasGame");
        auto& manager = canvas.addComponent<game::UIManager>();
        Node& screen = child(canvas, "InventoryScreen");
        manager.inventoryUI = &screen;
        child(child(screen, "InventoryScrollRect"), "Slots");
        inventory = &screen.addComponent<game::WeightedInventory>();
        uiSound = &screen.addComponent<engine::AudioSource>();
        inventory->uiAS = uiSound;
        inventory->removeItemSFX = {{"sounds/drop.wav"}};
        inventory->equipWeaponSFX = {{"sounds/weapon.wav"}};
        inventory->equipArmorSFX = {{"sounds/armour.wav"}};
        inventory->equipTorchSFX = {{"sounds/torch.wav"}};
        inventory->drinkPotionSFX = {{"sounds/drink.wav"}};
        inventory->eatFoodSFX = {{"sounds/eat.wav"}};
        inventory->itemSlotTemplate = &slotTemplate();
        dropPoint = &s.createNode("DropPoint");
        dropPoint->setPosition({3, 0, 4});
        inventory->itemDropPoint = dropPoint;

        Node& block = child(canvas, "Attributes");
        attributes = &block.addComponent<game::UIAttributesDisplay>();
        attributes->health = &text(block, "HealthTxt");
        attributes->melee = &text(block, "MeleeTxt");
        attributes->block = &text(block, "BlockTxt");
        for (const char* indicator : {"AttackMOD", "ArmorMOD", "HealthMOD"}) {
            child(block, indicator, false);
        }
        attributes->meleeMOD = &text(find("_UICanvasGame/Attributes/AttackMOD"), "Text");
        attributes->blockMOD = &text(find("_UICanvasGame/Attributes/ArmorMOD"), "Text");
        attributes->healthMOD = &text(find("_UICanvasGame/Attributes/HealthMOD"), "Text");
        child(block, "Speed_1", false);
        child(block, "Speed_2", false);
        for (const char* icon : {"Key_red", "Key_yellow", "Key_blue"}) {
            child(canvas, icon, false);
        }
        text(child(canvas, "InventorySkillsQuestLog"), "MoneyTxt");

        Node& touch = s.createNode("_UICanvasTouch");
        child(touch, "fireBtn", false);
        child(touch, "fireBtnFalse");
        child(touch, "jumpBtn", false);
        child(touch, "jumpBtnFalse");

        s.endBatch({&gameManagerNode, &player, &canvas, &touch, dropPoint});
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
        slot.powerText = &text(root, "Power");
        slot.powerText->text = "-";
        slot.valueText = &text(root, "Value");
        slot.weightText = &text(root, "Weight");
        return root;
    }

    int nextId = 100;
};

} // namespace itemtest
