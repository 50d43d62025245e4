#include "game/ai/agents/city/CivilianCarAI.h"

#include "game/cars/DerbyCar.h"
#include "game/city/Intersection.h"
#include "game/city/Road.h"
#include "game/city/TrafficManager.h"
#include "platform/math/Math.h"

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

void CivilianCarAI::UpdateAI() {
    if (Target && IsNodeReached(*Target)) OnNodeReached();
    DriveToTarget();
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
    Target = Platform::Ref<Platform::SceneObject>();
    SetEnabled(false);
}

}  // namespace Velmora::AI::Agents::City
