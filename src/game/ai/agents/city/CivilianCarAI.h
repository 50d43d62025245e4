#pragma once

#include <cstdint>

#include "game/ai/CarAI.h"
#include "game/city/Lane.h"

namespace Velmora::AI::Agents::City {

/// Drives a traffic car along the city's lanes: node after node and, at a lane's end, on through the crossing it
/// leads into (a random other road) or else into the lane that the traffic manager finds ahead. A driver that finds
/// no lane lets go of the pedals and switches itself off; the car coasts until the traffic cleanup takes it.
class CivilianCarAI : public CarAI {
public:
    Platform::Ref<Velmora::City::Lane> Lane;
    float NodeCompletionDistance = 4.0f;  ///< m: a node counts as reached nearer than this
    float MaxRoadFacingAngle = 100.0f;    ///< degrees the next lane may lie off the car's heading

    static void Describe(Platform::Fields<CivilianCarAI>& fields);

    std::int32_t LaneNodeIndex() const { return laneNodeIndex; }
    /// Does not move Target: whoever places the car sets it.
    void SetLaneNodeIndex(std::int32_t value) { laneNodeIndex = value; }

    void SelectNewLane();
    void SetNodeIndex(int index);
    bool IsNodeReached(const Platform::SceneObject& node) const;
    void OnNodeReached();
    void OnFinished();

protected:
    void OnStart() override;
    void UpdateAI() override;

private:
    std::int32_t laneNodeIndex = 0;
};

}  // namespace Velmora::AI::Agents::City
