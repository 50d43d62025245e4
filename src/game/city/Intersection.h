#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::City {

class Road;

/// Where roads meet: a lane that ends here names it, and a car picks one of the other roads. Traffic crosses one
/// car at a time: a driver asks for the crossing before its lane ends and waits until it has it.
class Intersection : public Platform::Component {
public:
    /// s a car may hold the crossing; after that (a wreck, a car pushed aside) the next one may go.
    static constexpr float MaxHoldTime = 8.0f;

    std::vector<Platform::Ref<Road>> ConnectingRoads;

    static void Describe(Platform::Fields<Intersection>& fields);

    Road* GetRoad(const Road* previousRoad) const { return GetRandomConnectingRoad(previousRoad); }
    /// A road other than the one the car came from, drawn uniformly; null when there is none.
    Road* GetRandomConnectingRoad(const Road* previousRoad) const;

    /// Gives the crossing to the car when nobody holds it, or the holder is gone or held it too long; true when
    /// the car holds it (also when it held it already).
    bool TryEnter(const Platform::SceneObject& car);
    /// The car lets the crossing go; nothing when another car holds it.
    void Leave(const Platform::SceneObject& car);
    const Platform::SceneObject* Holder() const { return holder.Get(); }

private:
    Platform::Ref<Platform::SceneObject> holder;
    double heldSince = 0.0;
};

}  // namespace Velmora::City
