#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cutscenes {

/// Stands in a cutscene for an object that exists only while the game runs (a car spawned for a wave): it looks
/// the object up by name and/or tag when an action asks for it.
class ObjectFinder : public Platform::Component {
public:
    bool UseNameFilter = true;
    std::string Name;
    bool UseTagFilter = false;
    std::string Tag;
    bool CacheResults = true;

    static void Describe(Platform::Fields<ObjectFinder>& fields);

    /// The cached object while it lives, else the first active object that passes the filters; null for none.
    Platform::SceneObject* FindTarget();
    void ClearCache() { cached.Reset(); }
    /// Exact, case-sensitive comparisons of the filters that are on.
    bool PassesFilters(const Platform::SceneObject& object) const;

private:
    Platform::Ref<Platform::SceneObject> cached;
};

}  // namespace Velmora::Cutscenes
