#pragma once

#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/TextLayout.h"

namespace Platform {

/// Text in an element's rectangle: wrapped, aligned, rich, shrunk to fit when asked.
class Text : public Graphic {
public:
    std::string Content;
    Ref<Platform::Font> Font;
    float FontSize = 32.0f;    ///< canvas units an em is tall
    float LineSpacing = 1.0f;  ///< a multiple of the font's line height
    HorizontalAlignment Alignment = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    bool Wrap = true;       ///< false: lines run past the rectangle's sides
    bool Truncate = false;  ///< true: lines below the rectangle are not drawn
    bool BestFit = false;
    float MinSize = 10.0f;  ///< best fit's smallest em
    float MaxSize = 40.0f;  ///< best fit's largest em
    bool RichText = true;

    static void Describe(Fields<Text>& fields);

    /// The layout in canvas units, in the element's rectangle; right at once after any change.
    TextLayoutResult Layout() const;
    /// The lines' box in canvas units.
    Platform::Rect TextBounds() const { return Layout().Bounds; }
    void Populate(UiBuilder& out, const GraphicContext& context) override;
    /// The widest line unwrapped, and the height wrapped to the element's width.
    Vector2 PreferredSize() const override;

private:
    TextSettings Settings(float scale) const;
};

}  // namespace Platform
