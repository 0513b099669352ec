#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Without its file, a log that does not echo would write its warnings nowhere: they go to
// stderr instead, and only they (the information lines stay quiet).
TEST(LogTest, WarningsGoToStderrWhenTheFileCannotBeOpened) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("log-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "plain") << "a file, not a folder\n";

    engine::Log log;
    log.setEchoToStderr(false);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(log.openFile(dir / "plain" / "game.log"));
    log.info("quiet");
    log.warning("loud");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.fileFailed());
    EXPECT_TRUE(log.filePath().empty());
    EXPECT_NE(err.find("[warning] Cannot open the log file"), std::string::npos) << err;
    EXPECT_NE(err.find("[warning] loud"), std::string::npos) << err;
    EXPECT_EQ(err.find("quiet"), std::string::npos) << err;

    // Once a file opens, the log is quiet again.
    ASSERT_TRUE(log.openFile(dir / "game.log"));
    testing::internal::CaptureStderr();
    log.warning("into the file");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(log.fileFailed());
    std::filesystem::remove_all(dir);
}

} // namespace
