#pragma once

// The debug overlay. Any code puts coloured lines of text on the screen with DebugGui::ShowMessage; they are drawn
// over the game, top down from a corner. Messages posted during one frame form a set that stays on screen, frame
// after frame, until the first message of a later frame replaces the whole set. The text goes out as the render
// system's debug text, which the overlay teaches to draw with its style's font.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Manager.h"
#include "platform/math/Color.h"
#include "platform/render/text/Font.h"

namespace TessaroEngine::Tools {

struct DebugGuiMessage {
    std::string Text;  ///< may hold several lines, split at line feeds
    Platform::Color Color = Platform::Color::White();
};

/// How the overlay's labels look. The text colour is each message's own.
struct DebugGuiStyle {
    Platform::Ref<Platform::Font> Font;
    float FontSize = 0.0f;  ///< pixels; 0 sizes the text to its line
    bool Shadow = true;     ///< a dark copy under each line, readable over any scene

    static void Describe(Platform::Fields<DebugGuiStyle>& fields);
};

class DebugGui : public Core::Manager<DebugGui> {
public:
    /// More messages than this still draw, with a warning on every draw.
    static constexpr std::size_t MaxMessages = 20;

    Platform::Vector2 ViewportPosition{0.02f, 0.02f};  ///< top-left corner of the text area, fractions of the screen
    Platform::Vector2 ViewportSize{1.0f, 1.0f};        ///< fractions of the screen
    float LineSpacing = 0.05f;                         ///< one line's height, a fraction of the screen's height
    DebugGuiStyle Style;

    static void Describe(Platform::Fields<DebugGui>& fields);

    bool IsPersistentManager() const override { return true; }

    /// Adds a message to the current set; the first of a new frame starts a new set.
    static void ShowMessage(const DebugGuiMessage& message);
    static void ShowMessage(std::string_view text) { ShowMessage(text, Platform::Color::White()); }
    static void ShowMessage(std::string_view text, Platform::Color color);

    /// The set on screen, in the order shown.
    const std::vector<DebugGuiMessage>& Messages() const { return messages; }

    /// Writes the set as this frame's debug text; the overlay does so at the end of every frame.
    void Draw();

protected:
    void AwakeManager() override;
    void StartManager() override;
    void OnLateFrame() override { dumpMessages = true; }

private:
    void Add(const DebugGuiMessage& message);
    Platform::Routine DrawEveryFrame();
    void InstallTextWriter();

    bool dumpMessages = false;  ///< set after each frame's updates: the next message starts a new set
    std::vector<DebugGuiMessage> messages;
};

}  // namespace TessaroEngine::Tools
