#pragma once

#include "platform/math/Math.h"

namespace Platform {

/// An axis-aligned box by centre and half size.
struct Bounds {
    Vector3 Center{0.0f};
    Vector3 Extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : Center(center), Extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 Size() const { return Extents * 2.0f; }
    void SetSize(const Vector3& size) { Extents = size * 0.5f; }
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// The box around this one after a transform.
    Bounds Transformed(const Matrix4& matrix) const;
};

/// A screen or texture rectangle: x, y at the bottom-left corner.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    Vector2 Size() const { return {Width, Height}; }
    bool Contains(const Vector2& point) const {
        return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
    }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 Origin{0.0f};
    Vector3 Direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

struct Plane {
    Vector3 Normal{0, 1, 0};
    float Distance = 0.0f;  ///< along the normal from the origin

    static Plane FromPoint(const Vector3& normal, const Vector3& point);
    /// Distance along the ray to the plane; false when parallel or behind.
    bool Raycast(const Ray& ray, float& enter) const;
    float GetDistanceToPoint(const Vector3& point) const { return Math::Dot(Normal, point) + Distance; }
};

}  // namespace Platform
