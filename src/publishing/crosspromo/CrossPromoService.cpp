/*
 * Keeps one promoted app prepared ahead of its display by chaining requests through routines.
 * OnStart runs CacheNext, which calls LoadPromos while there is no set; the reply is processed,
 * stored and starts CacheNext again. The picked app is built up in cpWorker, with CacheDynamic
 * filling in a dynamic entry and CacheImage leaving one sprite at a time in spriteWorker, and ends
 * up in cpCached. DisplayCachedPromo hands that out and starts the next preparation. The loading
 * flag marks a load or preparation under way.
 */
#include "publishing/crosspromo/CrossPromoService.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PhoneBridge.h"

namespace Halvex {

using Platform::Log;
using Platform::Routine;

void CrossPromoService::OnStart() {
    serviceId = std::string(ServiceId);
    StartRoutine(CacheNext(Tries, false));
}

// ---- The set -----------------------------------------------------------------------------------------------------

void CrossPromoService::LoadPromos() {
    loading = true;
    Platform::Ref<CrossPromoService> self(this);
    SendApiRequest<CrossPromoSet>(
        "StartSession",
        [self](CrossPromoSet received) {
            // The reply may arrive after the service is gone, so it is reached through a reference
            // and the reply is dropped when that is null.
            CrossPromoService* service = self.Get();
            if (!service) return;
            service->ProcessResult(received);
            // Cleared before CacheNext is started, which would otherwise return at its first
            // check.
            service->loading = false;
            service->set = std::make_shared<CrossPromoSet>(std::move(received));
            service->StartRoutine(service->CacheNext(Tries, false));
        },
        [self](const HxApiRequestError& error) {
            CrossPromoService* service = self.Get();
            if (!service) return;
            service->loading = false;
            // Nothing is retried here: with no set, the next CacheNext run, such as one from
            // DisplayCachedPromo, asks the service again.
            service->set.reset();
            Log::Info(error.message);
        });
}

bool CrossPromoService::IsInstalled(const std::string& hxAppid, const std::string& storeAppId) const {
    if (hxAppid.empty()) return false;
    if (hxAppid == GetAppId()) return true;
    return Platform::PhoneBridge::Current().IsPackageInstalled(storeAppId);
}

void CrossPromoService::ProcessResult(CrossPromoSet& received) const {
    auto& items = received.items;
    // Null entries go first, because the loops below dereference each item.
    std::erase_if(items, [](const auto& item) { return !item; });
    // Runs backwards, so that an erase moves only entries already checked.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (IsInstalled(items[i]->hxAppid, items[i]->storeAppId)) items.erase(items.begin() + static_cast<long>(i));
    }
    if (items.size() > CrossPromoSet::MaxItems) {
        Log::WarningFormat("Halvex: the promotion set names {0} apps; only the first {1} are kept.", items.size(),
                           CrossPromoSet::MaxItems);
        items.resize(CrossPromoSet::MaxItems);
    }
    // Weighting by repetition, with each weight bounded, so a huge count cannot exhaust memory.
    std::size_t distinct = items.size();
    // The item is in the list once already, so a weight of 3 adds two more entries. The bound is
    // the count before repetition, so added entries are not repeated themselves; 256 apps of
    // weight 10 give at most 2560 entries.
    for (std::size_t i = 0; i < distinct; ++i) {
        for (int extra = 1; extra < items[i]->Weight(); ++extra) items.push_back(items[i]);
    }
}

void CrossPromoService::AddCpParameters(const CrossPromoItem& item, HxParameters& parameters) {
    SetParameter(parameters, "campaign", item.campaign);
    SetParameter(parameters, "creative", item.creative);
    SetParameter(parameters, "cpm", Platform::FloatToString(item.cpm));
    SetParameter(parameters, "medium", item.medium);
    SetParameter(parameters, "ad-devid", item.adDevId);
    SetParameter(parameters, "cp-appid", item.hxAppid);
    SetParameter(parameters, "cp-store-appid", item.storeAppId);
}

// ---- Preparing the next app --------------------------------------------------------------------------------------

Routine CrossPromoService::CacheNext(int retry, bool isRetry) {
    // A retry passes although loading is set, because it continues the run that set it.
    if (loading && !isRetry) co_return;
    // With Tries at 3, a dynamic entry is tried with retry at 3, 2 and 1; the call with 0 gives up
    // and clears loading so that a later run can start.
    if (retry < 1) {
        cpWorker.reset();
        loading = false;
        co_return;
    }
    if (!set || IsSessionExpired()) {
        LoadPromos();
        co_return;
    }
    // An empty set is kept, so CacheNext does not ask the service for another.
    if (set->items.empty()) co_return;

    loading = true;
    int pick = GetWorld()->Random.Range(0, static_cast<int>(set->items.size()));
    // A copy, because the dynamic reply and the images are written into it while the set's item,
    // shared by its repetitions, must stay as received.
    cpWorker = std::make_shared<CrossPromoItem>(set->items[static_cast<std::size_t>(pick)]->Plain());

    if (cpWorker->placementType == "@dynamic") {
        // Emptied so that a value afterwards can only come from a successful reply; CacheDynamic
        // reports failure by leaving it empty.
        cpWorker->adDevId.clear();
        Routine dynamic = CacheDynamic();
        co_await std::move(dynamic);
        if (!cpWorker || cpWorker->adDevId.empty()) {
            co_await Platform::RealSeconds(DynamicRetryWait);
            Routine again = CacheNext(retry - 1, true);
            co_await std::move(again);
            co_return;
        }
    }

    // Held locally, so the item stays alive across the waits below. The images are fetched one
    // after another because they all pass through spriteWorker.
    std::shared_ptr<CrossPromoItem> worker = cpWorker;
    Routine back = CacheImage(worker->imageUrl);
    co_await std::move(back);
    worker->imageSprite = std::move(spriteWorker);
    Routine effect = CacheImage(worker->imageEffectUrl);
    co_await std::move(effect);
    worker->imageEffectSprite = std::move(spriteWorker);
    Routine overlay = CacheImage(worker->imageOverlayUrl);
    co_await std::move(overlay);
    worker->imageOverlaySprite = std::move(spriteWorker);
    spriteWorker.reset();

    // One image is enough. With none, the former cpCached stays in place and can be displayed
    // again.
    if (worker->imageSprite || worker->imageEffectSprite || worker->imageOverlaySprite) {
        cpCached = worker;
        cached = true;
    }
    loading = false;
    cpWorker.reset();
}

Routine CrossPromoService::CacheDynamic() {
    // Shared by the routine and both callbacks, so it lives as long as the last of them needs it.
    auto answered = std::make_shared<bool>(false);
    Platform::Ref<CrossPromoService> self(this);
    SendApiRequest<CrossPromoItem>(
        "DynamicAd",
        [self, answered](CrossPromoItem item) {
            *answered = true;
            CrossPromoService* service = self.Get();
            if (!service || !service->cpWorker) return;
            if (!service->IsInstalled(item.hxAppid, item.storeAppId))
                *service->cpWorker = item.Plain();
            else
                service->cpWorker->adDevId.clear();
        },
        [self, answered](const HxApiRequestError&) {
            *answered = true;
            if (CrossPromoService* service = self.Get(); service && service->cpWorker)
                service->cpWorker->adDevId.clear();
        });
    while (!*answered) co_await Platform::EndOfFrame();
}

Routine CrossPromoService::CacheImage(std::string url) {
    // Emptied first, so an empty address or a failed request yields no sprite instead of the one
    // before.
    spriteWorker.reset();
    if (url.empty()) co_return;
    auto answered = std::make_shared<bool>(false);
    Platform::Ref<CrossPromoService> self(this);
    SendImageRequestAsSprite(
        url,
        [self, answered](std::shared_ptr<Platform::Sprite> sprite) {
            *answered = true;
            if (CrossPromoService* service = self.Get()) service->spriteWorker = std::move(sprite);
        },
        [answered](const HxApiRequestError&) { *answered = true; });
    while (!*answered) co_await Platform::NextFrame();
}

// ---- Display, impressions and clicks -----------------------------------------------------------------------------

std::shared_ptr<CrossPromoItem> CrossPromoService::DisplayCachedPromo() {
    if (cached) {
        StartRoutine(TrackImpression(cpCached));
        StartRoutine(CacheNext(Tries, false));
        return cpCached;
    }
    StartRoutine(CacheNext(Tries, false));
    return nullptr;
}

void CrossPromoService::ClickPromo(std::shared_ptr<CrossPromoItem> item) {
    if (item) StartRoutine(Click(std::move(item)));
}

Routine CrossPromoService::TrackImpression(std::shared_ptr<CrossPromoItem> item) {
    HxParameters parameters;
    AddCpParameters(*item, parameters);
    SendApiRequest("TrackImpression", std::move(parameters), nullptr, nullptr);
    co_await Platform::NextFrame();
}

// The item is taken by value and kept by the routine, so it outlives the frames waited for before
// the link opens.
Routine CrossPromoService::Click(std::shared_ptr<CrossPromoItem> item) {
    if (item->clickUrl.empty()) co_return;
    HxParameters parameters;
    AddCpParameters(*item, parameters);
    SendApiRequest("TrackClick", std::move(parameters), nullptr, nullptr);
    for (int i = 0; i < FramesBeforeOpening; ++i) co_await Platform::EndOfFrame();
    // The link comes from a server: only a well-formed http or https link is opened, and never through a shell.
    Platform::OpenLink(item->clickUrl);
}

}  // namespace Halvex
