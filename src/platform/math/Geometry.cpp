/*
 * Grows, tests and transforms axis-aligned boxes, and builds planes and casts rays at them; a
 * point p lies on a plane when Dot(Normal, p) + Distance is 0.
 */
#include "platform/math/Geometry.h"

#include <algorithm>

namespace Platform {

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    Vector3 center = Vector3(m * Vector4(Center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values add up the furthest reach of each box axis whatever its sign; a quarter
        // turn about Y swaps the x and z extents.
        extents += glm::abs(Vector3(m[axis]) * Extents[axis]);
    }
    Bounds result;
    result.Center = center;
    result.Extents = extents;
    return result;
}

Plane Plane::FromPoint(const Vector3& normal, const Vector3& point) {
    Vector3 n = Math::Normalized(normal);
    return {n, -Math::Dot(n, point)};
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Math::Dot(ray.Direction, Normal);
    // From (0, 5, 0) straight down to the plane y = 3 (Distance -3), start is -2 and along is -1,
    // so enter is 2.
    float start = -Math::Dot(ray.Origin, Normal) - Distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    enter = start / along;
    return enter > 0.0f;
}

}  // namespace Platform
