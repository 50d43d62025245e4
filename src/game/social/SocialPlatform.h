#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Velmora::Social {

/// A leaderboard as the platform's screen lists it.
struct LeaderboardEntry {
    std::string RemoteId;
    std::string Title;
};

/// The platform's game service as the game's services reach it: sign-in, scores and its own screens. Answers come
/// later, on the main thread. None is active until a game service activates its plug-in.
class SocialPlatform {
public:
    using Answer = std::function<void(bool succeeded)>;

    virtual ~SocialPlatform() = default;

    virtual void Authenticate(Answer done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Answer done) = 0;
    /// The platform's leaderboard screen, with these leaderboards.
    virtual void ShowLeaderboardUI(std::vector<LeaderboardEntry> leaderboards) = 0;
    virtual void ShowAchievementsUI() = 0;

    /// The active platform of this run, or null.
    static SocialPlatform* Active();
    /// Makes a platform the active one (null: none). The caller keeps it alive while it is active.
    static void SetActive(SocialPlatform* platform);
};

}  // namespace Velmora::Social
