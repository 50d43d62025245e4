/*
 * Converts points between world, camera, viewport and screen space and builds the matrices for
 * drawing. World points go through the camera matrix and are divided by HalfExtents to reach the
 * viewport, then PixelRect places them on the screen; the way back undoes the same steps. Nothing
 * is cached, so a changed field or a moved object counts from the next call. Projection and point
 * conversion must share the same clamps and aspect, or picking would drift from the picture.
 */
#include "platform/render/Camera.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {

std::span<const std::pair<std::string_view, CameraClear>> EnumNames<CameraClear>::Values() {
    // Static, so the returned span stays valid after the call. The size is written out: raise it
    // with each new name, since a size too large leaves an entry with an empty name.
    static constexpr std::array<std::pair<std::string_view, CameraClear>, 4> names{{
        {"Skybox", CameraClear::Skybox},
        {"SolidColor", CameraClear::SolidColor},
        {"DepthOnly", CameraClear::DepthOnly},
        {"Nothing", CameraClear::Nothing},
    }};
    return names;
}

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("Orthographic", &Camera::Orthographic);
    fields.Add("FieldOfView", &Camera::FieldOfView);
    fields.Add("OrthographicSize", &Camera::OrthographicSize);
    fields.Add("NearClip", &Camera::NearClip);
    fields.Add("FarClip", &Camera::FarClip);
    // Goes through the accessor pair, which packs the rectangle as a Vector4 of X, Y, Width and
    // Height.
    fields.Property("Viewport", &Camera::ViewportValue, &Camera::SetViewportValue);
    fields.Add("Depth", &Camera::Depth);
    fields.Add("CullingMask", &Camera::CullingMask);
    fields.Add("ClearFlags", &Camera::ClearFlags);
    fields.Add("Background", &Camera::Background);
    fields.Add("RenderShadows", &Camera::RenderShadows);
}

// Finds both candidates in one pass. A tagged camera wins whatever its depth, and among equal
// depths the first one visited stays, as the comparison is strict.
Camera* Camera::Main(const World& world) {
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    world.ForEachLive([&](Component& c) {
        auto* camera = dynamic_cast<Camera*>(&c);
        if (!camera) return;
        if (!tagged && camera->Owner().Tag == "MainCamera") tagged = camera;
        if (!lowest || camera->Depth < lowest->Depth) lowest = camera;
    });
    return tagged ? tagged : lowest;
}

Vector2Int Camera::ScreenSize() const {
    const World* world = GetWorld();
    const RenderSystem* system = world ? world->Service<RenderSystem>() : nullptr;
    return system ? system->ScreenSize() : Vector2Int(1280, 720);
}

Rect Camera::PixelRect() const {
    Vector2 screen(ScreenSize());
    // Clamps the edges, not the size, so a part off screen is cut away: X = -0.5 with Width = 1 on
    // a 1280 pixel screen gives 640 pixels from 0.
    float x0 = Math::Clamp01(Viewport.X);
    float y0 = Math::Clamp01(Viewport.Y);
    float x1 = Math::Clamp01(Viewport.X + Viewport.Width);
    float y1 = Math::Clamp01(Viewport.Y + Viewport.Height);
    return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

float Camera::Aspect() const {
    Rect rect = PixelRect();
    // A viewport without height has no ratio; 1 avoids the division by zero.
    return rect.Height > 0.0f ? rect.Width / rect.Height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    float aspect = Aspect();
    if (Orthographic) return {OrthographicSize * aspect, OrthographicSize};
    // The clamp keeps the tangent finite and above zero, as callers divide by it. 60 degrees gives
    // t = 0.577, and at an aspect of 2 a half width of 1.155.
    float t = std::tan(Math::Clamp(FieldOfView, 0.01f, 179.0f) * 0.5f * Math::Deg2Rad);
    return {t * aspect, t};
}

Matrix4 Camera::ProjectionMatrix() const {
    float nearClip = std::max(NearClip, 1e-4f);
    // Keeps the far plane beyond the near one, as the projection divides by their distance: near
    // 0.3 with far 0.1 gives 0.301.
    float farClip = std::max(FarClip, nearClip + 1e-3f);
    if (Orthographic) {
        Vector2 half = HalfExtents();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
    }
    // Left-handed with depth from -1 to 1, as OpenGL clips. The angle has the same clamp as in
    // HalfExtents.
    return glm::perspectiveLH_NO(Math::Clamp(FieldOfView, 0.01f, 179.0f) * Math::Deg2Rad, Aspect(), nearClip, farClip);
}

Matrix4 Camera::CameraToWorldMatrix() const {
    const SceneObject& o = Owner();
    // Scale is fixed at 1, so camera-space z stays a distance in world units.
    return Math::Compose(o.Position(), o.Rotation(), Vector3(1.0f));
}

Matrix4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = Vector3(WorldToCameraMatrix() * Vector4(world, 1.0f));
    Vector2 half = HalfExtents();
    Vector2 ndc;
    if (Orthographic) {
        ndc = {local.x / half.x, local.y / half.y};
    } else {
        // A point on the camera's plane has no projection; keep the sign so it lands far off screen.
        float z = std::fabs(local.z) < 1e-6f ? Math::Sign(local.z) * 1e-6f : local.z;
        // Behind the camera z is negative and mirrors the point on both axes, so it can still land
        // inside the viewport; callers should check the returned z. Ahead, local x = 1 at z = 2
        // with a half width of 1 gives 0.5, which becomes 0.75 in the viewport.
        ndc = {local.x / (z * half.x), local.y / (z * half.y)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// The inverse of WorldToViewportPoint. In perspective the offsets grow with z, so at z = 0 every
// viewport point gives the camera's own position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 half = HalfExtents();
    Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    float z = viewport.z;
    Vector3 local =
        Orthographic ? Vector3(ndc.x * half.x, ndc.y * half.y, z) : Vector3(ndc.x * half.x * z, ndc.y * half.y * z, z);
    return Vector3(CameraToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect rect = PixelRect();
    // An empty viewport divides by 1 instead of by zero.
    float w = rect.Width > 0.0f ? rect.Width : 1.0f;
    float h = rect.Height > 0.0f ? rect.Height : 1.0f;
    return {(screen.x - rect.X) / w, (screen.y - rect.Y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect rect = PixelRect();
    return {rect.X + viewport.x * rect.Width, rect.Y + viewport.y * rect.Height, viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // The same lower bound as in ProjectionMatrix. It also keeps the perspective origin off the
    // camera's position, without which the direction below would be a zero vector.
    float nearClip = std::max(NearClip, 1e-4f);
    Vector3 origin = ViewportToWorldPoint(Vector3(viewport, nearClip));
    // Orthographic rays are all parallel; perspective rays fan out from the camera's position.
    Vector3 direction = Orthographic ? Owner().Forward() : Math::Normalized(origin - Owner().Position());
    return {origin, direction};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Vector3 viewport = ScreenToViewportPoint(Vector3(screen, 0.0f));
    return ViewportPointToRay(Vector2(viewport));
}

}  // namespace Platform
