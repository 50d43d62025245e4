/*
 * Reads a lane's path straight from the scene: nodes are looked up among the child objects at each
 * call, so nothing here needs refreshing when children change. The road is the exception, taken
 * once in OnCreate and replaced only by SetRoad.
 */
#include "game/city/Lane.h"

#include "game/city/Intersection.h"
#include "game/city/Road.h"

namespace Velmora::City {

void Lane::Describe(Platform::Fields<Lane>& fields) {
    fields.Add("ConnectedIntersection", &Lane::ConnectedIntersection);
}

void Lane::OnCreate() {
    if (Platform::SceneObject* parent = Owner().Parent()) road = parent->GetComponent<City::Road>();
}

City::Road* Lane::Road() const { return road.Get(); }

void Lane::SetRoad(City::Road* value) { road = value; }

Platform::SceneObject* Lane::GetNode(int index) const {
    if (index < 0 || index >= NodeCount()) return nullptr;
    return &Owner().Child(static_cast<std::size_t>(index));
}

Platform::SceneObject* Lane::GetEntryNode() const { return GetNode(0); }

// Without children this asks for index -1, which GetNode answers with null.
Platform::SceneObject* Lane::GetExitNode() const { return GetNode(NodeCount() - 1); }

Platform::Vector3 Lane::GetEntryDirection() const {
    Platform::SceneObject* node = GetEntryNode();
    // A zero vector means there is no node, so check for it before normalizing.
    return node ? node->Forward() : Platform::Vector3(0.0f);
}

Platform::Vector3 Lane::GetExitDirection() const {
    Platform::SceneObject* node = GetExitNode();
    return node ? node->Forward() : Platform::Vector3(0.0f);
}

}  // namespace Velmora::City
