/*
 * Picks the road by which a car leaves a crossing and lets one car hold the crossing at a time.
 * The hold is a reference plus the time it was granted; TryEnter takes it and Leave gives it back.
 */
#include "game/city/Intersection.h"

#include <algorithm>

#include "game/city/Road.h"
#include "platform/scene/World.h"

namespace Velmora::City {

void Intersection::Describe(Platform::Fields<Intersection>& fields) {
    fields.Add("ConnectingRoads", &Intersection::ConnectingRoads);
}

Road* Intersection::GetRandomConnectingRoad(const Road* previousRoad) const {
    std::vector<Road*> roads;
    for (const auto& road : ConnectingRoads) roads.push_back(road.Get());
    if (auto it = std::find(roads.begin(), roads.end(), previousRoad); it != roads.end()) roads.erase(it);
    std::erase(roads, nullptr);  // a road that went with its tile
    if (roads.empty() || !GetWorld()) return nullptr;
    return roads[static_cast<std::size_t>(GetWorld()->Random.Range(0, static_cast<int>(roads.size())))];
}

bool Intersection::TryEnter(const Platform::SceneObject& car) {
    double now = GetWorld() ? GetWorld()->Time.Time() : 0.0;
    Platform::SceneObject* current = holder.Get();
    // A hold granted at 10 s lapses once the clock passes 18 s.
    bool expired = current && now - heldSince > MaxHoldTime;
    // The holder may ask again on any tick; heldSince stays as it was, so asking does not prolong
    // the hold.
    if (current == &car) return true;
    if (current && !expired && current->ActiveInHierarchy()) return false;
    holder = Platform::Ref<Platform::SceneObject>(const_cast<Platform::SceneObject*>(&car));
    heldSince = now;
    return true;
}

void Intersection::Leave(const Platform::SceneObject& car) {
    if (holder.Get() == &car) holder.Reset();
}

}  // namespace Velmora::City
