#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

std::string keyFor(int round, int i) {
    return "round " + std::to_string(round) + ": key " + std::to_string(i);
}

int valueFor(int round, int i) {
    return round * 100000 + i * 7 - 3;
}

// The child writes until it is killed and tells the parent about each write that returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int round, int acks) {
    Log log;
    log.setEchoToStderr(false);
    auto settings = Settings::open(file, log);
    for (int i = 0;; ++i) {
        settings->setInt(keyFor(round, i), valueFor(round, i));
        settings->setFloat("round " + std::to_string(round) + ": latest", static_cast<float>(i));
        if (write(acks, &i, sizeof i) != sizeof i) {
            _exit(1);
        }
    }
}

// Returns false at end of file.
bool readAck(int fd, int& ack) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&ack);
    while (got < sizeof ack) {
        const ssize_t n = read(fd, bytes + got, sizeof ack - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The highest write the child reported before it was killed after `killAfter` reports (then a
// short pause that moves the kill around inside the next write); -1 when it reported none. A
// slow disk cuts the round short at 0.6 s rather than dragging the test out.
int runAndKill(const std::filesystem::path& file, int round, int killAfter, useconds_t pause) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        writeUntilKilled(file, round, fds[1]);
    }
    close(fds[1]);
    int last = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    for (int ack = 0; last + 1 < killAfter;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1 ||
            !readAck(fds[0], ack)) {
            break;
        }
        last = ack;
    }
    usleep(pause);
    kill(child, SIGKILL);
    // Reports already in the pipe count too: those writes returned before the kill.
    for (int ack = 0; readAck(fds[0], ack);) {
        last = ack;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own (status " << status << ")";
    return last;
}

TEST(SettingsCrashTest, KillingTheWriterLosesNoAcknowledgedWrite) {
    testsupport::ScratchDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    struct Moment {
        int killAfter;
        useconds_t pause;
    };
    // From before the file exists, through the first writes, to a log long enough that SQLite
    // folds it into the file (about every thousand pages) while the writer is being killed.
    const Moment moments[] = {{0, 0},    {0, 3000},   {1, 0},    {5, 150},
                              {20, 400}, {120, 1100}, {600, 50}, {1500, 700}};

    std::map<int, int> lastPerRound;
    for (int round = 0; round < static_cast<int>(std::size(moments)); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        lastPerRound[round] =
            runAndKill(file, round, moments[round].killAfter, moments[round].pause);

        Log log;
        log.setEchoToStderr(false);
        log.startCapture();
        auto settings = Settings::open(file, log);
        EXPECT_TRUE(log.captured().empty()) << log.captured().front().text;
        ASSERT_TRUE(settings->persistent());
        for (const auto& [past, last] : lastPerRound) {
            for (int i = 0; i <= last; ++i) {
                ASSERT_EQ(settings->getInt(keyFor(past, i)), valueFor(past, i))
                    << "lost " << keyFor(past, i) << " of " << last + 1;
            }
            if (last >= 0) {
                // The write after the last report may or may not have landed, but never less.
                const float latest =
                    settings->getFloat("round " + std::to_string(past) + ": latest");
                EXPECT_TRUE(latest == static_cast<float>(last) ||
                            latest == static_cast<float>(last + 1))
                    << latest << " after report " << last;
            }
        }
    }
    EXPECT_GT(lastPerRound.rbegin()->second, 0) << "the writer never got a write through";
}

} // namespace
} // namespace engine
