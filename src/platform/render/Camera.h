#pragma once

#include <span>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

class World;

/// What a camera does to its viewport before drawing.
enum class CameraClear {
    Skybox,      ///< the graded sky of RenderSettings behind everything
    SolidColor,  ///< the background colour
    DepthOnly,   ///< keeps what earlier cameras drew, clears depth (overlays, the garage's car view)
    Nothing,
};

template <>
struct EnumNames<CameraClear> {
    static std::span<const std::pair<std::string_view, CameraClear>> Values();
};

/// Looks along its object's +Z. Cameras draw in order of Depth, each into its viewport (a fraction of the screen),
/// and only objects on the layers of its mask. Screen pixels count from the bottom left of the back buffer; a
/// screen point's z is the distance in front of the camera, in world units.
class Camera : public Component {
public:
    bool Orthographic = false;
    float FieldOfView = 60.0f;                ///< vertical, degrees
    float OrthographicSize = 5.0f;            ///< half the viewport's height, world units
    float NearClip = 0.3f;                    ///< metres
    float FarClip = 1000.0f;                  ///< metres
    Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};    ///< fraction of the screen, from the bottom left
    float Depth = 0.0f;                       ///< lower draws first
    std::uint32_t CullingMask = 0xffffffffu;  ///< a bit a layer
    CameraClear ClearFlags = CameraClear::Skybox;
    Color Background{0.19f, 0.30f, 0.47f, 1.0f};
    /// Renders the sun's shadow map fitted to this camera's view (the main camera; off for overlays).
    bool RenderShadows = true;

    static void Describe(Fields<Camera>& fields);

    /// The camera that game code means by "the camera": the first live one tagged "MainCamera", else the live one
    /// with the lowest depth; null when none.
    static Camera* Main(const World& world);

    /// The back buffer's size in pixels (the render system's, or 1280 x 720 with none).
    Vector2Int ScreenSize() const;
    /// The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;

    Matrix4 ProjectionMatrix() const;
    /// World to camera space (+Z ahead); ignores the object's scale.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 CameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// From the near plane through a screen pixel, direction normalised.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

private:
    Vector4 ViewportValue() const { return {Viewport.X, Viewport.Y, Viewport.Width, Viewport.Height}; }
    void SetViewportValue(Vector4 value) { Viewport = {value.x, value.y, value.z, value.w}; }
    /// Half the view's width and height at one unit of distance (perspective) or at any distance (orthographic).
    Vector2 HalfExtents() const;
};

}  // namespace Platform
