#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/armoury/Item1.h"
#include "game/core/StoredKeys.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AsyncLoad;
class AudioSource;
class Image;
class Text;
} // namespace engine

namespace game {

// One carousel of the armoury: its entries are stepped through with the arrows, shown as a
// turning model or a picture, bought with coins and, for the chapters, played. What is owned
// and which entry is chosen live in the stored settings, so the levels read them and the
// carousel rebuilds its display from them each time it starts.
class ItemManager final : public engine::Component {
public:
    std::vector<Item1> items;
    std::string defaultOpenedScene; // held for the content
    bool twoDimensional = false;
    // The carousel's number N: its choice is stored under "selectedItem" + N.
    int managerIndex = 0;
    bool viewFirstItemOnStart = false;
    bool showProgress = false;
    // The stored key of the coin balance.
    std::string saveCoinsAs{keys::kCoins};
    // Seconds the warning that coins are short stays up.
    float warningDuration = 2;
    engine::Ref<engine::Node> rotatingPlatform;
    engine::Ref<engine::Node> leftButton;
    engine::Ref<engine::Node> rightButton;
    // The nine chapters' titles.
    engine::Ref<engine::Node> itemName1, itemName2, itemName3, itemName4, itemName5, itemName6,
        itemName7, itemName8, itemName9;
    engine::Ref<engine::Node> itemLock;
    engine::Ref<engine::Text> itemPrice;
    engine::Ref<engine::Text> coinsLabel;
    engine::Ref<engine::Text> progressLabel;
    engine::Ref<engine::Node> lockedLabel;
    engine::Ref<engine::Node> lockedDimmer;
    engine::Ref<engine::Node> loading;
    // Its first child holds the text.
    engine::Ref<engine::Node> warning;
    engine::Ref<engine::Image> image2D;
    // The nine chapters' panels; the first also shows an entry's description.
    engine::Ref<engine::Node> descriptionPanel1, descriptionPanel2, descriptionPanel3,
        descriptionPanel4, descriptionPanel5, descriptionPanel6, descriptionPanel7,
        descriptionPanel8, descriptionPanel9;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Node> descriptionButton; // held for the content
    engine::Ref<engine::Node> buyWarning;
    engine::Ref<engine::Text> buyText;
    engine::Ref<engine::Node> RingEnabledButton, CrestEnabledButton, RingDisabledButton,
        CrestDisabledButton, RingDisabledIcon, CrestDisabledIcon, RingEnabledIcon, CrestEnabledIcon;
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::AudioSource> windowSound;
    engine::Ref<engine::AudioSource> popUpSound;

    void right();
    void left();
    void buyItem();
    void doBuy();
    void dontBuy();
    void play();
    void playClick();
    void showDescription();
    void hideDescription();
    void updateVersion();
    void RateManager();
    void DeletePlayerPrefs();
    void EnableCrest();
    void DisableCrest();
    void EnableRing();
    void DisableRing();
    void CheckEnabledCrest();
    void CheckEnabledRing();

    // The entry shown: the stored choice held inside the list; nothing for an empty carousel.
    std::optional<int> currentIndex() const;
    // The node of the model shown now, in 3D mode.
    engine::Node* shownModel() const { return currentItem.get(); }

    void start() override;
    void update() override;

    static void describe(engine::Schema<ItemManager>& s);
    // Each entry is named (its name is its stored key), once in its carousel, and priced at 0 or
    // more.
    static void validate(const ItemManager& carousel, std::vector<std::string>& faults);

private:
    bool isOpen(const Item1& item) const;
    float coins() const;
    void showCurrent();
    void showChapterPanels(int chapter);
    void step(int by);
    void hideEmptyCarousel();
    void showWarning(std::string text);
    engine::Sequence Warning(std::string text);
    engine::Sequence Loading(std::string scene);
    std::array<engine::Node*, 9> titles() const;
    std::array<engine::Node*, 9> panels() const;

    std::shared_ptr<engine::AsyncLoad> async;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Node> currentItem;
    engine::Ref<engine::Node> watchAds;
    engine::Ref<engine::Animator> spritePressed;
};

} // namespace game
