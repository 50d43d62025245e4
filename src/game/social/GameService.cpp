/*
 * Turns leaderboard ids into leaderboards, signs the player in on demand, and passes scores and
 * screen requests to the active SocialPlatform. Calls by id look the leaderboard up through the
 * manager and go on to the overload that takes a Leaderboard. The Safe calls go through
 * EnsureAuthorized and open the screen from its callback. Answers can come later, so the callbacks
 * hold Refs to the service and the leaderboard and test them before use.
 */
#include "game/social/GameService.h"

#include "game/social/GameServiceManager.h"
#include "game/social/LocalGameService.h"
#include "game/social/SocialPlatform.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Social {

void GameService::Describe(Platform::Fields<GameService>& fields) {
    fields.Add("ScreenName", &GameService::ScreenName);
    fields.Add("Icon", &GameService::Icon);
}

// Inside the class the plain name GameServiceManager means this function, so the type has to be
// written Social::GameServiceManager here and in the callers.
Social::GameServiceManager* GameService::GameServiceManager() { return Social::GameServiceManager::Instance(); }

void GameService::SubmitScore(int score, std::string_view leaderboardID) {
    Social::GameServiceManager* manager = GameServiceManager();
    if (Leaderboard* leaderboard = manager ? manager->GetLeaderboard(leaderboardID) : nullptr)
        SubmitScore(score, *leaderboard);
}

void GameService::ShowLeaderboard(std::string_view leaderboardID) {
    Social::GameServiceManager* manager = GameServiceManager();
    if (Leaderboard* leaderboard = manager ? manager->GetLeaderboard(leaderboardID) : nullptr)
        ShowLeaderboard(*leaderboard);
}

// When already signed in, the callback runs before this returns; otherwise Authenticate decides
// when, so callers must cope with both. An empty callback is passed on to Authenticate, and an
// implementation has to test it before calling.
void GameService::EnsureAuthorized(SignInHandler callback) {
    if (!IsSignedIn()) {
        Authenticate(std::move(callback));
    } else if (callback) {
        callback(true);
    }
}

void GameService::SafeShowLeaderboards(SignInHandler wasSuccessful) {
    Platform::Ref<GameService> self(this);
    EnsureAuthorized([self, wasSuccessful](bool signedIn) {
        // The state is asked again rather than taken from signedIn, and the screen opens before
        // the caller hears the answer. The caller is told even when the service is gone.
        if (GameService* service = self.Get(); service && service->IsSignedIn()) service->ShowLeaderboards();
        if (wasSuccessful) wasSuccessful(signedIn);
    });
}

void GameService::SafeShowLeaderboard(std::string_view leaderboardID, SignInHandler wasSuccessful) {
    Social::GameServiceManager* manager = GameServiceManager();
    if (Leaderboard* leaderboard = manager ? manager->GetLeaderboard(leaderboardID) : nullptr)
        SafeShowLeaderboard(*leaderboard, std::move(wasSuccessful));
}

void GameService::SafeShowLeaderboard(Leaderboard& leaderboard, SignInHandler wasSuccessful) {
    Platform::Ref<GameService> self(this);
    // The leaderboard may not outlive the wait for sign-in, so the callback keeps a Ref and skips
    // the screen when it is empty.
    Platform::Ref<Leaderboard> board(&leaderboard);
    EnsureAuthorized([self, board, wasSuccessful](bool signedIn) {
        GameService* service = self.Get();
        if (service && board && service->IsSignedIn()) service->ShowLeaderboard(*board);
        if (wasSuccessful) wasSuccessful(signedIn);
    });
}

// ---- On the platform's social interface --------------------------------------------------------------------------

void SocialGameService::Authenticate(SignInHandler callback) {
    SocialPlatform* platform = SocialPlatform::Active();
    if (!platform) {
        // Answering false at once keeps the caller from waiting for an answer that would not come.
        if (callback) callback(false);
        return;
    }
    platform->Authenticate([callback](bool succeeded) {
        if (callback) callback(succeeded);
    });
}

bool SocialGameService::GetIsSignedIn() const {
    SocialPlatform* platform = SocialPlatform::Active();
    return platform && platform->IsAuthenticated();
}

void SocialGameService::SubmitScore(int score, Leaderboard& leaderboard) {
    Platform::Ref<SocialGameService> self(this);
    Platform::Ref<Leaderboard> board(&leaderboard);
    // One handler serves both paths, so a missing platform is logged as a failed submission just
    // like a refusal.
    SocialPlatform::Answer answered = [self, board, score](bool succeeded) {
        if (SocialGameService* service = self.Get(); service && board)
            service->OnScoreSubmitted(*board, score, succeeded);
    };
    SocialPlatform* platform = SocialPlatform::Active();
    if (!platform) {
        answered(false);
        return;
    }
    platform->ReportScore(static_cast<std::int64_t>(score), leaderboard.GetRemoteID(), std::move(answered));
}

void SocialGameService::ShowLeaderboard(Leaderboard&) { ShowLeaderboards(); }

void SocialGameService::ShowLeaderboards() {
    SocialPlatform* platform = SocialPlatform::Active();
    if (!platform) return;
    std::vector<LeaderboardEntry> entries;
    if (Social::GameServiceManager* manager = GameServiceManager()) {
        // Entries follow the order of the local ids. A board without a title appears under its
        // local id, such as ENDLESS_LEVEL_1.
        for (Leaderboard* board : manager->AllLeaderboards())
            entries.push_back({board->GetRemoteID(), board->Title.empty() ? board->LocalID : board->Title});
    }
    platform->ShowLeaderboardUI(std::move(entries));
}

void SocialGameService::ShowAchievements() {
    if (SocialPlatform* platform = SocialPlatform::Active()) platform->ShowAchievementsUI();
}

void SocialGameService::OnScoreSubmitted(Leaderboard& leaderboard, int score, bool wasSuccessful) {
    Platform::Log::InfoFormat("{0} score \"{1}\" to leaderboard with local ID \"{2}\" and remote ID \"{3}\".",
                              wasSuccessful ? "Successfully submitted" : "Failed to submit", score, leaderboard.LocalID,
                              leaderboard.GetRemoteID());
}

// Makes a platform active before the service is used; with none active, Authenticate answers false
// and ShowLeaderboards does nothing.
void GooglePlayGameService::OnCreate() { LocalGameService::Activate(*GetWorld()); }

}  // namespace Velmora::Social
