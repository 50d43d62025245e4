#pragma once

// Text layout, shared by canvas text and 3D text: lines broken at spaces to a width, aligned in a box, optionally
// shrunk to fit, with rich-text tags. Units are whatever the caller measures in: pixels on the canvas, world
// units for 3D text. Coordinates are y up.
//
// Rich text: <color=NAME>, <color=#rrggbbaa> or <color="#rrggbbaa"> and <size=N> (an em of N units), each closed
// by </color> or </size>. A tag that does not parse is shown as it is written.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Fields.h"

namespace Platform {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// One of nine places in a box: the anchor of 3D text, the alignment of a layout group's children.
enum class Placement { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Where a placement lies in a unit box: (0, 1) for TopLeft, (0.5, 0.5) for Center.
Vector2 PlacementPoint(Placement placement);
HorizontalAlignment PlacementHorizontal(Placement placement);
VerticalAlignment PlacementVertical(Placement placement);

struct TextSettings {
    Platform::Font* Font = nullptr;
    float Size = 32.0f;        ///< the em: pixels on the canvas, units in the world
    float LineSpacing = 1.0f;  ///< a multiple of the font's line height
    HorizontalAlignment Alignment = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    bool Wrap = false;      ///< break lines at spaces to the box's width
    bool Truncate = false;  ///< drop the lines that do not fit the box's height
    bool RichText = true;
    bool BestFit = false;  ///< shrink from MaxSize toward MinSize until the text fits the box
    float MinSize = 10.0f;
    float MaxSize = 40.0f;
    Color Tint = Color::White();
    float TagScale = 1.0f;  ///< multiplies the ems of <size=N> tags (the canvas's pixels a unit)
};

struct PlacedGlyph {
    Vector2 Min{0.0f};  ///< the quad, including the distance padding
    Vector2 Max{0.0f};
    Vector4 Uv{0.0f};
    Color Tint;
    float Size = 0.0f;  ///< the em this glyph was laid out with
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> Glyphs;
    /// The lines' boxes after alignment: each line as wide as its text, as tall as its line height.
    Rect Bounds;
    int LineCount = 0;
    /// The em used; below the asked size when best fit shrank the text.
    float Size = 0.0f;
};

/// One character of parsed rich text.
struct StyledChar {
    std::uint32_t Codepoint = 0;
    Color Tint;
    float Size = 0.0f;  ///< 0: the text's own size
};

class TextLayout {
public:
    /// Lays text out in a box. A box of zero width aligns lines to the widest one and a box of zero height to
    /// the block, so the block then occupies [X, X + width] x [Y, Y + height].
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings, const Rect& box);
    /// The size the text wants: its widest line unwrapped, and its height when wrapped to the given width (or
    /// unwrapped when that is zero or less).
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float wrapWidth = 0.0f);
    /// Decodes UTF-8 and, when asked, the rich-text tags.
    static std::vector<StyledChar> Parse(std::string_view text, bool richText, Color tint);
};

template <>
struct EnumNames<HorizontalAlignment> {
    static std::span<const std::pair<std::string_view, HorizontalAlignment>> Values();
};
template <>
struct EnumNames<VerticalAlignment> {
    static std::span<const std::pair<std::string_view, VerticalAlignment>> Values();
};
template <>
struct EnumNames<Placement> {
    static std::span<const std::pair<std::string_view, Placement>> Values();
};

}  // namespace Platform
