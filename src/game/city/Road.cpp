/*
 * Chooses among a road's lanes by a linear search that keeps the best distance so far. One search
 * serves an object looking for a lane to join, the other a lane that continues into this road.
 * Both skip lanes that are gone or have no entry node.
 */
#include "game/city/Road.h"

#include <limits>

#include "game/city/Lane.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::City {

void Road::Describe(Platform::Fields<Road>& fields) { fields.Add("Lanes", &Road::Lanes); }

void DoubleRoad::Describe(Platform::Fields<DoubleRoad>& /*fields*/) {}

Lane* Road::GetClosestFacingLane(const Platform::SceneObject& trans, float maxAngle) const {
    using namespace Platform::Math;
    Lane* result = nullptr;
    float best = std::numeric_limits<float>::max();
    Platform::Vector3 position = trans.Position();
    for (const auto& lane : Lanes) {
        Platform::SceneObject* entry = lane ? lane->GetEntryNode() : nullptr;
        if (!entry) continue;
        float a = Angle(entry->Position() - position, trans.Forward());
        float r = Angle(entry->Rotation(), trans.Rotation());
        float d = Distance(position, lane->Owner().Position());
        // Angles only filter; distance decides. With maxAngle 30, a lane 8 m away but turned 40
        // degrees loses to one 12 m away that is turned 10.
        if (a <= maxAngle && r <= maxAngle && d < best) {
            result = lane.Get();
            best = d;
        }
    }
    return result;
}

Lane* Road::FindClosestLane(const Lane& lane) const {
    Platform::SceneObject* exit = lane.GetExitNode();
    if (!exit) return nullptr;
    Lane* result = nullptr;
    float best = std::numeric_limits<float>::max();
    // The given lane is not excluded, so if it belongs to this road it competes too.
    for (const auto& candidate : Lanes) {
        Platform::SceneObject* entry = candidate ? candidate->GetEntryNode() : nullptr;
        if (!entry) continue;
        float d = Platform::Math::Distance(entry->Position(), exit->Position());
        if (d < best) {
            result = candidate.Get();
            best = d;
        }
    }
    return result;
}

}  // namespace Velmora::City
