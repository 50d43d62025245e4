/*
 * Stands in for the platform's social interface: it answers sign-in and score reports after a
 * delay, keeps each leaderboard's best score in the preferences, and shows them on a
 * LeaderboardCard. Activate creates or reuses the service object and makes it the active
 * SocialPlatform. Answers come from routines, which read signedIn, FailSignIn and FailSubmissions
 * when their wait ends. AnswerScore writes a score under the key that BestScore reads, both for
 * the comparison and for the card.
 */
#include "game/social/LocalGameService.h"

#include <algorithm>
#include <limits>

#include "game/social/LeaderboardCard.h"
#include "platform/app/Application.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace Velmora::Social {

using Platform::Routine;

namespace {
// Null when no application is current; callers then neither read nor keep scores.
Platform::Preferences* Prefs() {
    Platform::Application* app = Platform::Application::Current();
    return app ? &app->Prefs() : nullptr;
}
}  // namespace

void LocalGameService::Describe(Platform::Fields<LocalGameService>& fields) {
    fields.Add("SignInDelay", &LocalGameService::SignInDelay);
    fields.Add("SubmitDelay", &LocalGameService::SubmitDelay);
    fields.Add("PlayerName", &LocalGameService::PlayerName);
}

LocalGameService& LocalGameService::Activate(Platform::World& world) {
    LocalGameService* service = instance->Get();
    if (!service) {
        Platform::SceneObject& object = world.CreateObject("LocalGameService");
        world.KeepAcrossLoads(object);
        service = &object.AddComponent<LocalGameService>();
        *instance = Platform::Ref<LocalGameService>(service);
    }
    // Done for a reused service too, so it becomes active again if another platform had taken its
    // place.
    SocialPlatform::SetActive(service);
    return *service;
}

LocalGameService* LocalGameService::Instance() { return instance->Get(); }

LeaderboardCard* LocalGameService::Card() const { return card.Get(); }

void LocalGameService::OnDestroy() {
    // Another platform may have been made active since, and it must not be cleared.
    if (SocialPlatform::Active() == this) SocialPlatform::SetActive(nullptr);
}

// ---- Sign-in and scores ------------------------------------------------------------------------------------------

void LocalGameService::Authenticate(Answer done) { StartRoutine(AnswerSignIn(std::move(done))); }

Routine LocalGameService::AnswerSignIn(Answer done) {
    // A player already signed in is answered without the delay, but still through the routine.
    co_await Platform::RealSeconds(signedIn ? 0.0f : SignInDelay);
    if (!FailSignIn) signedIn = true;
    bool succeeded = !FailSignIn;
    if (done) done(succeeded);
}

void LocalGameService::ReportScore(std::int64_t score, const std::string& leaderboardId, Answer done) {
    StartRoutine(AnswerScore(score, leaderboardId, std::move(done)));
}

// The id is taken by value because the routine goes on after ReportScore has returned, when a
// reference to its caller's string could dangle.
Routine LocalGameService::AnswerScore(std::int64_t score, std::string leaderboardId, Answer done) {
    co_await Platform::RealSeconds(SubmitDelay);
    // As the real service does, a player who is not signed in has nothing kept.
    bool succeeded = signedIn && !FailSubmissions && !leaderboardId.empty();
    Platform::Preferences* prefs = Prefs();
    if (succeeded && prefs) {
        std::optional<std::int64_t> best = BestScore(leaderboardId);
        // Only a higher score is written: with 1200 kept, 900 and 1200 leave it alone and 1500
        // replaces it. The answer is true in all three cases, since it tells of the submission and
        // not of a record.
        if (!best || score > *best) {
            // Kept as text: a score is 64 bits wide and a stored integer 32.
            prefs->SetString(std::string(BestScorePrefix) + leaderboardId, std::to_string(score));
            prefs->Flush();
        }
    }
    if (done) done(succeeded);
}

// No value means no preferences, no text, or text that does not parse. That differs from a kept 0,
// and it lets a first score of 0 or below be written.
std::optional<std::int64_t> LocalGameService::BestScore(const std::string& leaderboardId) const {
    Platform::Preferences* prefs = Prefs();
    if (!prefs) return std::nullopt;
    std::int64_t value = 0;
    std::string text = prefs->GetString(std::string(BestScorePrefix) + leaderboardId);
    if (text.empty() || !Platform::TryParseInt64(text, value)) return std::nullopt;
    return value;
}

// ---- The card ----------------------------------------------------------------------------------------------------

LeaderboardCard* LocalGameService::OpenCard() {
    // A closing card is about to destroy itself, so it is not reused; a new one is made while it
    // fades.
    if (card && !card->IsClosing()) return card.Get();
    Platform::Application* app = Platform::Application::Current();
    Platform::SceneObject* cardTemplate =
        app && app->HasContent() ? app->Content().LoadTemplate(CardTemplate) : nullptr;
    if (!cardTemplate) {
        Platform::Log::WarningFormat("The local game service's card \"{0}\" is missing; nothing is shown.",
                                     CardTemplate);
        return nullptr;
    }
    Platform::SceneObject& made = GetWorld()->Instantiate(*cardTemplate, &Owner());
    card = Platform::Ref<LeaderboardCard>(made.GetComponent<LeaderboardCard>());
    return card.Get();
}

void LocalGameService::ShowLeaderboardUI(std::vector<LeaderboardEntry> leaderboards) {
    LeaderboardCard* shown = OpenCard();
    if (!shown) return;
    std::vector<std::pair<std::string, std::string>> lines;
    for (const LeaderboardEntry& entry : leaderboards) {
        std::optional<std::int64_t> best = BestScore(entry.RemoteId);
        // The dash marks a board without a kept score; a kept 0 is shown as a number.
        lines.emplace_back(entry.Title, best ? Platform::Format("{0:N0}", *best) : std::string("—"));
    }
    std::string note = signedIn ? Platform::Format("Best scores of {0}, kept on this computer.", PlayerName)
                                : std::string("Not signed in: no score is kept.");
    shown->Show("LEADERBOARDS", note, lines);
}

void LocalGameService::ShowAchievementsUI() {
    LeaderboardCard* shown = OpenCard();
    if (!shown) return;
    // The empty list clears the leaderboard rows when an open card is reused.
    shown->Show("ACHIEVEMENTS", "The local stand-in keeps no achievements.", {});
}

}  // namespace Velmora::Social
