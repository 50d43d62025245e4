/*
 * Gives press feedback, click sounds and follow-up actions to the buttons of both interface
 * layers. The world-space button remembers its resting look on waking, changes it on PressDown and
 * returns to it through ShowResting, whether the press ends or is cancelled. The canvas button
 * compares its interactable state once a frame and starts a label fade when it differs. The sound
 * toggle reads the current state back from CoreLink to choose which of its two buttons is visible.
 */
#include "engine/gui/Button.h"

#include "engine/gui/CoreLink.h"
#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float ButtonBoxDepth = 0.1f;  ///< world units: the fitted collider is a thin slab
}

void Button::Describe(Fields<Button>& fields) {
    fields.Add("MenuEnable", &Button::MenuEnable)
        .Add("ClickSound", &Button::ClickSound)
        .Add("AnimateSize", &Button::AnimateSize)
        .Add("SpriteIdle", &Button::SpriteIdle)
        .Add("SpritePressed", &Button::SpritePressed)
        .Add("PressDownScale", &Button::PressDownScale);
}

void Button::AwakeComponent() {
    // Presses scale from this stored value, not from the current scale, so repeated presses do not
    // shrink the button further and further.
    originalScale = Owner().LocalScale();
    spriteRenderer = GetComponent<SpriteRenderer>();
    // Set before the box is measured below, so the collider is fitted with the idle sprite in
    // place.
    if (SpriteIdle && spriteRenderer) spriteRenderer->Sprite = SpriteIdle;
    // Rays find widgets by their colliders: a button without one gets a thin box fitted to its sprite.
    if (spriteRenderer && !GetComponent<Collider>() && !IsTemplate()) {
        Rect area = spriteRenderer->LocalRect();
        auto& box = Owner().AddComponent<BoxCollider>();
        // The rectangle starts at a corner while the box wants its middle: X 0 and width 2 give a
        // centre at 1, so sprites with an off-centre origin are still covered.
        box.Center = {area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f, 0.0f};
        box.Size = {area.Width, area.Height, ButtonBoxDepth};
    }
}

void Button::PressDown(const Vector3& position) {
    if (AnimateSize) Owner().SetLocalScale(originalScale * PressDownScale);
    if (SpritePressed && spriteRenderer) spriteRenderer->Sprite = SpritePressed;
    GuiComponent::PressDown(position);
}

void Button::ShowResting() {
    if (AnimateSize) Owner().SetLocalScale(originalScale);
    if (SpriteIdle && spriteRenderer) spriteRenderer->Sprite = SpriteIdle;
}

void Button::PressUp(const Vector3& position) {
    ShowResting();
    GuiComponent::PressUp(position);
}

void Button::CancelPress() {
    ShowResting();
    GuiComponent::CancelPress();
}

void Button::Click() {
    GuiComponent::Click();
    CoreLink::PlayOneShot(ClickSound ? ClickSound : CoreLink::DefaultButtonSound());
    // The reference only names which menu is wanted; its type is what the menu manager activates.
    // Without a manager the click ends after the sound.
    if (MenuEnable) {
        if (MenuManager* manager = MenuManager::Instance()) manager->ActivateMenu(MenuEnable->Type());
    }
}

void DnButton::Describe(Fields<DnButton>& fields) {
    fields.Add("Text", &DnButton::Text).Add("PlayClickSound", &DnButton::PlayClickSound);
}

void DnButton::OnCreate() {
    Platform::Button::OnCreate();
    // Records the starting state so that the first late frame does not take it for a change and
    // start a fade.
    prevInteractable = IsInteractable();
    OnClick.Subscribe(this, &DnButton::OnClicked);
}

void DnButton::OnLateFrame() {
    Platform::Button::OnLateFrame();
    // Polling catches a change whatever caused it, but a state switched and switched back between
    // two checks goes unnoticed.
    bool interactable = IsInteractable();
    if (interactable != prevInteractable) {
        prevInteractable = interactable;
        OnInteractableChanged();
    }
}

void DnButton::OnClicked() {
    if (PlayClickSound) CoreLink::PlayOneShot(CoreLink::ButtonClickClip());
}

void DnButton::OnInteractableChanged() {
    if (!Text) return;
    float target = IsInteractable() ? 1.0f : DisabledColor.a;
    StartRoutine(FadeLabel(target, FadeDuration));
}

Routine DnButton::FadeLabel(float target, float duration) {
    Ref<Platform::Text> label = Text;
    // Starts from the alpha the label has now, so there is no jump: from 0.2 to 1, half the
    // duration gives 0.6.
    float start = label ? label->Color.a : target;
    float elapsed = 0.0f;
    // The label is tested again after every wait because it may be gone by then. A duration of
    // zero skips the loop, and with it the division.
    while (label && elapsed < duration) {
        label->Color.a = Math::Lerp(start, target, elapsed / duration);
        co_await NextFrame();
        elapsed += Time().UnscaledDeltaTime();
    }
    // The loop ends without writing the last step, so this sets the exact target.
    if (label) label->Color.a = target;
}

void SoundToggle::Describe(Fields<SoundToggle>& fields) {
    fields.Add("SoundOnButton", &SoundToggle::SoundOnButton).Add("SoundOffButton", &SoundToggle::SoundOffButton);
}

void SoundToggle::OnCreate() {
    if (SoundOnButton) SoundOnButton->OnClick.Subscribe(this, &SoundToggle::OnSoundOnButtonClicked);
    if (SoundOffButton) SoundOffButton->OnClick.Subscribe(this, &SoundToggle::OnSoundOffButtonClicked);
    UpdateUi();
}

void SoundToggle::UpdateUi() {
    bool enabled = CoreLink::SoundEnabled();
    // The visible button offers the opposite state: with sound on, only the button that turns it
    // off is shown.
    if (SoundOnButton) SoundOnButton->Owner().SetActive(!enabled);
    if (SoundOffButton) SoundOffButton->Owner().SetActive(enabled);
}

void SoundToggle::SetSoundEnabled(bool isEnabled) {
    // Must precede UpdateUi, which reads the state back from CoreLink and would otherwise show the
    // old one.
    CoreLink::SetSoundEnabled(isEnabled);
    UpdateUi();
}

}  // namespace TessaroEngine::Gui
