#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {
class SceneObject;
}

namespace Velmora::City {

class Lane;

/// A road of a tile: the lanes that run along it.
class Road : public Platform::Component {
public:
    std::vector<Platform::Ref<Lane>> Lanes;

    static void Describe(Platform::Fields<Road>& fields);

    /// Of the lanes whose entry lies ahead of the pose within maxAngle degrees and that run within maxAngle of its
    /// orientation, the one whose own object lies nearest (the first on a tie); null when none does. Lanes without
    /// nodes are never offered.
    Lane* GetClosestFacingLane(const Platform::SceneObject& trans, float maxAngle) const;
    /// The nearest lane whatever its direction.
    Lane* GetClosestLane(const Platform::SceneObject& trans) const { return GetClosestFacingLane(trans, 180.0f); }
    /// The lane whose entry lies nearest the given lane's exit (the first strictly nearer wins); null without lanes.
    Lane* FindClosestLane(const Lane& lane) const;
    virtual Lane* GetConnectingLane(const Lane& lane) const = 0;
};

/// A road with a lane each way.
class DoubleRoad : public Road {
public:
    static void Describe(Platform::Fields<DoubleRoad>& fields);

    Lane* GetConnectingLane(const Lane& lane) const override { return FindClosestLane(lane); }
};

}  // namespace Velmora::City
