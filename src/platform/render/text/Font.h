#pragma once

// Fonts and text. A Font reads a font file and draws each glyph, the first time it is asked for, into one
// single-channel distance-field atlas: a texel holds the distance to the glyph's outline (0.5 on the edge, more
// inside), so a glyph drawn once at the atlas size stays sharp at any size. TextLayout turns a string into placed
// glyph quads; the canvas draws them as UI batches, and TextMesh as a mesh in the world. Metrics are read without
// a window or a renderer, so text bounds are right as soon as the text changes.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace Platform {

/// One glyph of a font, measured in fractions of an em so that it serves every size.
struct Glyph {
    std::uint32_t Codepoint = 0;
    std::uint32_t Index = 0;  ///< the font's own glyph number (0: missing)
    float Advance = 0.0f;     ///< em from this pen position to the next
    Vector2 QuadMin{0.0f};    ///< em from the pen on the baseline, y up; includes the distance padding
    Vector2 QuadMax{0.0f};
    Vector4 Uv{0.0f};      ///< atlas coordinates: minimum u, v, maximum u, v; v up
    bool Visible = false;  ///< false for spaces and glyphs that did not fit in the atlas
};

class Font final : public Object {
public:
    /// The atlas draws an em this many pixels tall.
    static constexpr int AtlasEmSize = 48;
    /// Atlas pixels of distance kept on each side of an outline.
    static constexpr int Spread = 6;
    /// The atlas is square, this many pixels a side.
    static constexpr int AtlasSize = 1024;

    ~Font() override;

    /// Reads a TrueType or OpenType file; null with a reason when it cannot.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

    std::string Name;

    float Ascender() const { return ascender; }      ///< em above the baseline
    float Descender() const { return descender; }    ///< em below the baseline (negative)
    float LineHeight() const { return lineHeight; }  ///< em from one baseline to the next

    /// The glyph of a code point, drawn into the atlas on first use. A code point the font lacks gives its
    /// missing-glyph box.
    const Glyph& GetGlyph(std::uint32_t codepoint);
    bool HasGlyph(std::uint32_t codepoint) const;
    /// The kerning between two glyph numbers, in em; zero for fonts without a kerning table.
    float Kerning(std::uint32_t leftIndex, std::uint32_t rightIndex) const;

    Texture& Atlas() const { return *atlas; }
    /// The width of the outline's soft edge for glyphs drawn with an em of this many pixels, in distance units
    /// (the atlas's 0..1 range) per pixel.
    static float EdgeSoftness(float pixelsPerEm);

private:
    struct Face;
    Font();
    void Rasterise(Glyph& glyph);

    std::unique_ptr<Face> face;
    std::unique_ptr<Texture> atlas;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.2f;
    int shelfX = 1;
    int shelfY = 1;
    int shelfHeight = 0;
    bool atlasFullReported = false;
};

}  // namespace Platform
