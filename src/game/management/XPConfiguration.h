#pragma once

#include "platform/math/Curve.h"
#include "platform/scene/Fields.h"

namespace Velmora::Management {

/// The XP curve: the time of a key is a level, its value the XP that reaches it. The first key should be (1, 0) and
/// the curve should rise with the level.
class XPConfiguration {
public:
    Platform::Curve XPCurve;
    float XPScale = 1.0f;  ///< factor on the curve's values

    static void Describe(Platform::Fields<XPConfiguration>& fields);

    /// Reads the level range and its XP off the curve; warns when the first level is not 1. A curve without keys
    /// gives the single level 1 at 0 XP, with an error.
    void Initialize();

    /// The curve at the level, times the scale, rounded half to even.
    int GetXP(int level) const;

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    int MinLevelXP() const { return minLevelXP; }
    /// The XP ceiling.
    int MaxLevelXP() const { return maxLevelXP; }

private:
    int minLevel = 1;
    int maxLevel = 1;
    int minLevelXP = 0;
    int maxLevelXP = 0;
};

}  // namespace Velmora::Management
