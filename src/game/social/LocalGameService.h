#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/social/SocialPlatform.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/PerRun.h"

namespace Platform {
class World;
}

namespace Velmora::Social {

class LeaderboardCard;

/// The desktop's stand-in for the phone platform's game service, which a desktop does not have. It signs the local
/// player in, keeps the best score of each leaderboard in the stored preferences (so it lasts across runs) and shows
/// them on a card of its own that says what it is. Its answers come on later frames, on real time, and a test can
/// make them fail. It lives on an object of its own that survives scene loads.
class LocalGameService : public Platform::Component, public SocialPlatform {
public:
    float SignInDelay = 0.4f;      ///< seconds of real time before a sign-in is answered
    float SubmitDelay = 0.3f;      ///< seconds of real time before a score is answered
    bool FailSignIn = false;       ///< answer every sign-in with a failure (tests)
    bool FailSubmissions = false;  ///< answer every score with a failure (tests)
    std::string PlayerName = "Local driver";

    static constexpr std::string_view BestScorePrefix = "GAME_SERVICE_BEST_";
    static constexpr std::string_view CardTemplate = "Social/LeaderboardCard";

    static void Describe(Platform::Fields<LocalGameService>& fields);

    /// The run's stand-in, made (and made the active social platform) on first use.
    static LocalGameService& Activate(Platform::World& world);
    static LocalGameService* Instance();

    void Authenticate(Answer done) override;
    bool IsAuthenticated() const override { return signedIn; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Answer done) override;
    void ShowLeaderboardUI(std::vector<LeaderboardEntry> leaderboards) override;
    void ShowAchievementsUI() override;

    /// The best score kept for a leaderboard, if any.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    /// The card on screen, or null.
    LeaderboardCard* Card() const;

protected:
    void OnDestroy() override;

private:
    Platform::Routine AnswerSignIn(Answer done);
    Platform::Routine AnswerScore(std::int64_t score, std::string leaderboardId, Answer done);
    LeaderboardCard* OpenCard();

    bool signedIn = false;
    Platform::Ref<LeaderboardCard> card;
    static inline Platform::PerRun<Platform::Ref<LocalGameService>> instance;
};

}  // namespace Velmora::Social
