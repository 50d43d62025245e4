/*
 * Bounds the service's display time and weight, and copies an item without its images.
 */
#include "publishing/crosspromo/CrossPromoItem.h"

#include <algorithm>

namespace Halvex {

float CrossPromoItem::DisplayDuration() const {
    if (duration <= 0) return static_cast<float>(DefaultDuration);
    // A duration of 2 gives 5, and 9000 gives 3600.
    return static_cast<float>(std::clamp(duration, MinDuration, MaxDuration));
}

int CrossPromoItem::Weight() const { return std::clamp(instances, 1, MaxInstances); }

CrossPromoItem CrossPromoItem::Plain() const {
    CrossPromoItem copy = *this;
    copy.imageSprite.reset();
    copy.imageEffectSprite.reset();
    copy.imageOverlaySprite.reset();
    return copy;
}

}  // namespace Halvex
