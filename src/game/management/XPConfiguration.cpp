/*
 * Turns the XP curve into whole numbers: Initialize caches the first and last level with their XP,
 * while GetXP evaluates the curve at each call, so the cached range follows a changed curve or
 * scale only after another Initialize.
 */
#include "game/management/XPConfiguration.h"

#include <cmath>
#include <limits>

#include "platform/base/Log.h"

namespace Velmora::Management {

void XPConfiguration::Describe(Platform::Fields<XPConfiguration>& fields) {
    fields.Add("XPCurve", &XPConfiguration::XPCurve).Add("XPScale", &XPConfiguration::XPScale);
}

void XPConfiguration::Initialize() {
    const auto& keys = XPCurve.Keys();
    if (keys.empty()) {
        Platform::Log::Error("The XP curve has no keys. Using a single level 1 at 0 XP.");
        minLevel = maxLevel = 1;
        minLevelXP = maxLevelXP = 0;
        return;
    }
    minLevel = static_cast<int>(std::nearbyint(keys.front().Time));
    maxLevel = static_cast<int>(std::nearbyint(keys.back().Time));
    if (minLevel != 1) Platform::Log::Warning("Minimum player level is not 1 (not recommended).");
    minLevelXP = GetXP(minLevel);
    maxLevelXP = GetXP(maxLevel);
}

int XPConfiguration::GetXP(int level) const {
    // With a scale of 1.5, a curve value of 3 gives 4.5, which rounds to 4.
    float value = std::nearbyint(XPCurve.Evaluate(static_cast<float>(level)) * XPScale);
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Past these the float has no int to round to.
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483520.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace Velmora::Management
