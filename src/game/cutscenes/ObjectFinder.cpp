/*
 * Finds a scene object by name, by tag or by both, and can hold on to the result until it is
 * cleared. FindTarget gathers at most one candidate for each filter, and PassesFilters then
 * decides between them.
 */
#include "game/cutscenes/ObjectFinder.h"

#include <vector>

#include "platform/scene/World.h"

namespace Velmora::Cutscenes {

void ObjectFinder::Describe(Platform::Fields<ObjectFinder>& fields) {
    fields.Add("UseNameFilter", &ObjectFinder::UseNameFilter)
        .Add("Name", &ObjectFinder::Name)
        .Add("UseTagFilter", &ObjectFinder::UseTagFilter)
        .Add("Tag", &ObjectFinder::Tag)
        .Add("CacheResults", &ObjectFinder::CacheResults);
}

Platform::SceneObject* ObjectFinder::FindTarget() {
    // A held object that is being destroyed no longer counts; the search runs again and may
    // replace it.
    if (Platform::SceneObject* held = cached.Get(); held && !held->IsDestroying()) return held;
    Platform::World* world = GetWorld();
    if (!world) return nullptr;
    std::vector<Platform::SceneObject*> candidates;
    // A name with a slash would be read as a path: only plain names are looked up.
    if (UseNameFilter && Name.find('/') == std::string::npos)
        if (Platform::SceneObject* byName = world->Find(Name)) candidates.push_back(byName);
    if (UseTagFilter)
        if (Platform::SceneObject* byTag = world->FindWithTag(Tag);
            byTag && (candidates.empty() || candidates[0] != byTag))
            candidates.push_back(byTag);
    // Each lookup tested a single filter. With both on, an object with the right name but the
    // wrong tag is rejected here.
    for (Platform::SceneObject* candidate : candidates) {
        if (!PassesFilters(*candidate)) continue;
        if (CacheResults) cached = Platform::Ref<Platform::SceneObject>(candidate);
        return candidate;
    }
    // A miss is not stored, so an object spawned later can still be found by the next call.
    return nullptr;
}

bool ObjectFinder::PassesFilters(const Platform::SceneObject& object) const {
    // A filter that is off lets everything through. With both off FindTarget still returns null,
    // as it has no candidates.
    if (UseNameFilter && object.Name != Name) return false;
    if (UseTagFilter && object.Tag != Tag) return false;
    return true;
}

}  // namespace Velmora::Cutscenes
