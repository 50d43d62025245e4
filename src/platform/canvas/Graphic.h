#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/math/Color.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Appends a graphic's triangles to the draw list, joining consecutive ones that share texture, shading and clip.
class UiBuilder {
public:
    explicit UiBuilder(UiDrawList& list) : list(list) {}

    /// The batch to append to; a new one when texture, shade, softness or clip differ from the last.
    UiBatch& Batch(Texture* texture, UiShade shade = UiShade::Image, float softness = 0.0f);
    void Quad(UiBatch& batch, Vector2 min, Vector2 max, Vector4 uv, Color tint);

    bool Clipped = false;  ///< set by the canvas while it walks a masked subtree
    Rect Clip;

private:
    UiDrawList& list;
};

/// What a graphic is drawn with this frame.
struct GraphicContext {
    Rect Screen;         ///< the element's rectangle in pixels
    float Scale = 1.0f;  ///< pixels a canvas unit
    Color Multiplier;    ///< the state tint, its alpha times the groups' alpha: multiplies the colours
};

/// Something the canvas draws inside its element's rectangle and can hit with a pointer.
class Graphic : public Component {
public:
    Platform::Color Color = Platform::Color::White();
    bool RaycastTarget = true;  ///< false: pointers pass through
    /// Set by buttons for their colour transitions; multiplies Color. Not saved.
    Platform::Color StateTint = Platform::Color::White();

    static void Describe(Fields<Graphic>& fields);

    RectTransform* Rect() const { return GetComponent<RectTransform>(); }
    virtual void Populate(UiBuilder& out, const GraphicContext& context) = 0;
    /// The size it would like in canvas units; negative along an axis with no preference.
    virtual Vector2 PreferredSize() const { return Vector2(-1.0f); }
};

/// Clips the graphics below its element to its rectangle, for drawing and for pointers.
class RectMask : public Component {};

}  // namespace Platform
