#pragma once

// One button for each user interface layer. Button is the world-space one: it shrinks and swaps its sprite while
// held, clicks with a sound and may open a menu. DnButton is the canvas one: the canvas button with the framework's
// click sound and a fade of its label as it becomes interactable or not. SoundToggle is a pair of DnButtons that
// shows and switches the game's sound.

#include "engine/gui/GuiComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace TessaroEngine::Gui {

class Menu;

class Button : public GuiComponent {
public:
    Platform::Ref<Menu> MenuEnable;  ///< activated after a click, may be none
    Platform::Ref<Platform::AudioClip> ClickSound;
    bool AnimateSize = true;
    Platform::Ref<Platform::Sprite> SpriteIdle;
    Platform::Ref<Platform::Sprite> SpritePressed;
    Vector3 PressDownScale{0.9f, 0.9f, 0.9f};  ///< factor on the resting scale while held

    Button() { ReceivesPointer = true; }
    static void Describe(Platform::Fields<Button>& fields);

    const Vector3& OriginalScale() const { return originalScale; }
    Platform::SpriteRenderer* Renderer() const { return spriteRenderer.Get(); }

    void Click() override;
    void PressDown(const Vector3& position) override;
    void PressUp(const Vector3& position) override;
    void CancelPress() override;

protected:
    void AwakeComponent() override;

private:
    void ShowResting();

    Vector3 originalScale{1.0f};
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
};

class DnButton : public Platform::Button {
public:
    Platform::Ref<Platform::Text> Text;  ///< the label that fades with the interactable state
    bool PlayClickSound = true;          ///< honoured: false keeps the button quiet

    static void Describe(Platform::Fields<DnButton>& fields);

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    virtual void OnClicked();
    virtual void OnInteractableChanged();

private:
    Platform::Routine FadeLabel(float target, float duration);
    bool prevInteractable = true;
};

class SoundToggle : public Platform::Component {
public:
    Platform::Ref<DnButton> SoundOnButton;
    Platform::Ref<DnButton> SoundOffButton;

    static void Describe(Platform::Fields<SoundToggle>& fields);
    void UpdateUi();
    void SetSoundEnabled(bool isEnabled);

protected:
    void OnCreate() override;

private:
    void OnSoundOnButtonClicked() { SetSoundEnabled(true); }
    void OnSoundOffButtonClicked() { SetSoundEnabled(false); }
};

}  // namespace TessaroEngine::Gui
