#pragma once

#include <cstdint>

#include "game/ai/CarAI.h"
#include "game/city/Intersection.h"
#include "game/city/Lane.h"

namespace Velmora::AI::Agents::City {

/// Drives a traffic car along the city's lanes: node after node and, at a lane's end, on through the crossing it
/// leads into (a random other road) or else into the lane that the traffic manager finds ahead. A driver that finds
/// no lane lets go of the pedals and switches itself off; the car coasts until the traffic cleanup takes it.
/// On top of the lane following it keeps the rules of the road: it holds back behind a car ahead going its way, and
/// before a crossing it waits until the crossing is its own (a car already in it, traffic or player, goes first).
class CivilianCarAI : public CarAI {
public:
    static constexpr float FollowGap = 7.0f;   ///< m between centres at which a standing driver brakes for a car ahead
    static constexpr float FollowTime = 0.9f;  ///< s of its own speed it adds to that gap
    static constexpr float SlowMargin = 7.0f;  ///< m beyond the braking gap at which it lifts off the pedal
    static constexpr float LaneHalfWidth = 2.2f;      ///< m to either side of its course that count as its lane
    static constexpr float ApproachDistance = 14.0f;  ///< m before a lane's end where it asks for the crossing
    static constexpr float CrossingRadius = 13.0f;    ///< m around a crossing's centre that count as inside it
    static constexpr float MaxWaitTime = 6.0f;        ///< s it waits for a player's car standing in a crossing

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

    /// The crossing this driver holds, or null.
    const Velmora::City::Intersection* HeldCrossing() const { return crossing.Get(); }
    /// Whether the rules of the road hold the car back this step (a car close ahead, or a crossing not yet its own).
    bool MustHoldBack();

protected:
    void OnStart() override;
    void OnDisable() override;
    void UpdateAI() override;

private:
    /// The gap to keep to a car ahead at the car's speed.
    float BrakingGap() const;
    /// Whether a driven traffic car (and, when asked, the player's car) lies ahead in its lane nearer than this.
    bool IsCarCloseAhead(float distance, bool withPlayer) const;
    bool MayCross();
    void LeaveCrossing();

    std::int32_t laneNodeIndex = 0;
    Platform::Ref<Velmora::City::Intersection> crossing;
    Platform::Ref<Velmora::City::Lane> crossingFrom;
    float waited = 0.0f;        ///< s waited for a player's car in the crossing
    float behindPlayer = 0.0f;  ///< s held back behind the player's car
};

}  // namespace Velmora::AI::Agents::City
