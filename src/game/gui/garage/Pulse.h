#pragma once

#include <cmath>
#include <numbers>

#include "platform/math/Math.h"

namespace Velmora::Gui {

/// The scale of a short shrink-and-back pulse, time seconds into it: the rest scale at the start, the smallest
/// scale halfway through and the rest scale again from duration on.
inline Platform::Vector3 PulseScale(const Platform::Vector3& restScale, const Platform::Vector3& smallestScale,
                                    float time, float duration) {
    const float x = duration > 0.0f ? 2.0f / duration * time : 3.0f;
    if (x > 2.0f) return restScale;
    const float weight = (std::sin(x * std::numbers::pi_v<float> - std::numbers::pi_v<float> / 2.0f) + 1.0f) / 2.0f;
    return restScale + (smallestScale - restScale) * weight;
}

}  // namespace Velmora::Gui
