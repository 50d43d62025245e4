#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// Divides the box collider on its object into named sections along its length (local z), rear to front, so that a
/// hit can be told as a hit on the rear, the middle or the front.
class BoxColliderSplitter : public Platform::Component {
public:
    struct BoxColliderSection {
        std::string Name;
        /// The section's front end as a share of the box length from the rear face; it starts where the previous
        /// section ends (the first at 0).
        float Anchor = 0.0f;
        Platform::Color Color{1.0f, 1.0f, 1.0f, 0.3f};  ///< for drawing the sections
        /// Set by Initialize.
        Platform::Ref<Vehicles::BoxColliderSplitter> BoxColliderSplitter;

        static void Describe(Platform::Fields<BoxColliderSection>& fields);
        /// The splitter's box collider; null before Initialize.
        Platform::BoxCollider* BoxCollider() const;
    };

    /// Rear to front.
    std::vector<BoxColliderSection> Sections = DefaultSections();

    static void Describe(Platform::Fields<BoxColliderSplitter>& fields);
    static std::vector<BoxColliderSection> DefaultSections();

    /// Finds the box collider and sets the sections' back references; a second call does nothing.
    void Initialize();
    bool IsInitialized() const { return initialized; }
    Platform::BoxCollider* BoxCollider() const { return boxCollider.Get(); }
    /// The section a world point lies in, strictly between its ends along the box; false (and an empty section)
    /// for a point on an anchor or beyond the box.
    bool TryGetSection(const Platform::Vector3& point, BoxColliderSection& section) const;
    /// The section nearest to a world point along the box: the one it lies in, the first or the last for a point
    /// behind or ahead of the box, the following one on an anchor. False only without a box or sections.
    bool NearestSection(const Platform::Vector3& point, BoxColliderSection& section) const;
    /// The world box of the collider, as last measured.
    const Platform::Bounds& WorldBounds() const { return bounds; }

protected:
    void OnCreate() override { Initialize(); }

private:
    /// The point's place along the box, 0 at its rear face and 1 at its front; NaN without a box.
    float Along(const Platform::Vector3& point) const;
    Platform::Ref<Platform::BoxCollider> boxCollider;
    bool initialized = false;
    Platform::Bounds bounds;
};

}  // namespace TessaroEngine::Vehicles
