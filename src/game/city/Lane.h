#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::City {

class Road;
class Intersection;

/// One lane of a road: its object's direct children are its nodes, in the order of travel (node 0 the entry, the
/// last the exit); a node's forward direction is the direction of travel there. A lane that ends at a crossing
/// names the intersection it leads into.
class Lane : public Platform::Component {
public:
    Platform::Ref<City::Intersection> ConnectedIntersection;

    static void Describe(Platform::Fields<Lane>& fields);

    /// The road on the parent object, taken on creation; null without one.
    City::Road* Road() const;
    void SetRoad(City::Road* value);

    int NodeCount() const { return static_cast<int>(Owner().ChildCount()); }
    Platform::SceneObject* GetNode(int index) const;
    Platform::SceneObject* GetEntryNode() const;
    Platform::SceneObject* GetExitNode() const;
    Platform::Vector3 GetEntryDirection() const;
    Platform::Vector3 GetExitDirection() const;

protected:
    void OnCreate() override;

private:
    Platform::Ref<City::Road> road;
};

}  // namespace Velmora::City
