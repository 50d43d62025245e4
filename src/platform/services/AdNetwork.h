#pragma once

// The ad network, as a desktop has it: a local stand-in with the calls and reports of a network's kit. It loads
// interstitials, keeps a rewarded video available, answers whether a named placement is capped, and shows a card
// (see StandInCard.h) that says it is a stand-in. Every answer comes on a later frame, as a network's would, and a
// test can make loads and shows fail or cap a placement. A rewarded card pays after RewardSeconds of real time and
// pays nothing when it is closed before that.
//
// The component is the kit's event receiver: it lives on a scene object that outlives scene loads (the ad provider
// makes it), delivers every report from its frame hook on the main thread, and carries the card while one shows.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

class StandInCard;

/// Why the network could not do something: its code, a second, finer code, and a description.
struct AdNetworkError {
    int Code = 0;
    int ErrorCode = 0;
    std::string Description;
};

class AdNetwork : public Component {
public:
    /// Error codes of the reports.
    static constexpr int NotInitializedCode = 508;
    static constexpr int NoFillCode = 509;
    static constexpr int ShowFailedCode = 520;
    static constexpr int NotReadyCode = 521;

    int AnswerFrames = 2;                 ///< frames before a load, an availability change or an opening is reported
    float RewardSeconds = 5.0f;           ///< seconds of real time a rewarded card must stay open to pay
    float InterstitialCloseDelay = 1.5f;  ///< seconds of real time before an interstitial card can be closed
    bool FailLoads = false;               ///< every interstitial load and rewarded refill fails
    bool FailShows = false;               ///< every show fails instead of opening a card
    std::vector<std::string> CappedPlacements;  ///< placement names whose capping forbids a show
    /// Seconds of real time from one interstitial to the next: sooner, every interstitial placement is capped.
    float InterstitialPacing = 0.0f;

    static void Describe(Fields<AdNetwork>& fields);

    /// Starts the kit. An empty app key leaves it uninitialised: loads then fail.
    void Initialize(const std::string& appKey);
    bool IsInitialized() const { return initialized; }
    /// Writes the kit's integration report to the log.
    void ValidateIntegration() const;
    /// The application went to the background or came back.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady; }
    bool IsInterstitialPlacementCapped(std::string_view placement) const;
    /// Shows the loaded interstitial; reports opened and later closed, or show failed.
    void ShowInterstitial();

    /// The kit keeps one rewarded video loaded by itself, from initialisation on and again after each show.
    bool IsRewardedVideoAvailable() const { return rewardedAvailable; }
    bool IsRewardedVideoPlacementCapped(std::string_view placement) const;
    /// Shows the rewarded video; reports opened, rewarded (when watched long enough) and closed, or show failed.
    void ShowRewardedVideo();

    /// A card is on screen.
    bool IsShowingCard() const { return static_cast<bool>(card); }
    const StandInCard* Card() const { return card.get(); }
    /// What the card's button does: closes the card when it may be closed.
    void PressCardButton();

    Event<> OnInterstitialReady;
    Event<const AdNetworkError&> OnInterstitialLoadFailed;
    Event<const AdNetworkError&> OnInterstitialShowFailed;
    Event<> OnInterstitialOpened;
    Event<> OnInterstitialClosed;
    Event<bool> OnRewardedVideoAvailabilityChanged;
    Event<const AdNetworkError&> OnRewardedVideoShowFailed;
    Event<> OnRewardedVideoOpened;
    Event<> OnRewardedVideoRewarded;
    Event<> OnRewardedVideoClosed;

    AdNetwork();
    ~AdNetwork() override;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    enum class Showing { None, Interstitial, Rewarded };
    struct Answer {
        std::int64_t Frame = 0;
        std::function<void()> Deliver;
    };

    void Later(std::function<void()> deliver, int frames = -1);
    void OpenCard(Showing kind);
    void CloseCard();
    void RefillRewarded();
    void UpdateCard();
    std::int64_t FrameNow() const;
    double RealNow() const;

    bool initialized = false;
    bool paused = false;
    bool interstitialReady = false;
    bool interstitialLoading = false;
    bool rewardedAvailable = false;
    bool rewardedLoading = false;
    Showing showing = Showing::None;
    bool rewarded = false;
    double openedAt = 0.0;  ///< seconds of real time
    bool hasShownInterstitial = false;
    double lastInterstitialAt = 0.0;  ///< seconds of real time
    std::unique_ptr<StandInCard> card;
    std::vector<Answer> answers;
    std::int64_t frames = 0;
};

}  // namespace Platform
