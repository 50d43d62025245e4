#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/Services.h"
#include "platform/services/StandInCard.h"

namespace Platform {
namespace {
/// Frames between two tries of the kit to load a rewarded video after one failed.
constexpr int rewardedRetryFrames = 60;
}  // namespace

void RegisterServiceTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<AdNetwork, Component>();
}

AdNetwork::AdNetwork() = default;
AdNetwork::~AdNetwork() = default;

void AdNetwork::Describe(Fields<AdNetwork>& fields) {
    fields.Add("AnswerFrames", &AdNetwork::AnswerFrames);
    fields.Add("RewardSeconds", &AdNetwork::RewardSeconds);
    fields.Add("InterstitialCloseDelay", &AdNetwork::InterstitialCloseDelay);
    fields.Add("FailLoads", &AdNetwork::FailLoads);
    fields.Add("FailShows", &AdNetwork::FailShows);
    fields.Add("CappedPlacements", &AdNetwork::CappedPlacements);
    fields.Add("InterstitialPacing", &AdNetwork::InterstitialPacing);
}

std::int64_t AdNetwork::FrameNow() const { return frames; }

double AdNetwork::RealNow() const { return Time().RealTime(); }

// A negative wait means AnswerFrames, and no wait is shorter than one frame, so a caller never
// gets its queued report inside its own call. Asked on frame 10 with AnswerFrames at 2, the answer
// is due on frame 12. The queued functions capture this, so the queue must not outlive the
// component.
void AdNetwork::Later(std::function<void()> deliver, int after) {
    int wait = std::max(1, after < 0 ? AnswerFrames : after);
    answers.push_back({FrameNow() + wait, std::move(deliver)});
}

void AdNetwork::Initialize(const std::string& appKey) {
    // The key is only tested for being empty and is not kept. A second call does nothing.
    if (initialized || appKey.empty()) return;
    initialized = true;
    RefillRewarded();
}

void AdNetwork::ValidateIntegration() const {
    Log::Info(
        "Ad network stand-in: the integration is complete. No network kit is built in, so no ad is fetched, shown "
        "or tracked.");
}

void AdNetwork::SetPaused(bool value) { paused = value; }

bool AdNetwork::IsInterstitialPlacementCapped(std::string_view placement) const {
    if (std::find(CappedPlacements.begin(), CappedPlacements.end(), placement) != CappedPlacements.end()) return true;
    // Pacing counts from the moment the last interstitial opened, not from its close. With a
    // pacing of 30 and an opening at 100 s, placements are capped until 130 s. The flag is needed
    // because a last time of 0 would otherwise look like a real showing.
    return InterstitialPacing > 0.0f && hasShownInterstitial && RealNow() - lastInterstitialAt < InterstitialPacing;
}

bool AdNetwork::IsRewardedVideoPlacementCapped(std::string_view placement) const {
    return std::find(CappedPlacements.begin(), CappedPlacements.end(), placement) != CappedPlacements.end();
}

void AdNetwork::LoadInterstitial() {
    if (!initialized) {
        Later([this] {
            OnInterstitialLoadFailed.Raise({NotInitializedCode, 0, "The ad network has not been initialised"});
        });
        return;
    }
    // With an ad ready or on its way the call is dropped without a report of its own.
    if (interstitialReady || interstitialLoading) return;
    interstitialLoading = true;
    Later([this] {
        // The loading flag is cleared before the report is raised, so a handler may ask for the
        // next load straight away. FailLoads is read here, on delivery, so changing it also
        // affects a load under way.
        interstitialLoading = false;
        if (FailLoads) {
            OnInterstitialLoadFailed.Raise(
                {NoFillCode, 1, "No ad to fill the request (the stand-in was told to fail)"});
            return;
        }
        interstitialReady = true;
        OnInterstitialReady.Raise();
    });
}

void AdNetwork::RefillRewarded() {
    // Initialize, a closed card, a failed show and the retry all call this, and the guard keeps
    // them from starting two loads at once.
    if (!initialized || rewardedAvailable || rewardedLoading) return;
    rewardedLoading = true;
    Later([this] {
        rewardedLoading = false;
        if (FailLoads) {
            // The retry goes through the full load again: a failure on frame 100 tries anew on
            // frame 160 and has its answer on frame 162 when AnswerFrames is 2.
            Later([this] { RefillRewarded(); }, rewardedRetryFrames);
            return;
        }
        rewardedAvailable = true;
        OnRewardedVideoAvailabilityChanged.Raise(true);
    });
}

void AdNetwork::ShowInterstitial() {
    // Refused before anything is used up, so a loaded interstitial stays ready for a later call.
    if (showing != Showing::None) {
        Later([this] { OnInterstitialShowFailed.Raise({ShowFailedCode, 1, "Another ad is on screen"}); });
        return;
    }
    if (!interstitialReady) {
        Later([this] { OnInterstitialShowFailed.Raise({NotReadyCode, 0, "No interstitial has been loaded"}); });
        return;
    }
    // The ad is spent here even when the show then fails, so the game must load another one either
    // way.
    interstitialReady = false;
    if (FailShows) {
        Later([this] {
            OnInterstitialShowFailed.Raise(
                {ShowFailedCode, 0, "The ad could not be shown (the stand-in was told to fail)"});
        });
        return;
    }
    hasShownInterstitial = true;
    lastInterstitialAt = RealNow();
    OpenCard(Showing::Interstitial);
    Later([this] { OnInterstitialOpened.Raise(); });
}

void AdNetwork::ShowRewardedVideo() {
    if (showing != Showing::None) {
        Later([this] { OnRewardedVideoShowFailed.Raise({ShowFailedCode, 1, "Another ad is on screen"}); });
        return;
    }
    if (!rewardedAvailable) {
        Later([this] { OnRewardedVideoShowFailed.Raise({NotReadyCode, 0, "No rewarded video is available"}); });
        return;
    }
    rewardedAvailable = false;
    // Queued first and with the shortest wait, so the loss of availability is reported before the
    // opened or failed report, whatever AnswerFrames is.
    Later([this] { OnRewardedVideoAvailabilityChanged.Raise(false); }, 1);
    if (FailShows) {
        Later([this] {
            OnRewardedVideoShowFailed.Raise(
                {ShowFailedCode, 0, "The ad could not be shown (the stand-in was told to fail)"});
            // No card will close after a failed show, so the refill has to start here; after a
            // successful one CloseCard starts it.
            RefillRewarded();
        });
        return;
    }
    OpenCard(Showing::Rewarded);
    Later([this] { OnRewardedVideoOpened.Raise(); });
}

void AdNetwork::OpenCard(Showing kind) {
    showing = kind;
    rewarded = false;
    // The start time and the cleared reward flag must be in place before UpdateCard below, which
    // measures from them. With RewardSeconds at 0 that first update already pays.
    openedAt = RealNow();
    StandInCardLook look;
    look.Tagline = "STAND-IN AD NETWORK";
    if (kind == Showing::Rewarded) {
        look.Title = "REWARDED AD";
        look.Body =
            "No ad network is connected to this build, so this card stands in for a rewarded video. Keep it open "
            "to earn the reward; closing it early pays nothing. Nothing is fetched or tracked.";
        look.ShowProgress = true;
    } else {
        look.Title = "AD BREAK";
        look.Body =
            "No ad network is connected to this build, so this card stands in for an advertisement. Nothing is "
            "fetched, shown or tracked.";
    }
    card = std::make_unique<StandInCard>(Owner(), look);
    card->OnButton.Subscribe(this, &AdNetwork::PressCardButton);
    UpdateCard();
}

void AdNetwork::PressCardButton() {
    if (!card) return;
    // The Escape key also comes through here, so the delay holds for it too. A rewarded card may
    // be closed at any moment, paid or not.
    if (showing == Showing::Interstitial && RealNow() - openedAt < InterstitialCloseDelay) return;
    CloseCard();
}

void AdNetwork::CloseCard() {
    // Remembered because showing is reset before the kind decides which report to queue.
    Showing kind = showing;
    card.reset();
    showing = Showing::None;
    if (kind == Showing::Rewarded) {
        Later([this] { OnRewardedVideoClosed.Raise(); }, 1);
        RefillRewarded();
    } else if (kind == Showing::Interstitial) {
        Later([this] { OnInterstitialClosed.Raise(); }, 1);
    }
}

void AdNetwork::UpdateCard() {
    if (!card) return;
    double elapsed = RealNow() - openedAt;
    if (showing == Showing::Rewarded) {
        float needed = std::max(RewardSeconds, 0.0f);
        if (!rewarded && elapsed >= needed) {
            // Set before the event is raised, so each card pays only once, even if a handler leads
            // back here.
            rewarded = true;
            OnRewardedVideoRewarded.Raise();
            // A handler of the reward may have closed the card.
            if (!card) return;
        }
        card->SetProgress(needed > 0.0f ? static_cast<float>(elapsed / needed) : 1.0f);
        if (rewarded) {
            card->SetStatus("REWARD EARNED");
            card->SetButton("CONTINUE", true);
        } else {
            // Rounded up, so the count does not reach 0 before the reward is paid: 5 s needed and
            // 3.2 s elapsed leave 1.8 s, shown as 2.
            int left = static_cast<int>(std::ceil(needed - elapsed));
            card->SetStatus(Format("REWARD IN {0} S", std::max(left, 1)));
            card->SetButton("CLOSE  -  NO REWARD", true);
        }
    } else {
        card->SetStatus("THE GAME GOES ON WHEN THIS CARD IS CLOSED");
        double left = InterstitialCloseDelay - elapsed;
        if (left > 0.0) {
            card->SetButton(Format("CLOSE IN {0}", static_cast<int>(std::ceil(left))), false);
        } else {
            card->SetButton("CLOSE", true);
        }
    }
}

void AdNetwork::OnFrame() {
    ++frames;
    // Answers may add answers; take the due ones first.
    std::vector<Answer> due;
    // Due answers move out in the order they were asked for, which keeps reports of the same frame
    // in sequence.
    for (auto it = answers.begin(); it != answers.end();) {
        if (it->Frame <= frames) {
            due.push_back(std::move(*it));
            it = answers.erase(it);
        } else {
            ++it;
        }
    }
    for (Answer& answer : due) answer.Deliver();
    // Comes after the answers, since a handler may just have opened or closed a card.
    UpdateCard();
    if (card) {
        World* world = GetWorld();
        Input* input = world ? world->Service<Input>() : nullptr;
        if (input && input->GetKeyDown(Key::Escape)) PressCardButton();
    }
}

void AdNetwork::OnDestroy() {
    card.reset();
    // Drops undelivered reports, whose functions point at this component.
    answers.clear();
}

}  // namespace Platform
