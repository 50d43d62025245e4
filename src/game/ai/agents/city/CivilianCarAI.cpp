#include "game/ai/agents/city/CivilianCarAI.h"

#include <algorithm>

#include "game/cars/DerbyCar.h"
#include "game/city/Intersection.h"
#include "game/city/Road.h"
#include "game/city/TrafficManager.h"
#include "platform/math/Math.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::City {

using Velmora::City::Intersection;
using Velmora::City::Road;
using Velmora::City::TrafficManager;

void CivilianCarAI::Describe(Platform::Fields<CivilianCarAI>& fields) {
    fields.Add("Lane", &CivilianCarAI::Lane)
        .Property("LaneNodeIndex", &CivilianCarAI::LaneNodeIndex, &CivilianCarAI::SetLaneNodeIndex)
        .Add("NodeCompletionDistance", &CivilianCarAI::NodeCompletionDistance)
        .Add("MaxRoadFacingAngle", &CivilianCarAI::MaxRoadFacingAngle);
}

void CivilianCarAI::OnStart() {
    CarAI::OnStart();
    if (!Lane) SelectNewLane();
}

void CivilianCarAI::OnDisable() {
    LeaveCrossing();
    CarAI::OnDisable();
}

void CivilianCarAI::UpdateAI() {
    if (Target && IsNodeReached(*Target) && MayCross()) OnNodeReached();
    DriveToTarget();
    if (!Car || !Target) return;
    if (MustHoldBack()) {
        Car->SetMotorInput(0.0f);
        Car->SetBrakeInput(1.0f);
    } else if (IsCarCloseAhead(BrakingGap() + SlowMargin, behindPlayer < MaxWaitTime)) {
        Car->SetMotorInput(0.0f);
    }
}

bool CivilianCarAI::MustHoldBack() {
    if (crossing) {
        // Past the first node of the next road and out of the crossing: it is free for the next car.
        Platform::Vector3 centre = crossing->Owner().Position();
        if (Lane != crossingFrom && laneNodeIndex >= 1 &&
            Platform::Math::Distance(Owner().Position(), centre) > CrossingRadius)
            LeaveCrossing();
    }
    if (IsCarCloseAhead(BrakingGap(), false)) return true;
    // The player's car is waited for too, but not forever: a car that stays put is nudged aside.
    if (IsCarCloseAhead(BrakingGap(), true)) {
        behindPlayer += Time().DeltaTime();
        if (behindPlayer < MaxWaitTime) return true;
    } else {
        behindPlayer = 0.0f;
    }
    if (Lane && Lane->ConnectedIntersection && laneNodeIndex + 1 == Lane->NodeCount() && Target &&
        Platform::Math::Distance(Owner().Position(), Target->Position()) < ApproachDistance) {
        return !MayCross();
    }
    waited = 0.0f;
    return false;
}

bool CivilianCarAI::MayCross() {
    Velmora::City::Intersection* next = Lane ? Lane->ConnectedIntersection.Get() : nullptr;
    if (!next || laneNodeIndex + 1 < Lane->NodeCount()) return true;
    if (crossing == next) return true;
    // A player's car standing in the crossing goes first, but is not waited for forever.
    Platform::SceneObject* player = TrafficManager::PlayerVehicle();
    if (player && waited < MaxWaitTime &&
        Platform::Math::Distance(player->Position(), next->Owner().Position()) < CrossingRadius) {
        waited += Time().DeltaTime();
        return false;
    }
    if (!next->TryEnter(Owner())) return false;
    LeaveCrossing();
    crossing = next;
    crossingFrom = Lane;
    waited = 0.0f;
    return true;
}

void CivilianCarAI::LeaveCrossing() {
    if (Velmora::City::Intersection* held = crossing.Get()) held->Leave(Owner());
    crossing.Reset();
    crossingFrom.Reset();
}

float CivilianCarAI::BrakingGap() const {
    float speed = Car ? std::max(Car->SpeedKmh(), 0.0f) / 3.6f : 0.0f;
    return FollowGap + speed * FollowTime;
}

bool CivilianCarAI::IsCarCloseAhead(float distance, bool withPlayer) const {
    TrafficManager* traffic = TrafficManager::Instance();
    if (!traffic) return false;
    const Platform::SceneObject& self = Owner();
    Platform::Vector3 forward = self.Forward();
    Platform::Vector3 ahead = Platform::Math::Normalized(Platform::Vector3(forward.x, 0.0f, forward.z));
    Platform::Vector3 side(ahead.z, 0.0f, -ahead.x);
    // In its lane: ahead, and less than half a lane to either side.
    auto inLane = [&](const Platform::SceneObject& other) {
        if (&other == &self || !other.ActiveInHierarchy()) return false;
        Platform::Vector3 to = other.Position() - self.Position();
        float along = Platform::Math::Dot(to, ahead);
        return along > 0.5f && along < distance && std::fabs(Platform::Math::Dot(to, side)) < LaneHalfWidth;
    };
    for (const auto& [car, job] : traffic->SpawnedCars()) {
        // A car that nobody drives any more (a wreck, a lost one) is pushed past, not queued behind.
        auto* driver = car ? car->Owner().GetComponent<CivilianCarAI>() : nullptr;
        // Traffic coming the other way keeps to its own lane.
        if (driver && driver->Enabled() && inLane(car->Owner()) &&
            Platform::Math::Dot(car->Owner().Forward(), forward) > -0.5f)
            return true;
    }
    Platform::SceneObject* player = withPlayer ? TrafficManager::PlayerVehicle() : nullptr;
    // The player's car is waited for whichever way it faces.
    return player && inLane(*player);
}

bool CivilianCarAI::IsNodeReached(const Platform::SceneObject& node) const {
    return Platform::Math::Distance(Owner().Position(), node.Position()) < NodeCompletionDistance;
}

void CivilianCarAI::OnNodeReached() {
    if (!Lane || laneNodeIndex + 1 >= Lane->NodeCount()) {
        SelectNewLane();
    } else {
        SetNodeIndex(laneNodeIndex + 1);
    }
}

void CivilianCarAI::SelectNewLane() {
    const Platform::SceneObject* from = Lane ? Lane->GetExitNode() : &Owner();
    if (!from) from = &Owner();
    Velmora::City::Lane* next = nullptr;
    if (Lane && Lane->ConnectedIntersection) {
        Road* road = Lane->ConnectedIntersection->GetRoad(Lane->Road());
        next = road ? road->GetClosestFacingLane(*from, MaxRoadFacingAngle) : nullptr;
    } else if (TrafficManager* traffic = TrafficManager::Instance()) {
        next = traffic->GetClosestFacingLane(*from, MaxRoadFacingAngle);
    }
    Lane = next;
    if (!next) {
        OnFinished();
        return;
    }
    SetNodeIndex(0);
}

void CivilianCarAI::SetNodeIndex(int index) {
    if (!Lane) return;
    laneNodeIndex = index;
    Target = Lane->GetNode(index);
}

void CivilianCarAI::OnFinished() {
    // Off the pedals first: a driver switched off mid-throttle would hold it for good.
    if (Car) Car->ResetInput();
    LeaveCrossing();
    Target = Platform::Ref<Platform::SceneObject>();
    SetEnabled(false);
}

}  // namespace Velmora::AI::Agents::City
