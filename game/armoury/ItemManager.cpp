/*
 * Runs one shop carousel on top of the stored settings: the chosen entry, the owned entries and
 * the coin balance are read back from there whenever they are needed, and no copy is kept here.
 * start() seeds the keys and draws the chosen entry, left() and right() store a new index through
 * step() and redraw, and update() refreshes the balance, arrows, progress and sealed marks. Buying
 * takes two calls: buyItem() asks, doBuy() takes the coins and marks the entry owned. play()
 * checks the scene and hands over to the Loading sequence, which runs across frames. With no
 * entries currentIndex() returns nothing, so its result must be checked before items is indexed.
 */
#include "game/armoury/ItemManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GamePaths.h"
#include "game/core/HeldBackLoad.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

// A price as the game writes a number: 150 shows "150", 2.5 shows "2.5".
std::string decimal(float value) {
    // std::to_chars gives the shortest text that reads back as the same float, which fits well
    // within 32 characters, so the error code is not looked at. It writes no terminating zero, so
    // the string is built from the start and end pointers.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// A null node is skipped, so callers can pass any reference straight from get() without testing it
// first.
void show(engine::Node* node, bool shown) {
    if (node) {
        node->setActive(shown);
    }
}

void sound(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* sound = source.get()) {
        sound->play();
    }
}

void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* shown = label.get()) {
        shown->text = std::move(text);
    }
}

// Lets a label be shown or hidden through show(), which takes a node and accepts null.
engine::Node* nodeOf(const engine::Ref<engine::Text>& label) {
    engine::Text* text = label.get();
    return text ? &text->node() : nullptr;
}

// The chapter an entry's name stands for, 1 to 9, or 0.
int chapterOf(const std::string& name) {
    // Compares the name with each chapter key in turn. The 0 for no match lets showCurrent() use
    // the result directly as a condition.
    for (int k = 1; k <= 9; ++k) {
        if (name == keys::chapter(k)) {
            return k;
        }
    }
    return 0;
}

} // namespace

std::optional<int> ItemManager::currentIndex() const {
    // This test must come before the clamp: with no entries the upper bound would be -1, below the
    // lower bound of 0, and std::clamp is undefined for that.
    if (items.empty()) {
        return std::nullopt;
    }
    const int stored = settings().getInt(keys::selectedItem(managerIndex));
    // The stored number may not fit this list. With 3 entries, a stored 7 gives 2 and a stored -1
    // gives 0. The stored value itself is left as it is.
    return std::clamp(stored, 0, static_cast<int>(items.size()) - 1);
}

bool ItemManager::isOpen(const Item1& item) const {
    // The entry's name is its settings key. Any value but 0 counts as open; this class writes 1.
    return settings().getInt(item.itemName) != 0;
}

float ItemManager::coins() const {
    // Read from the settings on each call, so a change made elsewhere in the game is seen the next
    // time it is asked for.
    return settings().getFloat(saveCoinsAs);
}

std::array<engine::Node*, 9> ItemManager::titles() const {
    // The order matters here and in panels(): slot k - 1 must belong to chapter k, since
    // showChapterPanels() pairs them by position.
    return {itemName1.get(), itemName2.get(), itemName3.get(), itemName4.get(), itemName5.get(),
            itemName6.get(), itemName7.get(), itemName8.get(), itemName9.get()};
}

std::array<engine::Node*, 9> ItemManager::panels() const {
    return {descriptionPanel1.get(), descriptionPanel2.get(), descriptionPanel3.get(),
            descriptionPanel4.get(), descriptionPanel5.get(), descriptionPanel6.get(),
            descriptionPanel7.get(), descriptionPanel8.get(), descriptionPanel9.get()};
}

// Settings are seeded first, then the pop-ups are hidden and the scene nodes looked up, and only
// then is an entry drawn, because drawing reads what was seeded.
void ItemManager::start() {
    engine::Settings& store = settings();
    // An entry's name is also its key, so an entry named after one of chapters 2 to 9 reads as
    // open from here on.
    for (int k = 2; k <= 9; ++k) {
        store.setInt(keys::chapter(k), 1);
    }
    if (store.getInt(keys::kLevel1Done) != 1) {
        store.setInt(keys::kLevel1Done, 1);
    }
    // A level started from the menu starts at full health and carries no potions.
    for (const std::string_view key : {keys::kHealthLevel, keys::kPotion0}) {
        // The value is compared first so that a key already at 0 is not written again.
        if (store.getInt(key) != 0) {
            store.setInt(key, 0);
        }
    }
    show(loading.get(), false);
    show(warning.get(), false);
    show(buyWarning.get(), false);

    const engine::Scene& here = scene();
    // The offer and the pressed sprite are found by path, as describe() does not list them. If
    // either is absent its reference stays empty and the later uses skip it.
    if (engine::Node* offer =
            here.find(std::string(paths::kCanvas) + "/" + std::string(paths::kWatchAdsOffer))) {
        watchAds = offer;
    }
    if (engine::Node* panel = here.find(paths::kCarouselPanel)) {
        if (engine::Node* sprite = panel->findChild(paths::kCarouselSprite)) {
            spritePressed = sprite->getComponent<engine::Animator>();
        }
    }
    // The switches show what is stored from the moment the screen opens.
    CheckEnabledCrest();
    CheckEnabledRing();

    // Everything below relies on at least one entry: items.front() and the dereferenced
    // currentIndex() have nothing to refer to in an empty list.
    if (items.empty()) {
        log().warning("No items found -> Use the manager to add items");
        hideEmptyCarousel();
        return;
    }
    // The first entry is owned from the start whatever its price, so there is something open to
    // choose.
    store.setInt(items.front().itemName, 1);
    // Must be stored before currentIndex() is first read below, or the screen would open on the
    // earlier choice.
    if (viewFirstItemOnStart) {
        store.setInt(keys::selectedItem(managerIndex), 0);
    }
    if (!showProgress) {
        show(nodeOf(progressLabel), false);
    }
    // showCurrent() writes the price only for a locked entry, so the label is filled here in case
    // the first one shown is already open.
    setText(itemPrice, decimal(items[static_cast<std::size_t>(*currentIndex())].itemPrice));
    showCurrent();
    // Free entries are recorded as owned so that isOpen() and the progress count include them. An
    // entry that coins cannot unlock stays closed even at price 0. Running after showCurrent()
    // does no harm to an entry priced 0, whose lock is hidden by its price alone.
    for (const Item1& item : items) {
        if (item.itemPrice <= 0 && !item.doNotUnlockWithCoins) {
            store.setInt(item.itemName, 1);
        }
    }
}

// Nothing to show, buy or count: the carousel's own controls and labels go.
void ItemManager::hideEmptyCarousel() {
    // The two arrows, the lock and the sealed marks are nodes already; the progress label is a
    // text, so its node is fetched through nodeOf().
    for (engine::Node* node : {leftButton.get(), rightButton.get(), itemLock.get(),
                               lockedLabel.get(), lockedDimmer.get(), nodeOf(progressLabel)}) {
        show(node, false);
    }
}

// Polls the settings each frame instead of being told of changes, so a purchase, a cleared store
// or a new choice shows up here without a call from the code that made it.
void ItemManager::update() {
    const float balance = coins();
    // The label is rounded to a whole number while the tests use the exact balance: 2.6 coins show
    // as "3" but still count as fewer than 3 for the offer below.
    setText(coinsLabel, std::to_string(std::lround(balance)));
    show(watchAds.get(), balance < 3);

    const std::optional<int> index = currentIndex();
    if (!index) {
        return;
    }
    // With a single entry the index is both 0 and last, so both arrows are hidden.
    const int last = static_cast<int>(items.size()) - 1;
    show(leftButton.get(), *index > 0);
    show(rightButton.get(), *index != last);
    if (showProgress) {
        int open = 0;
        for (const Item1& item : items) {
            open += settings().getInt(item.itemName) == 1 ? 1 : 0;
        }
        // Multiplying before dividing keeps the whole-number division useful: 2 open of 3 gives
        // 200 / 3 = 66, whereas 2 / 3 first would give 0. The list is known not to be empty, so
        // the divisor is at least 1.
        const int percent = open * 100 / static_cast<int>(items.size());
        setText(progressLabel, "Progress: " + std::to_string(percent) + "%");
    }
    const Item1& current = items[static_cast<std::size_t>(*index)];
    // Sealed means closed and not for sale. It is the counterpart of the lock in showCurrent(),
    // which is for closed entries that coins can open, so the two never apply to the same entry.
    const bool sealed = !isOpen(current) && current.doNotUnlockWithCoins;
    show(lockedLabel.get(), sealed);
    show(lockedDimmer.get(), sealed);
}

// Redraws the entry that the settings name, as a picture or a model, then sets its lock and price.
// It takes no index, so a caller that changes the choice must store it first.
void ItemManager::showCurrent() {
    const std::optional<int> index = currentIndex();
    if (!index) {
        return;
    }
    const Item1& item = items[static_cast<std::size_t>(*index)];
    if (twoDimensional) {
        if (engine::Image* image = image2D.get()) {
            image->overrideSprite = {};
            if (!item.sprite.empty()) {
                image->sprite = item.sprite;
                // The rectangle takes the entry's own width and height, so pictures of different
                // shapes are not stretched to the size of the one before.
                if (auto* rect = image->getComponent<engine::RectTransform>()) {
                    rect->sizeDelta = {static_cast<float>(item.imageWidth),
                                       static_cast<float>(item.imageHeight)};
                }
            }
        }
        if (item.sprite.empty()) {
            log().warning("Item '" + item.itemName + "' doesn't have an sprite");
        }
    } else {
        // The old copy goes before the new one is made, so no two models share the platform.
        // Resetting the reference also makes shownModel() return nothing when the next entry has
        // no model.
        if (engine::Node* shown = currentItem.get()) {
            shown->destroy();
            currentItem.reset();
        }
        if (engine::Node* model = item.itemTemplate.get()) {
            // A copy is shown and later destroyed; the entry's template is kept for the next time
            // it is stepped to.
            engine::Node& copy = scene().instantiate(*model, engine::vec3(0), model->rotation());
            copy.setParent(rotatingPlatform.get(), true);
            currentItem = &copy;
        } else {
            log().warning("Item '" + item.itemName + "' doesn't have a 3D model to show");
        }
    }
    // The lock is for entries that can be bought and have not been. A closed entry at 150 is
    // locked; at price 0 it is not, and one that coins cannot unlock gets the sealed marks from
    // update() instead.
    const bool locked = !(isOpen(item) || item.itemPrice == 0 || item.doNotUnlockWithCoins);
    show(itemLock.get(), locked);
    if (locked) {
        setText(itemPrice, decimal(item.itemPrice));
    }
    // An entry that is not a chapter gives 0 and leaves the panels and titles as they are.
    if (const int chapter = chapterOf(item.itemName)) {
        showChapterPanels(chapter);
    }
}

void ItemManager::showChapterPanels(int chapter) {
    const auto shownPanels = panels();
    const auto shownTitles = titles();
    // One pass switches on the matching pair and switches off the other eight, so no earlier state
    // needs to be remembered. Chapter 3 uses slot 2 of both arrays.
    for (int k = 1; k <= 9; ++k) {
        show(shownPanels[static_cast<std::size_t>(k - 1)], k == chapter);
        show(shownTitles[static_cast<std::size_t>(k - 1)], k == chapter);
    }
}

// The arrows hide at the ends; a press past an end shows the end entry again rather than
// storing a choice outside the list.
void ItemManager::step(int by) {
    // The sound and the pressed animation answer the press even when the list is empty or the
    // choice is already at an end.
    sound(windowSound);
    if (engine::Animator* sprite = spritePressed.get()) {
        sprite->play("2D_sprite_Pressed");
    }
    const std::optional<int> index = currentIndex();
    if (!index) {
        return;
    }
    // With 4 entries at index 3, a step of 1 gives 4 and is held at 3.
    const int next = std::clamp(*index + by, 0, static_cast<int>(items.size()) - 1);
    // Must be stored before the redraw, because showCurrent() reads the index back from the
    // settings.
    settings().setInt(keys::selectedItem(managerIndex), next);
    showCurrent();
}

void ItemManager::right() {
    step(1);
}

void ItemManager::left() {
    step(-1);
}

// Only asks the question or reports too few coins. Nothing is paid or stored until doBuy() is
// called.
void ItemManager::buyItem() {
    const std::optional<int> index = currentIndex();
    if (!index) {
        return;
    }
    const Item1& item = items[static_cast<std::size_t>(*index)];
    if (item.doNotUnlockWithCoins) {
        // Opened some other way, never sold.
        sound(buttonSound);
        return;
    }
    // A balance equal to the price is enough: 3 coins buy an entry priced 3.
    if (item.itemPrice <= coins()) {
        sound(popUpSound);
        show(descriptionPanel1.get(), false);
        // The settings key of the balance is also the word for the currency in this sentence, so
        // changing saveCoinsAs changes what the player reads.
        setText(buyText, "Are you sure you want to buy " + item.itemName + " for " +
                             decimal(item.itemPrice) + " " + saveCoinsAs + "?");
        show(buyWarning.get(), true);
    } else {
        sound(buttonSound);
        showWarning("Not enough coins to buy " + item.itemName);
    }
}

void ItemManager::showWarning(std::string text) {
    startSequence(Warning(std::move(text)));
}

// The text is taken by value because the sequence goes on after showWarning() has returned; a
// reference to the caller's string would not last.
engine::Sequence ItemManager::Warning(std::string text) {
    if (engine::Node* shown = warning.get()) {
        if (engine::Node* line = shown->child(0)) {
            if (auto* label = line->getComponent<engine::Text>()) {
                label->text = text;
            }
        }
        shown->setActive(true);
    }
    co_await engine::waitSeconds(warningDuration);
    // The reference is read again after the wait rather than reusing the earlier pointer, since
    // the node may have gone in the meantime.
    show(warning.get(), false);
}

// The balance was tested when the question was asked.
void ItemManager::doBuy() {
    sound(buttonSound);
    const std::optional<int> index = currentIndex();
    if (!index) {
        return;
    }
    const Item1& item = items[static_cast<std::size_t>(*index)];
    // The same rule as in buyItem(), kept here as well because doBuy() can be called on its own by
    // name. It closes the question and takes no coins.
    if (item.doNotUnlockWithCoins) {
        show(buyWarning.get(), false);
        return;
    }
    // Payment and ownership are two separate keys, and both must be written for a purchase to be
    // complete. The coin label follows at the next update().
    settings().setFloat(saveCoinsAs, coins() - item.itemPrice);
    settings().setInt(item.itemName, 1);
    // showCurrent() is not run again after a purchase, so the lock has to be hidden here.
    show(itemLock.get(), false);
    show(buyWarning.get(), false);
}

// Answers no: the question closes and neither the balance nor the entry changes.
void ItemManager::dontBuy() {
    sound(buttonSound);
    show(buyWarning.get(), false);
}

void ItemManager::play() {
    const std::optional<int> index = currentIndex();
    if (!index) {
        return;
    }
    const Item1& item = items[static_cast<std::size_t>(*index)];
    // A negative index means the scene is not in the build list. This is tested before the loading
    // panel goes up, so the player gets a short warning instead of a loading screen that leads
    // nowhere.
    if (engine().scenes().buildIndexOf(item.loadScene) < 0) {
        log().warning("ItemManager on " + node().path() + ": " + item.itemName +
                      " cannot be played: its scene \"" + item.loadScene +
                      "\" is not in the build list");
        showWarning(item.itemName + " cannot be played yet");
        return;
    }
    show(loading.get(), true);
    startSequence(Loading(item.loadScene));
}

// Waits, starts the load with activation held back, then checks it once a frame until it is done,
// playing the fade when the scene is released. The name is taken by value because it is used after
// the first wait.
engine::Sequence ItemManager::Loading(std::string sceneName) {
    co_await engine::waitSeconds(3);
    async = engine().scenes().loadSceneAsync(sceneName);
    // Without this the new scene could take over as soon as it was read, before the fade had been
    // set.
    async->allowSceneActivation = false;
    while (!async->isDone()) {
        // Released once read; the fade goes in as it is. The scenes swap only after the frame's
        // end, so the fade's bools are set before the menu goes.
        const bool held = !async->allowSceneActivation;
        // The held flag was read before this call, so the fade is set up only in a pass that began
        // with activation still off, and later passes skip it.
        if (releaseWhenReady(*async) && held) {
            if (engine::Node* canvas = scene().find(paths::kCanvas)) {
                if (engine::Node* fade = canvas->findChild(paths::kSceneLoadingFade)) {
                    fade->setActive(true);
                    anim = fade->getComponentInChildren<engine::Animator>();
                }
            }
            if (engine::Animator* fade = anim.get()) {
                fade->setBool("fadeOut", false);
                fade->setBool("fadeIn", true);
                fade->setBool("fadeInOut", false);
            }
            // Keeps fadeIn set until the end of the frame before it is cleared. The animator is
            // fetched again afterwards because it may not outlast the wait.
            co_await engine::endOfFrame();
            if (engine::Animator* fade = anim.get()) {
                fade->setBool("fadeIn", false);
            }
        }
        co_await engine::nextFrame();
    }
    // A failed load leaves the player in this menu, so the loading panel has to come down again
    // for the carousel to be usable.
    if (async->failed()) {
        log().warning("ItemManager on " + node().path() + ": the scene \"" + sceneName +
                      "\" could not be loaded");
        show(loading.get(), false);
    }
}

void ItemManager::playClick() {
    sound(buttonSound);
}

void ItemManager::showDescription() {
    // With no entry the old text stays, but the panel still opens. That panel is also chapter 1's,
    // so showChapterPanels() switches the same node.
    if (const std::optional<int> index = currentIndex()) {
        setText(description, items[static_cast<std::size_t>(*index)].description);
    }
    show(descriptionPanel1.get(), true);
}

void ItemManager::hideDescription() {
    show(descriptionPanel1.get(), false);
}

// Shows either the platform or the picture to match twoDimensional. It does not redraw the entry
// itself; showCurrent() does that.
void ItemManager::updateVersion() {
    engine::Node* picture = image2D ? &image2D->node() : nullptr;
    show(rotatingPlatform.get(), !twoDimensional);
    show(picture, twoDimensional);
}

// The application knows the store's address; it says so itself when it has none.
void ItemManager::RateManager() {
    if (auto* application = engine().service<engine::Application>()) {
        application->openStorePage();
    } else {
        log().warning("ItemManager on " + node().path() +
                      " cannot open the store page: the engine has no application service");
    }
}

void ItemManager::DeletePlayerPrefs() {
    // Clears the whole store, not just this carousel's keys: coins, owned entries and choices go
    // together. The seeded keys come back the next time start() runs.
    settings().clearAll();
}

// The stored flag is reversed, for the crest and the ring alike: 0 is on and 1 is off. These
// setters only store it, so the buttons and icons change when CheckEnabledCrest() or
// CheckEnabledRing() is called.
void ItemManager::EnableCrest() {
    settings().setInt(keys::kCrestDisabled, 0);
}

void ItemManager::DisableCrest() {
    settings().setInt(keys::kCrestDisabled, 1);
}

void ItemManager::EnableRing() {
    settings().setInt(keys::kRingDisabled, 0);
}

void ItemManager::DisableRing() {
    settings().setInt(keys::kRingDisabled, 1);
}

void ItemManager::CheckEnabledCrest() {
    // Only a stored 1 counts as off. All four nodes are set from the one flag, so the on pair and
    // the off pair cannot show together.
    const bool off = settings().getInt(keys::kCrestDisabled) == 1;
    show(CrestEnabledButton.get(), !off);
    show(CrestEnabledIcon.get(), !off);
    show(CrestDisabledButton.get(), off);
    show(CrestDisabledIcon.get(), off);
}

void ItemManager::CheckEnabledRing() {
    const bool off = settings().getInt(keys::kRingDisabled) == 1;
    show(RingEnabledButton.get(), !off);
    show(RingEnabledIcon.get(), !off);
    show(RingDisabledButton.get(), off);
    show(RingDisabledIcon.get(), off);
}

// Adds a line for each fault and carries on, so one pass reports everything wrong with the list.
void ItemManager::validate(const ItemManager& carousel, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < carousel.items.size(); ++i) {
        const Item1& item = carousel.items[i];
        const std::string at = "items element " + std::to_string(i) + ": ";
        if (item.itemName.empty()) {
            faults.push_back(at + "an entry needs an itemName, the key it is stored under");
        }
        // Looks only at earlier elements, so a pair is reported once, at the later one. Empty
        // names are left out because they already have their own message.
        for (std::size_t j = 0; j < i; ++j) {
            if (!item.itemName.empty() && carousel.items[j].itemName == item.itemName) {
                faults.push_back(at + "\"" + item.itemName + "\" is already element " +
                                 std::to_string(j));
            }
        }
        // Written as a negated comparison so that NaN is caught too: NaN < 0 is false, but !(NaN
        // >= 0) is true. Infinity passes that half and is stopped by std::isfinite.
        if (!(item.itemPrice >= 0) || !std::isfinite(item.itemPrice)) {
            faults.push_back(at + "the price of " + item.itemName + " must be 0 or more, got " +
                             decimal(item.itemPrice));
        }
    }
}

// Lists the fields and the operations that can be reached by name. The private references, such as
// the model copy and the load in progress, are worked out at run time and left out. Each operation
// name is a plain string, so renaming a method does not change it.
void ItemManager::describe(engine::Schema<ItemManager>& s) {
    s.field<&ItemManager::items>()
        .field<&ItemManager::defaultOpenedScene>()
        .field<&ItemManager::twoDimensional>()
        .field<&ItemManager::managerIndex>()
        .field<&ItemManager::viewFirstItemOnStart>()
        .field<&ItemManager::showProgress>()
        .field<&ItemManager::saveCoinsAs>()
        .field<&ItemManager::warningDuration>()
        .field<&ItemManager::rotatingPlatform>()
        .field<&ItemManager::leftButton>()
        .field<&ItemManager::rightButton>()
        .field<&ItemManager::itemName1>()
        .field<&ItemManager::itemName2>()
        .field<&ItemManager::itemName3>()
        .field<&ItemManager::itemName4>()
        .field<&ItemManager::itemName5>()
        .field<&ItemManager::itemName6>()
        .field<&ItemManager::itemName7>()
        .field<&ItemManager::itemName8>()
        .field<&ItemManager::itemName9>()
        .field<&ItemManager::itemLock>()
        .field<&ItemManager::itemPrice>()
        .field<&ItemManager::coinsLabel>()
        .field<&ItemManager::progressLabel>()
        .field<&ItemManager::lockedLabel>()
        .field<&ItemManager::lockedDimmer>()
        .field<&ItemManager::loading>()
        .field<&ItemManager::warning>()
        .field<&ItemManager::image2D>()
        .field<&ItemManager::descriptionPanel1>()
        .field<&ItemManager::descriptionPanel2>()
        .field<&ItemManager::descriptionPanel3>()
        .field<&ItemManager::descriptionPanel4>()
        .field<&ItemManager::descriptionPanel5>()
        .field<&ItemManager::descriptionPanel6>()
        .field<&ItemManager::descriptionPanel7>()
        .field<&ItemManager::descriptionPanel8>()
        .field<&ItemManager::descriptionPanel9>()
        .field<&ItemManager::description>()
        .field<&ItemManager::descriptionButton>()
        .field<&ItemManager::buyWarning>()
        .field<&ItemManager::buyText>()
        .field<&ItemManager::RingEnabledButton>()
        .field<&ItemManager::CrestEnabledButton>()
        .field<&ItemManager::RingDisabledButton>()
        .field<&ItemManager::CrestDisabledButton>()
        .field<&ItemManager::RingDisabledIcon>()
        .field<&ItemManager::CrestDisabledIcon>()
        .field<&ItemManager::RingEnabledIcon>()
        .field<&ItemManager::CrestEnabledIcon>()
        .field<&ItemManager::buttonSound>()
        .field<&ItemManager::windowSound>()
        .field<&ItemManager::popUpSound>()
        .op("right", &ItemManager::right)
        .op("left", &ItemManager::left)
        .op("buyItem", &ItemManager::buyItem)
        .op("doBuy", &ItemManager::doBuy)
        .op("dontBuy", &ItemManager::dontBuy)
        .op("play", &ItemManager::play)
        .op("playClick", &ItemManager::playClick)
        .op("showDescription", &ItemManager::showDescription)
        .op("hideDescription", &ItemManager::hideDescription)
        .op("updateVersion", &ItemManager::updateVersion)
        .op("RateManager", &ItemManager::RateManager)
        .op("DeletePlayerPrefs", &ItemManager::DeletePlayerPrefs)
        .op("EnableCrest", &ItemManager::EnableCrest)
        .op("DisableCrest", &ItemManager::DisableCrest)
        .op("EnableRing", &ItemManager::EnableRing)
        .op("DisableRing", &ItemManager::DisableRing)
        .op("CheckEnabledCrest", &ItemManager::CheckEnabledCrest)
        .op("CheckEnabledRing", &ItemManager::CheckEnabledRing);
}

} // namespace game
