#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Tools {

class ColorExtensions {
public:
    /// Red, green and blue times the factor, alpha kept, nothing clamped.
    static Platform::Color Brighten(const Platform::Color& color, float factor);
    /// "#rrggbbaa" in lowercase, each channel times 255 cut to a whole number: opaque white is "#ffffffff".
    static std::string ToHex(const Platform::Color& color);
    /// The hue in whole degrees, 0 to 360; 0 for a grey.
    static float GetHue(const Platform::Color& color);
    /// Every channel closer than the dead zone (0.001), alpha included unless asked otherwise.
    static bool Approximately(const Platform::Color& color, const Platform::Color& target, bool includeAlpha = true,
                              float deadzone = 0.001f);
};

class TransformExtensions {
public:
    /// With skipIfAlreadyExists, the child of that name (or path) when there is one; otherwise a new child at the
    /// parent's origin.
    static Platform::SceneObject& CreateChild(Platform::SceneObject& parent, std::string_view name,
                                              bool skipIfAlreadyExists);
    /// Detaches and destroys every child, last first (at the end of the frame).
    static void DestroyChildren(Platform::SceneObject& transform);
    /// The transform itself or the first of that name found depth first; null when none.
    static Platform::SceneObject* FindRecursive(Platform::SceneObject& transform, std::string_view name);
    /// The topmost ancestor; null for null.
    static Platform::SceneObject* GetRoot(Platform::SceneObject* transform);
};

class SceneObjectExtensions {
public:
    template <class T>
    static T& TryAddComponent(Platform::SceneObject& object) {
        return object.GetOrAddComponent<T>();
    }
    /// Appends (without clearing) the object's own T, then each descendant's, depth first.
    template <class T>
    static void GetComponentsInChildrenNonAlloc(const Platform::SceneObject& object, std::vector<T*>& list) {
        if (T* own = object.GetComponent<T>()) list.push_back(own);
        for (const auto& child : object.Children()) GetComponentsInChildrenNonAlloc(*child, list);
    }
    /// True for a template, which belongs to no loaded scene.
    static bool IsAsset(const Platform::SceneObject& object) { return object.IsTemplate(); }
    static Platform::SceneObject& CreateChild(Platform::SceneObject& object, std::string_view name,
                                              bool skipIfAlreadyExists) {
        return TransformExtensions::CreateChild(object, name, skipIfAlreadyExists);
    }
    static void SetLayer(Platform::SceneObject& object, int layer, bool recursive);
    /// The object first, then its descendants depth first.
    static void SetLayerRecursive(Platform::SceneObject& object, int layer);
};

class ComponentExtensions {
public:
    /// The T on the component's object, added when it has none.
    template <class T>
    static T& TryAddComponent(Platform::Component& component) {
        return component.Owner().GetOrAddComponent<T>();
    }
};

class RectTransformExtensions {
public:
    /// Fills the parent: scale 1, anchors at the corners, no size delta, pivot in the middle, no offset.
    static void FullStretch(Platform::RectTransform& rectangle);
    /// Scale, pivot, anchors, position and offsets.
    static void CopyTo(const Platform::RectTransform& rectangle, Platform::RectTransform& other);
    /// New anchors and pivot, with the rectangle's centre kept where it was.
    static void SetAnchors(Platform::RectTransform& rectangle, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                           Platform::Vector2 pivot);
};

class SpriteRendererExtensions {
public:
    static void SetAlpha(Platform::SpriteRenderer& renderer, float alpha) { renderer.Color.a = alpha; }
};

/// Spelled as it always was.
class TimeSpanExtenions {
public:
    /// "2 hrs" from an hour on, else "5:07 min".
    static std::string ToFormattedString(std::chrono::duration<double> span);
};

class ScrollRectExtensions {
public:
    /// The scroll range of one axis, in canvas units.
    struct Range {
        float Min = 0.0f;
        float Max = 0.0f;
    };
    /// The normalised scroll position that brings a point of the content (canvas units from its lower-left corner)
    /// to an anchor of the view (its middle by default), each axis clamped to 0..1; 0 on an axis along which the
    /// content fits, and (0, 0) without content.
    static Platform::Vector2 GetNormalizedScrollPosition(const Platform::ScrollRect& scrollView,
                                                         Platform::Vector2 position,
                                                         Platform::Vector2 viewportAnchor = {0.5f, 0.5f});
    /// Scrolls there along the axes the view scrolls on.
    static void ScrollTo(Platform::ScrollRect& scrollView, Platform::Vector2 position,
                         Platform::Vector2 viewportAnchor = {0.5f, 0.5f});
};

/// The children of a transform as a collection: adding re-parents, removing and clearing destroy.
class TransformCollection {
public:
    explicit TransformCollection(Platform::SceneObject& transform) : target(&transform) {}

    /// Steps through the children by index; starts before the first.
    class TransformEnumerator {
    public:
        explicit TransformEnumerator(Platform::SceneObject& transform) : target(&transform) {}
        bool MoveNext();
        void Reset() { index = -1; }
        Platform::SceneObject& Current() const;

    private:
        int index = -1;
        Platform::Ref<Platform::SceneObject> target;
    };

    std::size_t Count() const;
    Platform::SceneObject& Item(std::size_t index) const;
    Platform::SceneObject& operator[](std::size_t index) const { return Item(index); }
    bool IsReadOnly() const { return false; }
    /// Makes the transform a child, keeping its world pose.
    void Add(Platform::SceneObject& transform);
    /// Destroys every child at the end of the frame, last first; Count drops only then.
    void Clear();
    bool Contains(const Platform::SceneObject& transform) const;
    /// Child i goes to array[start + i].
    void CopyTo(std::vector<Platform::SceneObject*>& array, std::size_t start) const;
    /// Destroys the transform (child or not) and returns true; false for null.
    bool Remove(Platform::SceneObject* transform);
    TransformEnumerator GetEnumerator() const { return TransformEnumerator(*target); }

private:
    Platform::Ref<Platform::SceneObject> target;
};

/// Outlines for looking at a level's layout. There is no editor to draw them in, so they are kept, for the run,
/// as cubes in world space for whatever debug view wants them; ClearCubes starts afresh.
class GizmoHelper {
public:
    struct Cube {
        Platform::Matrix4 Transform{1.0f};  ///< translation and rotation, scale 1
        Platform::Vector3 Size{1.0f};
        bool Wire = false;
    };

    static void DrawCube(Platform::Vector3 center, Platform::Vector3 size, Platform::Quaternion rotation);
    static void DrawWireCube(Platform::Vector3 center, Platform::Vector3 size, Platform::Quaternion rotation);
    static void DrawBorderedCube(Platform::Vector3 center, Platform::Vector3 size, Platform::Quaternion rotation);
    /// A thin bar along the way and a small cube at its end.
    static void DrawArrow(Platform::Vector3 from, Platform::Vector3 to);

    static const std::vector<Cube>& Cubes();
    static void ClearCubes();
};

class GuiHelper {
public:
    static constexpr float LineHeight = 16.0f;  ///< pixels

    /// Debug text for this frame in an area at the screen's top left, a fraction of its width and height in
    /// size; lines that would leave the area are wrapped or dropped.
    static void DrawDebugText(std::string_view text, float viewportWidth = 0.4f, float viewportHeight = 1.0f);
};

}  // namespace TessaroEngine::Tools
