/*
 * Lays out a component's text through TextLayout, in canvas units for measuring and in screen
 * pixels for drawing. Settings gathers the fields for both, and its scale makes the difference.
 * Populate then emits a quad for each placed glyph.
 */
#include "platform/canvas/Text.h"

namespace Platform {

void Text::Describe(Fields<Text>& fields) {
    // The registered name differs from the member, Content, as VerticalAlignment does from
    // Vertical below.
    fields.Add("Text", &Text::Content);
    fields.Add("Font", &Text::Font);
    fields.Add("FontSize", &Text::FontSize);
    fields.Add("LineSpacing", &Text::LineSpacing);
    fields.Add("Alignment", &Text::Alignment);
    fields.Add("VerticalAlignment", &Text::Vertical);
    fields.Add("Wrap", &Text::Wrap);
    fields.Add("Truncate", &Text::Truncate);
    fields.Add("BestFit", &Text::BestFit);
    fields.Add("MinSize", &Text::MinSize);
    fields.Add("MaxSize", &Text::MaxSize);
    fields.Add("RichText", &Text::RichText);
}

TextSettings Text::Settings(float scale) const {
    TextSettings s;
    s.Font = Font.Get();
    // Font sizes are scaled, including the two limits below, while LineSpacing passes unchanged:
    // size 14 at scale 2 becomes 28.
    s.Size = FontSize * scale;
    s.LineSpacing = LineSpacing;
    s.Alignment = Alignment;
    s.Vertical = Vertical;
    s.Wrap = Wrap;
    s.Truncate = Truncate;
    s.RichText = RichText;
    s.BestFit = BestFit;
    s.MinSize = MinSize * scale;
    s.MaxSize = MaxSize * scale;
    s.Tint = Color;
    s.TagScale = scale;
    return s;
}

TextLayoutResult Text::Layout() const {
    RectTransform* rect = Rect();
    return TextLayout::Build(Content, Settings(1.0f), rect ? rect->CanvasRect() : Platform::Rect{});
}

Vector2 Text::PreferredSize() const {
    // A negative size tells PreferredSizeOf to keep the element's current one.
    if (!Font) return Vector2(-1.0f);
    RectTransform* rect = Rect();
    return TextLayout::PreferredSize(Content, Settings(1.0f), rect ? rect->CanvasRect().Width : 0.0f);
}

void Text::Populate(UiBuilder& out, const GraphicContext& context) {
    Platform::Font* font = Font.Get();
    if (!font || Content.empty()) return;
    // Laid out again in screen pixels, the size the glyphs are drawn at.
    TextLayoutResult layout = TextLayout::Build(Content, Settings(context.Scale), context.Screen);
    if (layout.Glyphs.empty()) return;
    // Softness follows the size the layout reports, not FontSize.
    UiBatch& batch = out.Batch(&font->Atlas(), UiShade::Text, Font::EdgeSoftness(layout.Size));
    for (const PlacedGlyph& g : layout.Glyphs) out.Quad(batch, g.Min, g.Max, g.Uv, g.Tint * context.Multiplier);
}

}  // namespace Platform
