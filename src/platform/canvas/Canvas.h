#pragma once

// The canvas: a screen-space user interface of rectangles. A Canvas object is the root; below it every element
// has a RectTransform whose rectangle follows from its parent's by anchors, pivot and offsets, in canvas units
// (reference pixels, made screen pixels by the canvas's scale) inside the safe area the application reports.
// Each frame the CanvasSystem sizes elements (ContentSizeFitter, layout groups), writes every element's world
// pose in screen pixels (so the world-space interface meets it through screen positions), and turns the graphics
// (Image, Text) into one UiDrawList in tree order, canvases by sort order. Pointer events go the other way: the
// topmost graphic under a pointer is hit first, and each event goes to the first element, from there down and up
// its parents, that handles it (see PointerEvents.h and EventSystem.h).

#include <span>
#include <string_view>
#include <utility>

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

class CanvasSystem;

enum class CanvasScaleMode {
    ConstantPixelSize,   ///< ScaleFactor screen pixels a canvas unit
    ScaleWithScreenSize  ///< the reference resolution stretched to the window, by width or height or between
};

/// A screen-space overlay: the root of one tree of elements, drawn after every camera.
class Canvas : public Component {
public:
    int SortOrder = 0;  ///< higher draws later and is hit first
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float ScaleFactor = 1.0f;                      ///< screen pixels a canvas unit, for a constant pixel size
    Vector2 ReferenceResolution{1280.0f, 720.0f};  ///< canvas units the window is meant to have
    float MatchWidthOrHeight = 0.0f;               ///< 0: scale by width .. 1: scale by height
    bool RespectSafeArea = true;                   ///< keep the canvas inside the application's safe area

    static void Describe(Fields<Canvas>& fields);

    /// Screen pixels a canvas unit.
    float Scale() const;
    /// The canvas in screen pixels: the safe area, or the whole window.
    Rect ScreenArea() const;
    /// The canvas in its own units, from (0, 0).
    Rect Area() const;
    Vector2 ToScreen(Vector2 canvasPoint) const;
    Rect ToScreen(const Rect& canvasRect) const;
    Vector2 FromScreen(Vector2 screenPoint) const;
    CanvasSystem* System() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

template <>
struct EnumNames<CanvasScaleMode> {
    static std::span<const std::pair<std::string_view, CanvasScaleMode>> Values() {
        static constexpr std::pair<std::string_view, CanvasScaleMode> values[] = {
            {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
        return values;
    }
};

/// Registers every canvas component.
void RegisterCanvasTypes();

}  // namespace Platform
