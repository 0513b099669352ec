/*
 * Checks how the local application hands web addresses to an external opener program, and which
 * addresses it turns down before that program starts. Instead of the system's opener, the fixture
 * installs a small shell script that saves its arguments to a file; tests read the file back to
 * see exactly what was passed, or that nothing was. Opening is asynchronous: a call that returns
 * true has only started the opener, whose exit status is collected later, by waiting or at the
 * start of a frame. The last test covers plain state such as reachability, the pointer and the
 * quit request.
 */
#include "engine/platform/LocalApplication.h"
#include "engine/platform/WebAddress.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace engine;

// The engine owns the application and app_ only points to it. The script, its status file and its
// argv file share the folder dir_, which the script finds from its own path.
class LocalApplicationTest : public platformtest::PlatformTest {
protected:
    LocalApplicationTest() {
        engine::PlatformConfig config = platformtest::testConfig();
        // Allows a second host besides the store address that testConfig() provides; the tests use
        // both.
        config.serviceUrls = {"https://services.ninechapters.example"};
        app_ = &engine_->addService(Phase::Platform,
                                    std::make_unique<LocalApplication>(*engine_, config));
        // Stands in for the system's opener: writes down the arguments it was given, one per
        // NUL-terminated entry, and exits with the status in its folder's "status" file.
        opener_ = dir_.path() / "fake-opener";
        // The arguments go to argv.tmp, which is then renamed, so argv appears complete or not at
        // all. NUL ends each entry because an argument can hold spaces or newlines but never NUL.
        // Without a status file the script exits with 0.
        std::ofstream(opener_) << "#!/bin/sh\n"
                                  "here=$(dirname \"$0\")\n"
                                  "printf '%s\\0' \"$@\" > \"$here/argv.tmp\"\n"
                                  "mv \"$here/argv.tmp\" \"$here/argv\"\n"
                                  "exit $(cat \"$here/status\" 2>/dev/null || echo 0)\n";
        ::chmod(opener_.c_str(), 0755);
        app_->setOpener(opener_.string());
    }

    // The arguments the fake opener was last given; nothing if it never ran.
    std::optional<std::vector<std::string>> openerArguments() {
        // Waits for the script to end first; otherwise argv might not be there yet and the result
        // would say that no opener ran.
        app_->waitForOpeners();
        std::ifstream in(dir_.path() / "argv", std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::vector<std::string> args;
        // Splits at each NUL: "ab", NUL, "c", NUL gives the two entries "ab" and "c", with no
        // empty entry after the last NUL.
        for (std::string arg; std::getline(in, arg, '\0');) {
            args.push_back(arg);
        }
        // Removed after reading, so the next call cannot take these arguments for those of a new
        // run.
        std::filesystem::remove(dir_.path() / "argv");
        return args;
    }

    LocalApplication* app_ = nullptr;
    std::filesystem::path opener_;
};

// The address is data: the opener gets it as its one argument, whatever it holds, and no shell
// ever sees it.
TEST_F(LocalApplicationTest, AddressReachesTheOpenerAsOneArgument) {
    // The second address holds a semicolon, $(...), & and quotes, which a shell would act on. The
    // third has capitals in its scheme and host: it still matches the configured page and is
    // passed on as written.
    for (const std::string& address :
         {std::string("https://ninechapters.example/store?id=9&lang=en"),
          std::string("https://ninechapters.example/store/a;rm%20-rf%20~;$(reboot)&x='1'"),
          std::string("HTTPS://NineChapters.example/store"),
          std::string("https://services.ninechapters.example/"),
          std::string("https://services.ninechapters.example#board")}) {
        ASSERT_TRUE(app_->openUrl(address)) << address;
        // Comparing with a one-element list also catches an address that was split or an extra
        // argument.
        EXPECT_EQ(openerArguments(), std::vector<std::string>{address});
    }
    EXPECT_EQ(app_->runningOpeners(), 0u);
}

TEST_F(LocalApplicationTest, AddressesThatAreNotPlainWebAddressesAreRefused) {
    // Each fault is a piece of the expected reason, so it shows which check turned the address
    // down. "--help" would look like an option to a command-line opener, and in the address with
    // an @ the host is what follows that sign.
    const std::pair<std::string, std::string> cases[] = {
        {"https://ninechapters.example/a; rm -rf ~", "character an address may not hold"},
        {"https://ninechapters.example/\"quoted\"", "character an address may not hold"},
        {"https://ninechapters.example/`id`", "character an address may not hold"},
        {"https://ninechapters.example/\nsecond", "character an address may not hold"},
        {"https://ninechapters.example/\xc3\xa9", "character an address may not hold"},
        {"https://ninechapters.example/%zz", "broken %-escape"},
        {"file:///etc/passwd", "not an http or https address"},
        {"javascript:alert(1)", "not an http or https address"},
        {"--help", "not an http or https address"},
        {"", "not an http or https address"},
        {"https://", "no host"},
        {"https:///path", "no host"},
        {"https://trusted.example@elsewhere.example/", "not a plain host name"},
        {"https://" + std::string(3000, 'a'), "longer than"},
    };
    // checkWebAddress is called directly to get the reason, then openUrl to show that it refuses
    // the same address.
    for (const auto& [address, fault] : cases) {
        std::string why;
        EXPECT_FALSE(checkWebAddress(address, why)) << address;
        EXPECT_NE(why.find(fault), std::string::npos) << address << ": " << why;
        EXPECT_FALSE(app_->openUrl(address)) << address;
    }
    // Nothing in the loop removes argv, so one look here covers all the cases.
    EXPECT_FALSE(openerArguments()) << "the opener was never started";
    EXPECT_TRUE(loggedContaining("Refusing to open the address \"javascript:alert(1)\""));
}

// Only the game's own pages open: the store and the services, over https.
TEST_F(LocalApplicationTest, AddressesOutsideTheConfiguredPagesAreRefusedAndLogged) {
    // A common beginning is not enough to match: storefront starts like store but is another path,
    // and a longer host name is another host. Paths keep their case, so Store differs from store,
    // and another port is refused too. %2E%2e is read as "..", so an escaped step up is caught
    // like a plain one.
    const std::pair<std::string, std::string> cases[] = {
        {"http://ninechapters.example/store", "not an https address"},
        {"https://localhost/", "not one of the game's addresses"},
        {"http://127.0.0.1:22", "not an https address"},
        {"https://127.0.0.1:22/", "not one of the game's addresses"},
        {"https://ninechapters.example/", "not one of the game's addresses"},
        {"https://ninechapters.example/storefront", "not one of the game's addresses"},
        {"https://ninechapters.example/Store", "not one of the game's addresses"},
        {"https://ninechapters.example:8080/store", "not one of the game's addresses"},
        {"https://services.ninechapters.example.elsewhere.example/", "not one of the game's"},
        {"https://services.ninechapters.example:22/", "not one of the game's addresses"},
        {"https://ninechapters.example/store/../admin", "step in its path"},
        {"https://ninechapters.example/store/%2E%2e/admin", "step in its path"},
    };
    for (const auto& [address, fault] : cases) {
        EXPECT_FALSE(app_->openUrl(address)) << address;
        EXPECT_TRUE(loggedContaining("Refusing to open the address \"" + address + "\": "))
            << address;
        EXPECT_TRUE(loggedContaining(fault)) << address;
    }
    EXPECT_FALSE(openerArguments()) << "the opener was never started";
}

// The rating buttons open the configured store page; without one they only say so.
TEST_F(LocalApplicationTest, TheStorePageIsTheConfiguredAddress) {
    ASSERT_TRUE(app_->openStorePage());
    EXPECT_EQ(openerArguments(), std::vector<std::string>{platformtest::testConfig().storeUrl});

    engine::PlatformConfig none = platformtest::testConfig();
    none.storeUrl.clear();
    // A second application, called directly and not added to the engine, so the one behind app_
    // keeps its store address.
    LocalApplication without(*engine_, none);
    EXPECT_FALSE(without.openStorePage());
    EXPECT_TRUE(loggedContaining("names no store address"));
}

TEST_F(LocalApplicationTest, OpenerThatCannotRunOrFailsIsLogged) {
    // This program does not exist, so the start itself fails and openUrl returns false. In the
    // second half the script does start, openUrl returns true, and the failure shows only in the
    // log.
    app_->setOpener((dir_.path() / "no-such-opener").string());
    EXPECT_FALSE(app_->openUrl("https://ninechapters.example/store"));
    EXPECT_TRUE(loggedContaining("Cannot start the opener"));

    app_->setOpener(opener_.string());
    // The script reads this file for its exit status.
    std::ofstream(dir_.path() / "status") << 3;
    ASSERT_TRUE(app_->openUrl("https://ninechapters.example/store"));
    // waitForOpeners is left out so that the frames themselves must bring the count down to 0. The
    // loop gives up after 2000 rounds, about 2 s of sleeping or a little more, instead of hanging.
    for (int i = 0; i < 2000 && app_->runningOpeners() > 0; ++i) {
        step(); // ended openers are collected at the start of a frame, without waiting
        ::usleep(1000);
    }
    EXPECT_EQ(app_->runningOpeners(), 0u);
    EXPECT_TRUE(loggedContaining("could not open https://ninechapters.example/store: it exited "
                                 "with status 3"));
}

TEST_F(LocalApplicationTest, QuitReachabilityAndPointerFlags) {
    EXPECT_EQ(app_->internetReachability(), NetworkReachability::ViaLocalArea);
    app_->setInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(app_->internetReachability(), NetworkReachability::NotReachable);

    app_->setPointerLock(PointerLock::Locked);
    app_->setPointerVisible(false);
    EXPECT_EQ(app_->pointerLock(), PointerLock::Locked);
    EXPECT_FALSE(app_->pointerVisible());

    EXPECT_FALSE(engine_->quitRequested());
    // quit() only records the request; the test goes on running after it.
    app_->quit();
    EXPECT_TRUE(engine_->quitRequested());
}

} // namespace
