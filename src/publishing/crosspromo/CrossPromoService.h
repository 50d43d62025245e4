#pragma once

#include <functional>
#include <memory>
#include <string>

#include "publishing/crosspromo/CrossPromoItem.h"
#include "publishing/crosspromo/HxApiClientBase.h"

namespace Halvex {

/// The client of the service "crosspromo". It loads a set of promoted apps once, drops the apps already installed
/// and this game itself, and keeps one app ready with its images downloaded, chosen at random and weighted by its
/// instances. It reports impressions and clicks and opens an app's link on a click.
class CrossPromoService : public HxApiClientBase {
public:
    static constexpr std::string_view ServiceId = "crosspromo";
    static constexpr int Tries = 3;                  ///< a preparation run's tries of a dynamic entry
    static constexpr float DynamicRetryWait = 0.5f;  ///< seconds of real time between them
    static constexpr int FramesBeforeOpening = 3;    ///< ends of frame between the click report and the link

    /// Loads the set from the service and prepares an app when it arrives.
    void LoadPromos();
    bool IsLoading() const { return loading; }
    /// An app is cached and can be displayed.
    bool IsPromoReady() const { return cached; }
    /// The set is kept for the whole run.
    bool IsSessionExpired() const { return false; }
    /// True for this game itself and for apps the device has installed.
    bool IsInstalled(const std::string& hxAppid, const std::string& storeAppId) const;
    /// Drops installed apps, bounds the rest and repeats each app once for every further instance.
    void ProcessResult(CrossPromoSet& set) const;
    /// Adds the reporting parameters of an app, in their fixed order.
    static void AddCpParameters(const CrossPromoItem& item, HxParameters& parameters);

    /// The app ready for display (and reports its impression), or null; either way the next one is prepared.
    std::shared_ptr<CrossPromoItem> DisplayCachedPromo();
    /// Reports the click and opens the app's link.
    void ClickPromo(std::shared_ptr<CrossPromoItem> item);

    const CrossPromoSet* Set() const { return set.get(); }

protected:
    void OnStart() override;

private:
    Platform::Routine CacheNext(int retry, bool isRetry);
    Platform::Routine CacheDynamic();
    Platform::Routine CacheImage(std::string url);
    Platform::Routine TrackImpression(std::shared_ptr<CrossPromoItem> item);
    Platform::Routine Click(std::shared_ptr<CrossPromoItem> item);

    std::shared_ptr<CrossPromoSet> set;
    std::shared_ptr<CrossPromoItem> cpCached = std::make_shared<CrossPromoItem>();
    bool cached = false;
    bool loading = false;
    std::shared_ptr<Platform::Sprite> spriteWorker;
    std::shared_ptr<CrossPromoItem> cpWorker;
};

}  // namespace Halvex
