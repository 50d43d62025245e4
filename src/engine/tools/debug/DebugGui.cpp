/*
 * Keeps the current set of messages and hands it to the render system, line by line, at the end of
 * each frame. Posting goes through the static calls to the one instance, whose flag, set after a
 * frame's updates, makes the next message clear the old set. Drawing takes two stages: Draw queues
 * positioned debug text, and the writer installed on waking later turns those lines into glyph
 * quads with the style's font.
 */
#include "engine/tools/debug/DebugGui.h"

#include "platform/base/Log.h"
#include "platform/canvas/Graphic.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/text/TextLayout.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Tools {

using Platform::Color;
using Platform::Vector2;

namespace {

/// A line's text takes this share of the line's height when the style gives no size.
constexpr float TextToLineRatio = 0.7f;
/// The shadow sits this share of the text size down and to the right.
constexpr float ShadowOffset = 0.08f;

// The views point into the given text, which must outlive them. There is always at least one line:
// an empty text gives one empty line, and "a\n" gives "a" and an empty one.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

void WriteLine(Platform::UiBuilder& out, Platform::Font& font, const Platform::DebugTextLine& line, Vector2 offset,
               Color tint) {
    Platform::TextSettings settings;
    settings.Font = &font;
    settings.Size = line.Size;
    settings.RichText = false;
    settings.Tint = tint;
    Platform::Rect box{line.Position.x + offset.x, line.Position.y + offset.y, 0.0f, 0.0f};
    Platform::TextLayoutResult layout = Platform::TextLayout::Build(line.Text, settings, box);
    // A line without glyphs, such as a blank one, asks for no batch.
    if (layout.Glyphs.empty()) return;
    Platform::UiBatch& batch =
        out.Batch(&font.Atlas(), Platform::UiShade::Text, Platform::Font::EdgeSoftness(layout.Size));
    for (const Platform::PlacedGlyph& g : layout.Glyphs) out.Quad(batch, g.Min, g.Max, g.Uv, g.Tint);
}

}  // namespace

void DebugGuiStyle::Describe(Platform::Fields<DebugGuiStyle>& fields) {
    fields.Add("Font", &DebugGuiStyle::Font);
    fields.Add("FontSize", &DebugGuiStyle::FontSize);
    fields.Add("Shadow", &DebugGuiStyle::Shadow);
}

void DebugGui::Describe(Platform::Fields<DebugGui>& fields) {
    fields.Add("ViewportPosition", &DebugGui::ViewportPosition);
    fields.Add("ViewportSize", &DebugGui::ViewportSize);
    fields.Add("LineSpacing", &DebugGui::LineSpacing);
    fields.Add("Style", &DebugGui::Style);
}

// Without an instance the message is dropped silently.
void DebugGui::ShowMessage(const DebugGuiMessage& message) {
    if (DebugGui* gui = Instance()) gui->Add(message);
}

void DebugGui::ShowMessage(std::string_view text, Color color) {
    ShowMessage(DebugGuiMessage{std::string(text), color});
}

void DebugGui::Add(const DebugGuiMessage& message) {
    // The old set is cleared here and not when the flag is set, so it stays on screen through
    // frames in which nobody posts.
    if (dumpMessages) {
        messages.clear();
        dumpMessages = false;
    }
    messages.push_back(message);
}

void DebugGui::AwakeManager() { InstallTextWriter(); }

void DebugGui::StartManager() { StartRoutine(DrawEveryFrame()); }

Platform::Routine DebugGui::DrawEveryFrame() {
    while (true) {
        // After every late hook, so the whole of this frame's set is drawn.
        co_await Platform::EndOfFrame();
        Draw();
    }
}

void DebugGui::Draw() {
    if (messages.empty()) return;
    auto* renderer = GetWorld()->Service<Platform::RenderSystem>();
    if (!renderer) return;
    // The limit only warns: with 21 messages all 21 are still drawn.
    if (messages.size() > MaxMessages) Platform::Log::Warning("Displaying too many DebugGuiMessages!");

    Vector2 screen(renderer->ScreenSize());
    float lineHeight = LineSpacing * screen.y;
    // On a screen 1080 high, the default spacing of 0.05 gives lines of 54 pixels and, with no
    // size in the style, text of 37.8.
    float textSize = Style.FontSize > 0.0f ? Style.FontSize : lineHeight * TextToLineRatio;
    // The area in the GUI's top-down coordinates; debug text counts from the bottom left.
    float left = screen.x * ViewportPosition.x;
    float top = screen.y * ViewportPosition.y;
    for (const DebugGuiMessage& message : messages) {
        std::vector<std::string_view> lines = SplitLines(message.Text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Top counts down from the upper edge, so it is flipped for the debug text. At height
            // 1080 the first line ends at 21.6 + 54 = 75.6 and is placed at y 1004.4.
            float bottom = top + lineHeight * static_cast<float>(i + 1);
            renderer->DebugText(std::string(lines[i]), {left, screen.y - bottom}, message.Color, textSize);
        }
        top += lineHeight * static_cast<float>(lines.size());
    }
}

void DebugGui::InstallTextWriter() {
    auto* renderer = GetWorld()->Service<Platform::RenderSystem>();
    // A writer that is already installed is kept, and without a font none is installed.
    if (!renderer || renderer->DebugTextWriter || !Style.Font) return;
    // The writer captures copies and not the overlay itself, so it does not depend on the
    // overlay's lifetime. Later changes to the style's font or shadow do not reach it.
    Platform::Ref<Platform::Font> font = Style.Font;
    bool shadow = Style.Shadow;
    renderer->DebugTextWriter = [font, shadow](const std::vector<Platform::DebugTextLine>& lines,
                                               Platform::UiDrawList& list) {
        Platform::Font* face = font.Get();
        if (!face) return;
        Platform::UiBuilder out(list);
        for (const Platform::DebugTextLine& line : lines) {
            if (shadow) {
                float drop = line.Size * ShadowOffset;
                // The shadow is written before the text it belongs to. Y grows upward here, hence
                // the negative drop, and the alpha follows the line's own, so both fade together.
                WriteLine(out, *face, line, {drop, -drop}, Color(0.0f, 0.0f, 0.0f, 0.75f * line.Tint.a));
            }
            WriteLine(out, *face, line, {0.0f, 0.0f}, line.Tint);
        }
    };
}

}  // namespace TessaroEngine::Tools
