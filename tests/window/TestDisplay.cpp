/*
 * Gives the test process an X display. A DISPLAY already set is kept; otherwise the constructor
 * forks Xvfb, reads the display number it reports through a pipe and exports it. Failures on that
 * way leave their reason in unavailable_. It has to run before anything connects to the display.
 */
#include "tests/window/TestDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace windowtest {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets an empty last entry be tried too; an empty entry means the current directory.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

TestDisplay::TestDisplay() {
    // An empty DISPLAY counts as unset.
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        return;
    }
    if (!onPath("Xvfb")) {
        unavailable_ = "Xvfb is not installed (scripts/install-deps installs xvfb)";
        return;
    }
    // Xvfb picks a free display number itself and writes it to the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        unavailable_ = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        unavailable_ = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return;
    }
    if (pid == 0) {
        // The server goes with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        // The pipe's write end stays open across exec, so Xvfb can use it by number.
        const std::string writeTo = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", writeTo.c_str(), "-screen", "0", "1280x720x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // While the parent held this end, a dead child would not show as end of file below.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on to the newline, waiting up to ten
    // seconds for each piece.
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) {
        number.pop_back();
    }
    if (number.empty()) {
        unavailable_ = "Xvfb started but named no display";
        return;
    }
    // A reply of "99" and a newline becomes ":99".
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

} // namespace windowtest
