#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/social/Leaderboard.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Social {

class GameServiceManager;

/// The platform's game service as the game's code sees it: sign-in, leaderboards and achievements. A failed sign-in
/// reaches the caller's callback as false; a failed submission is only logged.
class GameService : public Platform::Component {
public:
    using SignInHandler = std::function<void(bool signedIn)>;

    std::string ScreenName;  ///< the service's name for the player
    Platform::Ref<Platform::Sprite> Icon;

    static void Describe(Platform::Fields<GameService>& fields);

    virtual bool AppliesToCurrentPlatform() const = 0;
    virtual void Authenticate(SignInHandler callback) = 0;
    virtual bool GetIsSignedIn() const = 0;
    virtual void SubmitScore(int score, Leaderboard& leaderboard) = 0;
    virtual void ShowLeaderboard(Leaderboard& leaderboard) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual bool IsAchievementUnlocked(const std::string& id) const = 0;

    /// The engine framework's game-service manager.
    static Social::GameServiceManager* GameServiceManager();
    bool IsSignedIn() const { return GetIsSignedIn(); }
    /// By local id; an unknown id does nothing.
    void SubmitScore(int score, std::string_view leaderboardID);
    void ShowLeaderboard(std::string_view leaderboardID);
    /// Signs in when signed out; the callback (if any) gets the answer.
    void EnsureAuthorized(SignInHandler callback);
    /// Signs in first when needed, then opens the leaderboards when signed in; the callback gets the sign-in answer.
    void SafeShowLeaderboards(SignInHandler wasSuccessful = {});
    void SafeShowLeaderboard(std::string_view leaderboardID, SignInHandler wasSuccessful = {});
    void SafeShowLeaderboard(Leaderboard& leaderboard, SignInHandler wasSuccessful = {});
};

/// A game service on the platform's social interface (SocialPlatform).
class SocialGameService : public GameService {
public:
    using GameService::ShowLeaderboard;
    using GameService::SubmitScore;

    void Authenticate(SignInHandler callback) override;
    bool GetIsSignedIn() const override;
    /// Reports the score, widened to 64 bits; the platform's answer is logged.
    void SubmitScore(int score, Leaderboard& leaderboard) override;
    /// The platform has one leaderboard screen: this opens it as ShowLeaderboards does.
    void ShowLeaderboard(Leaderboard& leaderboard) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    void UnlockAchievement(const std::string&) override {}
    bool IsAchievementUnlocked(const std::string&) const override { return false; }

    virtual void OnScoreSubmitted(Leaderboard& leaderboard, int score, bool wasSuccessful);
};

/// The phone platform's game service. It applies everywhere and brings the platform's plug-in in: on a desktop, the
/// local stand-in (LocalGameService).
class GooglePlayGameService : public SocialGameService {
public:
    bool AppliesToCurrentPlatform() const override { return true; }

protected:
    void OnCreate() override;
};

/// The other platform's game service; it applies nowhere.
class GameCenterGameService : public SocialGameService {
public:
    bool AppliesToCurrentPlatform() const override { return false; }
};

}  // namespace Velmora::Social
