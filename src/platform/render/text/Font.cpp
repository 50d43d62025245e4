/*
 * Loads a font file through FreeType and turns glyphs into distance-field pictures packed into one
 * atlas texture. Loading reads only the metrics and makes an empty atlas; a glyph is rendered when
 * it is first looked up, then served from a map. Every measure is divided down to fractions of an
 * em, so callers multiply by their own size. Lookup and rendering share FreeType's single glyph
 * slot, so a glyph must be rendered right after it is loaded.
 */
#include "platform/render/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Platform {

/// Each font has its own library instance, so fonts share no state and end with their owner.
struct Font::Face {
    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;
    bool HasKerning = false;
    ~Face() {
        // The face belongs to the library, so it is released first. Either may still be null when
        // Load fails early.
        if (Handle) FT_Done_Face(Handle);
        if (Library) FT_Done_FreeType(Library);
    }
};

// Defined here, where Face is a complete type, because the unique_ptr to it must be able to delete
// it.
Font::Font() = default;
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    auto font = std::unique_ptr<Font>(new Font());
    font->face = std::make_unique<Face>();
    Face& f = *font->face;
    if (FT_Init_FreeType(&f.Library) != 0) {
        error = "the font engine did not start";
        return nullptr;
    }
    // FreeType takes the spread through a pointer to FT_Int. It must match the Spread that
    // EdgeSoftness divides by, or edges come out too soft or too hard.
    FT_Int spread = Spread;
    FT_Property_Set(f.Library, "sdf", "spread", &spread);
    if (FT_New_Face(f.Library, path.c_str(), 0, &f.Handle) != 0) {
        error = Format("{0} is not a font file that can be read", path);
        return nullptr;
    }
    // units_per_EM divides every metric below and in Kerning, so a zero is turned away here.
    if (!FT_IS_SCALABLE(f.Handle) || f.Handle->units_per_EM == 0) {
        error = Format("{0} has no outlines", path);
        return nullptr;
    }
    FT_Set_Pixel_Sizes(f.Handle, 0, AtlasEmSize);
    f.HasKerning = FT_HAS_KERNING(f.Handle);
    float em = static_cast<float>(f.Handle->units_per_EM);
    font->ascender = static_cast<float>(f.Handle->ascender) / em;
    font->descender = static_cast<float>(f.Handle->descender) / em;
    // Lines never sit closer than the font's own extent: ascender 0.8, descender -0.2 and a stated
    // height of 0.9 give 1.0.
    font->lineHeight = std::max(static_cast<float>(f.Handle->height) / em, font->ascender - font->descender);
    font->Name = f.Handle->family_name ? f.Handle->family_name : path;

    font->atlas = Texture::SingleChannelPicture(AtlasSize, AtlasSize);
    font->atlas->Name = font->Name + " atlas";
    font->atlas->Filter = TextureFilter::Bilinear;
    font->atlas->Mipmaps = false;
    font->atlas->Wrap = TextureWrap::Clamp;
    return font;
}

bool Font::HasGlyph(std::uint32_t codepoint) const { return FT_Get_Char_Index(face->Handle, codepoint) != 0; }

float Font::Kerning(std::uint32_t leftIndex, std::uint32_t rightIndex) const {
    // Index 0 stands for no neighbour as well as for a missing glyph; layout passes it at the
    // start of a line.
    if (!face->HasKerning || leftIndex == 0 || rightIndex == 0) return 0.0f;
    FT_Vector kerning{};
    if (FT_Get_Kerning(face->Handle, leftIndex, rightIndex, FT_KERNING_UNSCALED, &kerning) != 0) return 0.0f;
    return static_cast<float>(kerning.x) / static_cast<float>(face->Handle->units_per_EM);
}

float Font::EdgeSoftness(float pixelsPerEm) {
    // One atlas pixel spans 1 / (2 * Spread) of the distance range; a screen pixel spans AtlasEmSize / pixelsPerEm
    // atlas pixels.
    float atlasPixelsPerScreenPixel = static_cast<float>(AtlasEmSize) / std::max(pixelsPerEm, 0.01f);
    // At 24 pixels per em, a screen pixel covers 48 / 24 = 2 atlas pixels, so the result is 2 /
    // 12, about 0.17.
    return atlasPixelsPerScreenPixel / (2.0f * static_cast<float>(Spread));
}

const Glyph& Font::GetGlyph(std::uint32_t codepoint) {
    auto found = glyphs.find(codepoint);
    if (found != glyphs.end()) return found->second;
    // The entry is stored before loading, so a glyph that fails is remembered as invisible and not
    // tried again. References to it stay valid as the map grows, since unordered_map does not move
    // its elements.
    Glyph& glyph = glyphs[codepoint];
    glyph.Codepoint = codepoint;
    glyph.Index = FT_Get_Char_Index(face->Handle, codepoint);
    if (FT_Load_Glyph(face->Handle, glyph.Index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return glyph;
    // FreeType gives the advance in 64ths of a pixel at the atlas size: 1536 / 64 / 48 = 0.5 em.
    glyph.Advance = static_cast<float>(face->Handle->glyph->metrics.horiAdvance) / 64.0f / AtlasEmSize;
    Rasterise(glyph);
    return glyph;
}

// Expects the glyph slot to hold the glyph GetGlyph has just loaded. Each early return leaves
// Visible false but keeps the advance, so the pen still moves past it.
void Font::Rasterise(Glyph& glyph) {
    FT_GlyphSlot slot = face->Handle->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return;  // a space
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    int w = static_cast<int>(bitmap.width);
    int h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0) return;

    // Shelf packing, one pixel apart so bilinear reads never bleed between glyphs.
    if (shelfX + w + 1 > AtlasSize) {
        // A glyph 40 wide at shelfX 990 would need 1031 pixels, so it starts a new shelf just
        // below the tallest glyph of the current one.
        shelfX = 1;
        shelfY += shelfHeight + 1;
        shelfHeight = 0;
    }
    if (w + 2 > AtlasSize || shelfY + h + 1 > AtlasSize) {
        if (!atlasFullReported) {
            Log::WarningFormat("The glyph atlas of {0} is full; further glyphs are not drawn", Name);
            atlasFullReported = true;
        }
        return;
    }
    auto& pixels = atlas->EditPixels();
    for (int y = 0; y < h; ++y) {
        // The pitch is the byte step from one row to the next and need not equal the width.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<std::size_t>(shelfY + y) * AtlasSize + shelfX + x] = row[x];
        }
    }
    atlas->Apply();

    float em = static_cast<float>(AtlasEmSize);
    // bitmap_top is the height of the top row above the baseline. With top 40 and h 52 the quad
    // runs from -12 / 48 = -0.25 to 40 / 48, about 0.83 em.
    glyph.QuadMin = {static_cast<float>(slot->bitmap_left) / em, static_cast<float>(slot->bitmap_top - h) / em};
    glyph.QuadMax = {static_cast<float>(slot->bitmap_left + w) / em, static_cast<float>(slot->bitmap_top) / em};
    // Rows count from the top of the texture, coordinates from the bottom.
    float size = static_cast<float>(AtlasSize);
    // A glyph 52 tall at shelfY 1 gets v from 971 / 1024 to 1023 / 1024.
    glyph.Uv = {static_cast<float>(shelfX) / size, static_cast<float>(AtlasSize - shelfY - h) / size,
                static_cast<float>(shelfX + w) / size, static_cast<float>(AtlasSize - shelfY) / size};
    glyph.Visible = true;
    shelfX += w + 1;
    shelfHeight = std::max(shelfHeight, h);
}

}  // namespace Platform
