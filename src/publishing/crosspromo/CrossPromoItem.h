#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace Halvex {

/// One promoted app, as the cross-promotion service describes it. The three sprites are filled here once its images
/// are downloaded; each keeps its own texture alive.
struct CrossPromoItem {
    std::string hxAppid;          ///< the kit's id of the promoted app
    std::string storeAppId;       ///< its store id, which is also its package name on the phone
    std::string placementType;    ///< "@dynamic": the real app is fetched for each display
    std::string imageUrl;         ///< back image
    std::string imageEffectUrl;   ///< front image, which slides
    std::string imageOverlayUrl;  ///< overlay image
    std::string clickUrl;         ///< opened on a click (http or https only)
    std::string creative;
    std::string campaign;
    bool adLabel = true;  ///< show the ad label with this app
    int instances = 1;    ///< weight in the random choice
    int duration = 60;    ///< seconds on display, and of the slide
    std::string adDevId;  ///< the advertiser's developer id; for a dynamic entry it also marks success
    float cpm = 0.0f;
    std::string medium = "cp";

    std::shared_ptr<Platform::Sprite> imageSprite;
    std::shared_ptr<Platform::Sprite> imageEffectSprite;
    std::shared_ptr<Platform::Sprite> imageOverlaySprite;

    /// Display time within sound bounds: 0 or less (a server's slip) means the default, and anything else is held
    /// between MinDuration and MaxDuration, so the widget never refreshes without pause.
    float DisplayDuration() const;
    /// The weight within 1..MaxInstances.
    int Weight() const;

    static constexpr int DefaultDuration = 60;  ///< seconds
    static constexpr int MinDuration = 5;       ///< seconds
    static constexpr int MaxDuration = 3600;    ///< seconds
    static constexpr int MaxInstances = 10;

    /// A copy without the downloaded images.
    CrossPromoItem Plain() const;
};

/// A set of promoted apps, as the service's "StartSession" call returns it.
struct CrossPromoSet {
    std::string appid;    ///< not read
    std::string refresh;  ///< not read
    std::string order;    ///< not read
    /// After processing, an app appears once for each of its instances (the same item each time).
    std::vector<std::shared_ptr<CrossPromoItem>> items;

    /// More distinct apps than this in one set are dropped, with a warning.
    static constexpr std::size_t MaxItems = 256;
};

/// Read from the service's JSON by member name; unknown members are ignored, missing ones keep their defaults, and
/// a member of the wrong kind makes the whole reply unreadable. False with the reason.
bool ReadJson(std::string_view text, CrossPromoItem& item, std::string& error);
bool ReadJson(std::string_view text, CrossPromoSet& set, std::string& error);

}  // namespace Halvex
