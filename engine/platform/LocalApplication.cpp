/*
 * Opens web addresses by starting an external program and keeps track of the processes until they
 * end. openUrl checks the address against the configured list, spawns the opener and adds its
 * process to openers_. sampleInput then polls that list each frame, and ended logs the openers
 * that failed. A true result from openUrl therefore means only that the opener started; whether it
 * managed to open the page is known later.
 */
#include "engine/platform/LocalApplication.h"

#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformConfig.h"
#include "engine/platform/WebAddress.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable; it hands the game's environment on to
// the opener.
extern char** environ;

namespace engine {
namespace {

struct FileActionsDeleter {
    void operator()(posix_spawn_file_actions_t* actions) const {
        posix_spawn_file_actions_destroy(actions);
    }
};

} // namespace

LocalApplication::LocalApplication(Engine& engine, const PlatformConfig& config)
    : engine_(engine), opener_(config.opener), storeUrl_(config.storeUrl),
      addresses_(config.openableAddresses()), reachability_(config.internetReachability) {}

// WNOHANG keeps the destructor from blocking; openers that have already ended still get their
// failure logged.
LocalApplication::~LocalApplication() {
    // Openers still running are left to finish on their own.
    for (const Opener& opener : openers_) {
        int status = 0;
        if (::waitpid(opener.pid, &status, WNOHANG) == opener.pid) {
            ended(opener, status);
        }
    }
}

void LocalApplication::quit() {
    engine_.quit();
}

bool LocalApplication::openStorePage() {
    if (storeUrl_.empty()) {
        engine_.log().warning("The store page cannot be opened: the platform configuration "
                              "names no store address");
        return false;
    }
    // Goes through the same check as any other address, so the store address must also pass the
    // configured list.
    return openUrl(storeUrl_);
}

bool LocalApplication::openUrl(std::string_view address) {
    std::string fault;
    if (!isListedWebAddress(address, addresses_, fault)) {
        engine_.log().warning("Refusing to open the address " + inQuotes(address) + ": " + fault);
        return false;
    }
    posix_spawn_file_actions_t actionsStorage;
    if (posix_spawn_file_actions_init(&actionsStorage) != 0) {
        engine_.log().warning("Cannot open " + std::string(address) + ": out of memory");
        return false;
    }
    // Owns the initialised actions from here on, so both the failed and the successful return
    // destroy them.
    const std::unique_ptr<posix_spawn_file_actions_t, FileActionsDeleter> actions(&actionsStorage);
    // The opener reads nothing from the game's input.
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);

    // Copies, because argv needs writable, null-terminated strings and a string_view promises
    // neither.
    std::string program = opener_;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself and does not report through errno. The p variant searches
    // PATH when the program name has no slash.
    const int error = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv, environ);
    if (error != 0) {
        engine_.log().warning("Cannot start the opener " + inQuotes(opener_) + " for " +
                              std::string(address) + ": " + std::strerror(error));
        return false;
    }
    openers_.push_back({pid, std::string(address)});
    return true;
}

// Exit status 0 passes silently. Status 3 logs "exited with status 3", and a process killed by
// signal 9 logs "was ended by signal 9".
void LocalApplication::ended(const Opener& opener, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return;
    }
    const std::string how = WIFEXITED(status)
                                ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                : "was ended by signal " + std::to_string(WTERMSIG(status));
    engine_.log().warning("The opener " + inQuotes(opener_) + " could not open " + opener.address +
                          ": it " + how);
}

void LocalApplication::sampleInput() {
    std::erase_if(openers_, [this](const Opener& opener) {
        int status = 0;
        // Returns 0 while the opener still runs, which keeps it in the list. Collecting an ended
        // child also frees its process entry, which would otherwise stay as a zombie.
        const pid_t done = ::waitpid(opener.pid, &status, WNOHANG);
        if (done == opener.pid) {
            ended(opener, status);
            return true;
        }
        // Gone without our knowing (reaped elsewhere): nothing left to wait for.
        return done < 0 && errno == ECHILD;
    });
}

void LocalApplication::waitForOpeners() {
    for (const Opener& opener : openers_) {
        int status = 0;
        pid_t done;
        do {
            // A signal can interrupt the blocking wait before the child ends, so EINTR means wait
            // again.
            done = ::waitpid(opener.pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        if (done == opener.pid) {
            ended(opener, status);
        }
    }
    openers_.clear();
}

} // namespace engine
