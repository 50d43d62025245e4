/*
 * Turns a world point into a share of a box collider's length and looks that share up among the
 * sections. Initialize has to find the box first; until then Along yields NaN and both lookups
 * return false with an empty section. The lookups walk Sections in order, so anchors must rise
 * from rear to front.
 */
#include "engine/vehicles/damage/BoxColliderSplitter.h"

#include <cmath>
#include <limits>

#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {

void BoxColliderSplitter::BoxColliderSection::Describe(Platform::Fields<BoxColliderSection>& fields) {
    fields.Add("Name", &BoxColliderSection::Name);
    fields.Add("Anchor", &BoxColliderSection::Anchor);
    fields.Add("Color", &BoxColliderSection::Color);
}

Platform::BoxCollider* BoxColliderSplitter::BoxColliderSection::BoxCollider() const {
    return BoxColliderSplitter ? BoxColliderSplitter->BoxCollider() : nullptr;
}

void BoxColliderSplitter::Describe(Platform::Fields<BoxColliderSplitter>& fields) {
    fields.Add("Sections", &BoxColliderSplitter::Sections);
}

std::vector<BoxColliderSplitter::BoxColliderSection> BoxColliderSplitter::DefaultSections() {
    return {
        {"Rear", 0.25f, Platform::Color(1.0f, 0.0f, 0.0f, 0.3f), {}},
        {"Middle", 0.75f, Platform::Color(0.0f, 1.0f, 0.0f, 0.3f), {}},
        {"Front", 1.0f, Platform::Color(0.0f, 0.0f, 1.0f, 0.3f), {}},
    };
}

void BoxColliderSplitter::Initialize() {
    if (initialized) return;
    boxCollider = GetComponent<Platform::BoxCollider>();
    // Lookups return copies of these entries, so each copy carries the reference too.
    for (BoxColliderSection& section : Sections) section.BoxColliderSplitter = this;
    if (boxCollider) bounds = boxCollider->GetBounds();
    initialized = true;
}

float BoxColliderSplitter::Along(const Platform::Vector3& point) const {
    const Platform::BoxCollider* box = boxCollider.Get();
    // A box of zero length has no place along it; NaN tells the callers so and avoids the division
    // by zero.
    if (!box || box->Size.z == 0.0f) return std::numeric_limits<float>::quiet_NaN();
    const Platform::Vector3 local = Owner().InverseTransformPoint(point);
    // With Size.z 4 and Center.z 0.5 the box runs from -1.5 to 2.5, so local z 0.5 gives (0.5 +
    // 1.5) / 4 = 0.5.
    return (local.z + (box->Size.z * 0.5f - box->Center.z)) / box->Size.z;
}

bool BoxColliderSplitter::NearestSection(const Platform::Vector3& point, BoxColliderSection& section) const {
    section = BoxColliderSection{};
    const float t = Along(point);
    if (std::isnan(t) || Sections.empty()) return false;
    for (const BoxColliderSection& candidate : Sections) {
        // There is no lower bound: a negative share falls into the first section.
        if (t < candidate.Anchor) {
            section = candidate;
            return true;
        }
    }
    section = Sections.back();
    return true;
}

bool BoxColliderSplitter::TryGetSection(const Platform::Vector3& point, BoxColliderSection& section) const {
    section = BoxColliderSection{};
    const float t = Along(point);
    if (std::isnan(t)) return false;
    float lower = 0.0f;
    for (const BoxColliderSection& candidate : Sections) {
        // Both ends are excluded: 0.25 is neither in Rear (0 to 0.25) nor in Middle (0.25 to
        // 0.75).
        if (lower < t && t < candidate.Anchor) {
            section = candidate;
            return true;
        }
        lower = candidate.Anchor;
    }
    return false;
}

}  // namespace TessaroEngine::Vehicles
