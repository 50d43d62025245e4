#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::City {

class Road;

/// Where roads meet: a lane that ends here names it, and a car picks one of the other roads.
class Intersection : public Platform::Component {
public:
    std::vector<Platform::Ref<Road>> ConnectingRoads;

    static void Describe(Platform::Fields<Intersection>& fields);

    Road* GetRoad(const Road* previousRoad) const { return GetRandomConnectingRoad(previousRoad); }
    /// A road other than the one the car came from, drawn uniformly; null when there is none.
    Road* GetRandomConnectingRoad(const Road* previousRoad) const;
};

}  // namespace Velmora::City
