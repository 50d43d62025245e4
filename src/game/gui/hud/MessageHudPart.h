#pragma once

#include <map>
#include <string>

#include "engine/gui/HudManager.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// A centred message that fades in, stays and fades out. Every game mode makes one; it stays transparent until
/// something shows a message.
class MessageHudPart : public TessaroEngine::Gui::HudPart {
public:
    /// How a message looks. The engine's 3D text is sized by its character size and styled by its face, so the
    /// face stands in for a style; none keeps the text's own.
    struct FontProperties {
        Platform::Color Color = Platform::Color::White();
        Platform::Ref<Platform::Font> Font;
        float CharacterSize = 0.25f;                     ///< world units an em is tall
        Platform::Vector2 ViewportPosition{0.5f, 0.5f};  ///< fractions of the GUI camera's viewport

        static FontProperties Default() { return {}; }
        /// Colour, face and size, then the text moves to the viewport point, keeping its depth.
        void ApplyTo(Platform::TextMesh& text) const;
    };

    Platform::Ref<Platform::TextMesh> TextMedium;

    static void Describe(Platform::Fields<MessageHudPart>& fields);

    void ShowMessage(const std::string& text) { ShowMessage(text, 0.3f, 2.0f, 1.0f); }
    void ShowMessage(const std::string& text, float fadeInTime, float stayTime, float fadeOutTime) {
        ShowMessage(text, fadeInTime, stayTime, fadeOutTime, FontProperties::Default());
    }
    void ShowMessage(const std::string& text, float fadeInTime, float stayTime, float fadeOutTime,
                     const FontProperties& font);
    static void SetAlpha(Platform::TextMesh& text, float alpha);

protected:
    void OnEnable() override;

private:
    void StartAlphaChange(Platform::Ref<Platform::TextMesh> text, float fadeInTime, float stayTime, float fadeOutTime);
    Platform::Routine UpdateAlpha(Platform::Ref<Platform::TextMesh> text, float fadeInTime, float stayTime,
                                  float fadeOutTime);

    std::map<Platform::Ref<Platform::TextMesh>, Platform::RoutineHandle> fades;
};

}  // namespace Velmora::Gui
