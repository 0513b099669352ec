/*
 * Answers sign-in and achievement requests from a local record, in the manner of a remote
 * platform. Each request copies its arguments into a call posted to answers_, and sampleInput runs
 * it in a later frame. The checks are made at that point, not when asked: a report posted after a
 * sign-in in the same frame finds the player signed in if that succeeded. Reports pass through
 * reportable, change a copy of the record's entry and hand it to store.
 */
#include "engine/platform/LocalGameServices.h"

#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

LocalGameServices::LocalGameServices(Engine& engine, const PlatformConfig& config,
                                     std::filesystem::path recordFile)
    : engine_(engine), config_(config), record_(std::move(recordFile), engine.log()),
      answers_(engine.log(), "game services"), refuseSignIn_(config.refuseSignIn),
      failReports_(config.failReports) {}

void LocalGameServices::sampleInput() {
    answers_.deliver(engine_.time().frameCount());
}

void LocalGameServices::authenticate(SignInPrompt prompt, SignInCallback done) {
    const std::int64_t frame = engine_.time().frameCount();
    answers_.post(frame, [this, prompt, done = std::move(done)] {
        SignInStatus status = SignInStatus::Success;
        // An earlier refusal decides first, but only for Once; Always goes on to the cases below
        // and can clear it.
        if (prompt == SignInPrompt::Once && record_.signInDeclined()) {
            // Declined before: not asked again until the player presses a connect button.
            status = SignInStatus::Canceled;
        } else if (refuseSignIn_) {
            status = SignInStatus::Canceled;
            // The record is written only when the answer changes, so repeated refusals do not
            // rewrite the file.
            if (!record_.signInDeclined()) {
                record_.setSignInDeclined(true);
                record_.save();
            }
        } else if (record_.signInDeclined()) {
            record_.setSignInDeclined(false);
            record_.save();
        }
        // Set before the callback, so that it sees the new state. A canceled attempt also ends an
        // earlier sign-in.
        authenticated_ = status == SignInStatus::Success;
        engine_.log().info(authenticated_ ? "Game services: signed in"
                                          : "Game services: not signed in");
        if (done) {
            done(status);
        }
    });
}

// Gives the achievement when a report on it may go ahead, or nullptr after a warning with the
// first reason that applies: unknown identifier, not signed in, reports set to fail.
const AchievementInfo* LocalGameServices::reportable(std::string_view id,
                                                     std::string_view what) const {
    const AchievementInfo* info = config_.achievementWithId(id);
    std::string why;
    if (!info) {
        why = "no achievement has that identifier";
    } else if (!authenticated_) {
        why = "not signed in";
    } else if (failReports_) {
        why = "reports are set to fail";
    }
    if (why.empty()) {
        return info;
    }
    engine_.log().warning("Game services: " + std::string(what) + " of " + inQuotes(id) +
                          " failed: " + why);
    return nullptr;
}

void LocalGameServices::answer(ReportCallback done, bool success) {
    if (done) {
        done(success);
    }
}

void LocalGameServices::store(const AchievementInfo& info, const AchievementRecord::Entry& entry) {
    // Saving replaces the whole file, so a report that changes nothing is not written.
    if (record_.entry(info.id) != entry) {
        record_.set(info.id, entry);
        record_.save();
    }
}

void LocalGameServices::reportProgress(std::string_view id, double percent, ReportCallback done) {
    // The identifier is copied because the caller's view may be gone by the time the call runs.
    answers_.post(engine_.time().frameCount(), [this, id = std::string(id), percent,
                                                done = std::move(done)] {
        const AchievementInfo* info = reportable(id, "progress report");
        // Written as a negation so that NaN, which fails every comparison, is refused along with
        // negative values.
        if (!info || !(percent >= 0)) {
            answer(done, false);
            return;
        }
        AchievementRecord::Entry e = record_.entry(id);
        if (percent >= 100) {
            e.unlocked = true;
            e.steps = info->steps;
        } else if (info->incremental()) {
            // Progress does not go backwards: 25 percent of 10 steps rounds down to 2, but an
            // entry already at 4 stays at 4. Below 100 percent an achievement without steps keeps
            // its entry and the report still succeeds.
            e.steps = std::max(e.steps, static_cast<int>(std::floor(percent * info->steps / 100)));
        }
        store(*info, e);
        answer(done, true);
    });
}

void LocalGameServices::incrementAchievement(std::string_view id, int steps, ReportCallback done) {
    answers_.post(
        engine_.time().frameCount(), [this, id = std::string(id), steps, done = std::move(done)] {
            const AchievementInfo* info = reportable(id, "step report");
            if (info && !info->incremental()) {
                engine_.log().warning("Game services: step report of " + inQuotes(id) +
                                      " failed: it is not an incremental achievement");
                info = nullptr;
            }
            if (!info || steps < 1) {
                answer(done, false);
                return;
            }
            AchievementRecord::Entry e = record_.entry(id);
            // Added as long long so that a huge step count cannot overflow int, then capped at the
            // total: 8 steps plus 5 of 10 gives 13, stored as 10, which unlocks it.
            e.steps = static_cast<int>(std::min<long long>(
                info->steps, static_cast<long long>(e.steps) + static_cast<long long>(steps)));
            e.unlocked = e.unlocked || e.steps >= info->steps;
            store(*info, e);
            answer(done, true);
        });
}

// Acts at once, unlike the reports, and only sets a flag; there is no callback to answer.
void LocalGameServices::showAchievementsUI() {
    if (!authenticated_) {
        engine_.log().warning("Game services: the achievements screen needs a signed-in player");
        return;
    }
    achievementsUIShown_ = true;
}

// Reads the record directly, so it answers whether or not the player is signed in, and a report
// counts here only once it has been delivered.
bool LocalGameServices::isUnlocked(std::string_view id) const {
    return record_.entry(std::string(id)).unlocked;
}

int LocalGameServices::steps(std::string_view id) const {
    return record_.entry(std::string(id)).steps;
}

} // namespace engine
