/*
 * Holds what all drawable components share: their field list, the last-frame visibility test and
 * the choice between a slot's shared material and a private copy.
 */
#include "platform/render/Renderer.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Add("Materials", &Renderer::Materials);
    fields.Add("CastShadows", &Renderer::CastShadows);
    fields.Add("ReceiveShadows", &Renderer::ReceiveShadows);
    fields.Add("SortingOrder", &Renderer::SortingOrder);
}

// The start value of -1 means never drawn. A renderer last drawn in frame 10 stays visible while
// the count is at most 11.
bool Renderer::IsVisible() const {
    const World* world = GetWorld();
    // Drawing ends a frame, so the frame after it still counts as "the last drawn frame".
    return world && lastVisibleFrame >= 0 && lastVisibleFrame + 1 >= world->Time.FrameCount();
}

const Material* Renderer::MaterialAt(std::size_t index) const {
    if (index >= Materials.size()) return nullptr;
    const Ref<Material>& shared = Materials[index];
    // A copy counts only while its Source is still the slot's material, so reassigning
    // Materials[index] retires it at once.
    if (index < ownMaterials.size() && ownMaterials[index].Copy && ownMaterials[index].Source == shared) {
        return ownMaterials[index].Copy.get();
    }
    return shared.Get();
}

Material& Renderer::OwnMaterial(std::size_t index) {
    if (Materials.size() <= index) Materials.resize(index + 1);
    // The copies sit behind unique_ptr, so this growth leaves references returned earlier intact.
    if (ownMaterials.size() <= index) ownMaterials.resize(index + 1);
    OwnCopy& own = ownMaterials[index];
    if (!own.Copy || !(own.Source == Materials[index])) {
        const Material* shared = Materials[index].Get();
        own.Copy = shared ? shared->Clone() : std::make_unique<Material>();
        own.Source = Materials[index];
    }
    return *own.Copy;
}

Bounds Renderer::ToWorld(const Platform::Bounds& local) const { return local.Transformed(Owner().LocalToWorld()); }

}  // namespace Platform
