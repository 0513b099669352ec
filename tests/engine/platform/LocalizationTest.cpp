/*
 * Checks the language list by itself first, then the platform services as components meet them
 * inside an engine. The engine tests attach a button found in the registry by name, call its
 * method by name, and read the outcome from a service or from the captured log. The last test
 * leaves out installPlatformServices, so the same button runs with no service behind it.
 */
#include "engine/platform/Localization.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdvertPlacement.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/LanguageButton.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace {

using namespace engine;

TEST(Localization, LanguageButtonCyclesThroughTheList) {
    Localization languages({"en", "de", "fr"});
    EXPECT_EQ(languages.currentLanguage(), "en");
    EXPECT_EQ(languages.nextLanguage(), "de");
    EXPECT_EQ(languages.nextLanguage(), "fr");
    // The list wraps round: with three languages, the third step goes from "fr" back to "en".
    EXPECT_EQ(languages.nextLanguage(), "en");
    EXPECT_TRUE(languages.setLanguage("fr"));
    // A language outside the list is refused and the current one stays, here "fr".
    EXPECT_FALSE(languages.setLanguage("xx"));
    EXPECT_EQ(languages.currentLanguage(), "fr");
    // An empty list still gives a current language, "en".
    EXPECT_EQ(Localization({}).currentLanguage(), "en");
}

using PlatformServices = platformtest::PlatformTest;

// What the game app installs is reachable from components by service type.
TEST_F(PlatformServices, InstalledServicesAreReachableFromComponents) {
    installPlatformServices(*engine_, platformtest::testConfig());
    EXPECT_NE(engine_->service<Application>(), nullptr);
    EXPECT_NE(engine_->service<Adverts>(), nullptr);
    ASSERT_NE(engine_->service<GameServices>(), nullptr);
    EXPECT_EQ(dynamic_cast<LocalGameServices*>(engine_->service<GameServices>())->record().file(),
              dir_.path() / "data" / "achievements.json");

    Node& menu = engine_->scene().createNode("Lang_button_real");
    Component& button = menu.addComponent(*engine_->registry().find("LanguageButton"));
    ASSERT_TRUE(button.call("NextLanguage"));
    // One step from "en" in the list of testConfig() gives "de".
    EXPECT_EQ(engine_->service<Localization>()->currentLanguage(), "de");
    EXPECT_TRUE(logged("Language: de"));
}

// Without the platform services the menu's button and an advert placement stay usable: each
// use does nothing and says why.
TEST_F(PlatformServices, MissingServicesAreToldWhenUsed) {
    Node& menu = engine_->scene().createNode("Lang_button_real");
    Component& button = menu.addComponent(*engine_->registry().find("LanguageButton"));
    auto& advert = menu.addComponent<AdvertPlacement>();
    advert.loadOnStart = false;
    step();
    // The call by name succeeds even without the service, so only the log tells that nothing
    // changed.
    ASSERT_TRUE(button.call("NextLanguage"));
    EXPECT_TRUE(loggedContaining("does nothing: the engine has no localization service"));
    advert.ShowAdvert();
    EXPECT_TRUE(loggedContaining("shows nothing: the engine has no advertising service"));
    EXPECT_FALSE(advert.isLoaded());
}

} // namespace
