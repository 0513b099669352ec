#pragma once

#include "engine/platform/AchievementRecord.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/PlatformConfig.h"

#include <filesystem>

namespace engine {

class Engine;

// The game services without a network: it keeps its own record of what the player has
// unlocked, answers as the platform would (a report of an unknown identifier, or while signed
// out, fails; a standard achievement cannot take steps), and answers at the start of the next
// frame. It can be told to refuse sign-in, as a player who plays offline does, or to fail
// reports, so the game's handling of both can be seen.
class LocalGameServices final : public GameServices {
public:
    // The record lives at `recordFile`; an empty path keeps it in memory only.
    LocalGameServices(Engine& engine, const PlatformConfig& config,
                      std::filesystem::path recordFile);

    void authenticate(SignInPrompt prompt, SignInCallback done) override;
    bool isAuthenticated() const override { return authenticated_; }
    void reportProgress(std::string_view id, double percent, ReportCallback done) override;
    void incrementAchievement(std::string_view id, int steps, ReportCallback done) override;
    void showAchievementsUI() override;
    std::string achievementId(std::string_view name) const override {
        return config_.achievementId(name);
    }

    void signOut() { authenticated_ = false; }
    void setRefuseSignIn(bool refuse) { refuseSignIn_ = refuse; }
    void setFailReports(bool fail) { failReports_ = fail; }

    // The achievements screen the window draws: open until the player closes it.
    bool achievementsUIShown() const { return achievementsUIShown_; }
    void closeAchievementsUI() { achievementsUIShown_ = false; }

    bool isUnlocked(std::string_view id) const;
    int steps(std::string_view id) const;
    const AchievementRecord& record() const { return record_; }
    std::size_t pendingAnswers() const { return answers_.pending(); }

    // Delivers the answers to requests of earlier frames.
    void sampleInput() override;

private:
    // The achievement a report names, or nullptr after logging why the report fails.
    const AchievementInfo* reportable(std::string_view id, std::string_view what) const;
    void answer(ReportCallback done, bool success);
    void store(const AchievementInfo& info, const AchievementRecord::Entry& entry);

    Engine& engine_;
    PlatformConfig config_;
    AchievementRecord record_;
    DeferredCalls answers_;
    bool authenticated_ = false;
    bool refuseSignIn_;
    bool failReports_;
    bool achievementsUIShown_ = false;
};

} // namespace engine
