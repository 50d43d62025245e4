/*
 * Shows a message by setting a text's content and look and then driving its alpha from a routine.
 * StartAlphaChange stops the fade still recorded for the same text before it starts another, since
 * two would write one alpha. UpdateAlpha removes its own record from fades when it ends.
 */
#include "game/gui/hud/MessageHudPart.h"

#include <algorithm>

#include "engine/gui/GuiComponent.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;

void MessageHudPart::FontProperties::ApplyTo(TextMesh& text) const {
    text.Color = Color;
    if (Font) text.Font = Font;
    text.CharacterSize = CharacterSize;
    if (Camera* camera = TessaroEngine::Gui::GuiComponent::GuiCamera()) {
        SceneObject& object = text.Owner();
        float depth = object.Position().z;
        Vector3 point = camera->ViewportToWorldPoint({ViewportPosition.x, ViewportPosition.y, 1.0f});
        object.SetPosition({point.x, point.y, depth});
    }
}

void MessageHudPart::Describe(Fields<MessageHudPart>& fields) { fields.Add("TextMedium", &MessageHudPart::TextMedium); }

// A text left partly visible when the part was disabled is transparent again when it comes back.
void MessageHudPart::OnEnable() {
    if (TextMedium) SetAlpha(*TextMedium, 0.0f);
}

void MessageHudPart::SetAlpha(TextMesh& text, float alpha) { text.Color.a = alpha; }

void MessageHudPart::ShowMessage(const std::string& text, float fadeInTime, float stayTime, float fadeOutTime,
                                 const FontProperties& font) {
    if (!TextMedium) return;
    TextMedium->Text = text;
    font.ApplyTo(*TextMedium);
    StartAlphaChange(TextMedium, fadeInTime, stayTime, fadeOutTime);
}

void MessageHudPart::StartAlphaChange(Ref<TextMesh> text, float fadeInTime, float stayTime, float fadeOutTime) {
    auto running = fades.find(text);
    if (running != fades.end()) {
        StopRoutine(running->second);
        fades.erase(running);
        // The loops in UpdateAlpha test the alpha itself, so the replacing fade needs 0 here to
        // run its fade in from the start.
        SetAlpha(*text, 0.0f);
    }
    RoutineHandle handle = StartRoutine(UpdateAlpha(text, fadeInTime, stayTime, fadeOutTime));
    // A routine that ended at once has already removed the record it would have had.
    if (handle.IsRunning()) fades[text] = handle;
}

Routine MessageHudPart::UpdateAlpha(Ref<TextMesh> text, float fadeInTime, float stayTime, float fadeOutTime) {
    float clock = 0.0f;
    // The exact comparison works because the clamp makes the last step precisely 1: with 0.3 s, a
    // clock of 0.15 gives 0.5 and 0.31 gives 1. A time of zero jumps there at once and avoids the
    // division.
    while (text && text->Color.a != 1.0f) {
        SetAlpha(*text, fadeInTime > 0.0f ? std::clamp(clock / fadeInTime, 0.0f, 1.0f) : 1.0f);
        clock += Time().DeltaTime();
        co_await NextFrame();
    }
    co_await Seconds(stayTime);
    clock = 0.0f;
    while (text && text->Color.a != 0.0f) {
        SetAlpha(*text, 1.0f - (fadeOutTime > 0.0f ? std::clamp(clock / fadeOutTime, 0.0f, 1.0f) : 1.0f));
        clock += Time().DeltaTime();
        co_await NextFrame();
    }
    fades.erase(text);
}

}  // namespace Velmora::Gui
