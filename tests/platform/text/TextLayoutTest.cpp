/*
 * Checks text from the single glyph up to the finished mesh: a font that draws glyphs into its
 * atlas when asked, a layout that turns a string, settings and a box into placed glyphs and
 * bounds, a tag parser, and a component that builds a mesh from such text. Expected heights come
 * from the font's own line height times the text size, while widths are compared with a measured
 * width or a loose limit. Y grows upwards, so the top of a block is its largest y.
 */
#include <gtest/gtest.h>

#include "platform/render/text/Font.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/text/TextMesh.h"
#include "support/Fonts.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Platform;

namespace {

class TextLayoutTest : public testing::Test {
protected:
    TextSettings Settings(float size = 20.0f) {
        TextSettings s;
        // The fixture keeps ownership of the font; the settings get its address and must not be
        // used after the test ends.
        s.Font = font.get();
        s.Size = size;
        return s;
    }
    // The font gives its line height for size 1, so a line at size 20 is twenty times as tall.
    float LineHeight(float size) const { return font->LineHeight() * size; }

    std::unique_ptr<Font> font = Velmora::Testing::LoadTextFont();
};

TEST_F(TextLayoutTest, FontDrawsDistanceFieldGlyphsOnDemand) {
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Atlas().SingleChannel);
    // Read before the first request for 'H': the version must grow by that request alone, which
    // shows that the glyph is drawn when asked for.
    auto version = font->Atlas().Version();
    const Glyph& h = font->GetGlyph('H');
    EXPECT_TRUE(h.Visible);
    EXPECT_GT(h.Advance, 0.3f);
    EXPECT_GT(font->Atlas().Version(), version);
    // The middle of the left stem is inside the outline: above the half-way distance.
    Vector2 stem((h.Uv.x * 0.7f + h.Uv.z * 0.3f) * Font::AtlasSize,
                 (1.0f - (h.Uv.y + h.Uv.w) * 0.5f) * Font::AtlasSize);
    // Compares addresses, not values: a repeated request has to return the same Glyph object, so
    // the reference taken above is still good.
    EXPECT_EQ(&font->GetGlyph('H'), &h) << "drawn once";
    EXPECT_FALSE(font->GetGlyph(' ').Visible);
    EXPECT_GT(font->Atlas().GetPixel(static_cast<int>(stem.x), static_cast<int>(stem.y)).r, 0.0f);
}

TEST_F(TextLayoutTest, BoundsAndWrapping) {
    TextSettings s = Settings(20.0f);
    TextLayoutResult one = TextLayout::Build("Lorem ipsum dolor sit amet", s, {});
    EXPECT_EQ(one.LineCount, 1);
    EXPECT_NEAR(one.Bounds.Height, LineHeight(20.0f), 1e-3f);
    EXPECT_EQ(one.Bounds.X, 0.0f);
    EXPECT_EQ(one.Bounds.Y, 0.0f) << "a zero box holds the block in [0, w] x [0, h]";
    // The unwrapped width is the yardstick for the wrapping box below and for the preferred size
    // at the end.
    float full = one.Bounds.Width;
    EXPECT_GT(full, 100.0f);

    // Wrapped to a bit more than half its width: two lines, none wider than the box, broken at a space.
    s.Wrap = true;
    // At 0.6 of the full width one line is too short, while two offer 1.2 times the width. The
    // offset of 10 and 50 exposes a block placed at the origin instead of in the box.
    Rect box{10.0f, 50.0f, full * 0.6f, 200.0f};
    TextLayoutResult wrapped = TextLayout::Build("Lorem ipsum dolor sit amet", s, box);
    EXPECT_EQ(wrapped.LineCount, 2);
    EXPECT_LE(wrapped.Bounds.Width, box.Width);
    EXPECT_NEAR(wrapped.Bounds.Height, 2 * LineHeight(20.0f), 1e-3f);
    EXPECT_NEAR(wrapped.Bounds.Max().y, box.Max().y, 1e-3f) << "top aligned";
    EXPECT_NEAR(wrapped.Bounds.X, box.X, 1e-3f) << "left aligned";
    EXPECT_EQ(wrapped.Glyphs.size(), one.Glyphs.size()) << "the breaking space is not drawn, nothing lost";

    // A word longer than the box is broken between letters rather than overflowing.
    TextLayoutResult longWord = TextLayout::Build("Pneumonoultramicroscopic", s, {0, 0, 60.0f, 0});
    // The box is 60 wide and 0 high, so the extra lines come from the width alone, and the zero
    // height must not cut them off.
    EXPECT_GE(longWord.LineCount, 2);
    EXPECT_LE(longWord.Bounds.Width, 60.0f);

    // Explicit breaks, right and bottom alignment.
    s.Wrap = false;
    s.Alignment = HorizontalAlignment::Right;
    s.Vertical = VerticalAlignment::Bottom;
    TextLayoutResult lines = TextLayout::Build("a\nbb\n\nccc", s, box);
    // Two breaks in a row leave an empty line that still counts: a, bb, nothing, ccc.
    EXPECT_EQ(lines.LineCount, 4);
    EXPECT_NEAR(lines.Bounds.Max().x, box.Max().x, 1e-3f);
    EXPECT_NEAR(lines.Bounds.Y, box.Y, 1e-3f);

    // Truncation keeps only whole lines that fit; best fit shrinks until everything fits.
    s.Truncate = true;
    TextLayoutResult cut = TextLayout::Build("a\nbb\n\nccc", s, {0, 0, 100, LineHeight(20.0f) * 2.5f});
    // The box is 2.5 lines high, so two whole lines stay and the half line is dropped rather than
    // drawn cut.
    EXPECT_EQ(cut.LineCount, 2);
    s.Truncate = false;
    s.BestFit = true;
    s.MinSize = 4;
    s.MaxSize = 40;
    TextLayoutResult fit = TextLayout::Build("a\nbb\n\nccc", s, {0, 0, 100, LineHeight(20.0f) * 2.5f});
    EXPECT_EQ(fit.LineCount, 4);
    // Four lines in the height of 2.5 lines at size 20 allow a size of at most 20 * 2.5 / 4 =
    // 12.5. The limits 4 and 40 lie on either side of it, so neither decides the result. The slack
    // of 1 below allows whole-number sizes such as 12.
    EXPECT_LT(fit.Size, 20.0f * 2.5f / 4.0f + 1e-3f);
    EXPECT_GE(fit.Size, 20.0f * 2.5f / 4.0f - 1.0f) << "the largest size that fits";

    EXPECT_EQ(TextLayout::Build("", s, box).Bounds.Size(), Vector2(0.0f));
    // Uses fresh settings, because s by now carries best fit and the changed alignment.
    Vector2 preferred = TextLayout::PreferredSize("Lorem ipsum dolor sit amet", Settings(20.0f));
    EXPECT_NEAR(preferred.x, full, 1e-3f);
}

TEST_F(TextLayoutTest, RichTextTags) {
    struct Case {
        const char* Text;
        Color Expected;
    };
    // Three spellings of a colour: a name, hex digits with alpha (0x80 is 128, hence 128 / 255),
    // and a quoted value.
    const Case cases[] = {
        {"<color=red>x</color>y", Color::Red()},
        {"<color=#00ff0080>x</color>y", Color(0, 1, 0, 128 / 255.0f)},
        {"<color=\"#0000ffff\">x</color>y", Color::Blue()},
    };
    for (const Case& c : cases) {
        auto chars = TextLayout::Parse(c.Text, true, Color::White());
        ASSERT_EQ(chars.size(), 2u) << c.Text;
        EXPECT_EQ(chars[0].Tint, c.Expected) << c.Text;
        EXPECT_EQ(chars[1].Tint, Color::White()) << c.Text << ": closed";
    }

    auto nested = TextLayout::Parse("a<size=40>b<color=red>c</color></size>d", true, Color::White());
    ASSERT_EQ(nested.size(), 4u);
    // Size 0 marks a character outside any size tag; layout then takes the size from the settings,
    // as the glyph ratio at the end shows.
    EXPECT_EQ(nested[0].Size, 0.0f);
    EXPECT_EQ(nested[1].Size, 40.0f);
    EXPECT_EQ(nested[2].Size, 40.0f);
    EXPECT_EQ(nested[2].Tint, Color::Red());
    EXPECT_EQ(nested[3].Size, 0.0f);

    // Tags that do not parse are shown; without rich text every tag is shown.
    EXPECT_EQ(TextLayout::Parse("<color=nope>x", true, Color::White()).size(), 13u);
    // All 3 + 1 + 7 characters remain: neither the opening tag nor the closing tag that does not
    // match it is consumed.
    EXPECT_EQ(TextLayout::Parse("<b>x</size>", true, Color::White()).size(), 11u);
    EXPECT_EQ(TextLayout::Parse("<size=5>x", false, Color::White()).size(), 9u);
    EXPECT_EQ(TextLayout::Parse("\xc3\xa9\xe2\x82\xac", true, Color::White()).size(), 2u) << "UTF-8";

    // A larger size makes its line taller and its glyphs larger.
    TextLayoutResult big = TextLayout::Build("a<size=40>a</size>", Settings(20.0f), {});
    ASSERT_EQ(big.Glyphs.size(), 2u);
    EXPECT_EQ(big.Glyphs[1].Size, 40.0f);
    // The tallest character sets the height of the line: 40 here, although the first letter has
    // size 20.
    EXPECT_NEAR(big.Bounds.Height, LineHeight(40.0f), 1e-3f);
    EXPECT_NEAR((big.Glyphs[1].Max - big.Glyphs[1].Min).y / (big.Glyphs[0].Max - big.Glyphs[0].Min).y, 2.0f, 0.01f);
}

class TextMeshTest : public Velmora::Testing::WorldFixture {
protected:
    TextMeshTest() { RegisterTextTypes(); }
    std::unique_ptr<Font> font = Velmora::Testing::LoadTextFont();
};

TEST_F(TextMeshTest, BoundsFollowChangesAtOnceWhileInactive) {
    SceneObject& object = world.CreateObject("Label");
    // The object is inactive and no frame is stepped, so GetBounds() itself has to notice each
    // changed field.
    object.SetActive(false);
    TextMesh& text = object.AddComponent<TextMesh>();
    text.Font = font.get();
    text.CharacterSize = 0.5f;
    text.Text = "Wreck";
    Bounds small = text.GetBounds();
    EXPECT_GT(small.Size().x, 0.5f);
    EXPECT_NEAR(small.Size().y, font->LineHeight() * 0.5f, 1e-4f);
    EXPECT_NEAR(small.Min().x, 0.0f, 1e-5f) << "top-left anchor";
    EXPECT_NEAR(small.Max().y, 0.0f, 1e-5f);

    text.Text = "Wreck\nWrecked";
    text.Anchor = Placement::Center;
    Bounds two = text.GetBounds();
    EXPECT_NEAR(two.Size().y, 2 * font->LineHeight() * 0.5f, 1e-4f);
    EXPECT_NEAR(two.Center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(two.Center.y, 0.0f, 1e-4f);

    const Mesh& mesh = text.GetMesh();
    // Five letters and seven make 12 quads of four vertices and two triangles; the line break adds
    // none.
    EXPECT_EQ(mesh.VertexCount(), 12 * 4);
    EXPECT_EQ(mesh.TriangleCount(), 12u * 2);
    EXPECT_EQ(mesh.Colors.size(), mesh.Vertices.size());
    Material& material = text.GetMaterial();
    EXPECT_EQ(material.Shader, ShaderKind::Text);
    EXPECT_EQ(material.MainTexture.Get(), &font->Atlas());
}

}  // namespace
