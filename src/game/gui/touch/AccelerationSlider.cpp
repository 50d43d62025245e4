/*
 * Turns the finger's height on a vertical track into a signed pedal input. A press becomes a place
 * from 0 to 1 in pointerPosition, the input methods measure its distance from restingPosition, and
 * UpdatePointer draws it between two limits. Those limits are set in StartComponent, so pointer
 * updates before it have no real track to follow. The brake shares the place and the drawing, but
 * reads the part below the resting place the other way round and returns to 0 when released.
 */
#include "game/gui/touch/AccelerationSlider.h"

#include "platform/math/Math.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;

namespace {

constexpr int SliderSortingOrder = 1;
constexpr int PointerSortingOrder = 2;

}  // namespace

void AccelerationSlider::Describe(Fields<AccelerationSlider>& fields) {
    fields.Add("slideDirection", &AccelerationSlider::slideDirection)
        .Add("pointerSprite", &AccelerationSlider::pointerSprite)
        .Add("pointer", &AccelerationSlider::pointer)
        .Add("resetOnRelease", &AccelerationSlider::resetOnRelease)
        .Add("restingPosition", &AccelerationSlider::restingPosition)
        .Add("resetSpeed", &AccelerationSlider::resetSpeed)
        .Add("deadZone", &AccelerationSlider::deadZone);
}

// Moves only the reference point of the input; the pointer stays where it is until it is reset or
// eased.
void AccelerationSlider::SetRestingPosition(float position) { restingPosition = Math::Clamp01(position); }

void AccelerationSlider::SetPointerPosition(float position) {
    pointerPosition = position;
    UpdatePointer();
}

void AccelerationSlider::AwakeComponent() {
    ReceivesPointer = true;
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (!pointer) CreatePointer();
    if (spriteRenderer) spriteRenderer->SortingOrder = SliderSortingOrder;
    if (pointer) pointer->Sprite = pointerSprite;
    ResetPointer();
}

void AccelerationSlider::CreatePointer() {
    SceneObject& child = GetWorld()->CreateObject("Pointer", &Owner());
    child.SetPose(Owner().Position(), Quaternion());
    child.Layer = Owner().Layer;
    auto& renderer = child.AddComponent<SpriteRenderer>();
    renderer.Sprite = pointerSprite;
    renderer.SortingOrder = PointerSortingOrder;
    pointer = &renderer;
}

void AccelerationSlider::StartComponent() { ConfigureLimits(); }

void AccelerationSlider::ConfigureLimits() {
    sizeOnScreen = GetSizeOnScreen();
    bool upward = slideDirection == SlideDirection::BottomToTop;
    // Place 0 is where the slide begins: the bottom edge going up, the top edge going down.
    // UpdatePointer takes only y and z from these corners and centres the pointer across the box.
    lowerLimit = upward ? GetBottomRight() : GetTopRight();
    upperLimit = upward ? GetTopRight() : GetBottomRight();
    UpdatePointer();
}

void AccelerationSlider::ResetPointer() {
    pointerPosition = restingPosition;
    UpdatePointer();
}

void AccelerationSlider::UpdatePointer() {
    if (!pointer) return;
    Vector3 p = glm::mix(lowerLimit, upperLimit, Math::Clamp01(pointerPosition));
    pointer->Owner().SetPosition({Bounds().Center.x, p.y, p.z});
}

void AccelerationSlider::UpdatePressedDown(const Vector3& position) {
    GuiComponent::UpdatePressedDown(position);
    UpdateProgress(position);
}

void AccelerationSlider::UpdateProgress(const Vector3& position) {
    if (sizeOnScreen.y <= 0.0f) return;
    float r = GetRelativeInputPosition(position).y;
    // With a height of 200 and r at 150, the place is 0.75 going up, but (200 - 150) / 200 = 0.25
    // going down.
    if (slideDirection == SlideDirection::TopToBottom) r = sizeOnScreen.y - r;
    pointerPosition = Math::Clamp01(r / sizeOnScreen.y);
    UpdatePointer();
}

// Covers a share of the remaining distance each call, so the motion slows as it nears the place.
// At resetSpeed 6 and a 0.05 s frame the share is 0.3: from 0.65 toward 0.25 the pointer goes to
// 0.53. The clamp makes a long frame land on the place instead of passing it.
void AccelerationSlider::EaseToward(float place) {
    pointerPosition = Math::LerpUnclamped(pointerPosition, place, Math::Clamp01(Time().DeltaTime() * resetSpeed));
    UpdatePointer();
}

void AccelerationSlider::UpdateComponent() {
    if (!IsDown() && resetOnRelease) EaseToward(restingPosition);
}

void AccelerationSlider::UpdateBoundsAutomatic() {
    // The slider's own picture: the pointer moves and must not stretch the box.
    if (spriteRenderer && spriteRenderer->Sprite) {
        Platform::Bounds box = spriteRenderer->Bounds();
        Vector3 size = box.Size();
        box.SetSize({size.x, size.y, 0.0f});
        SetBounds(box);
    } else {
        SetBounds(Platform::Bounds(Owner().Position(), Vector3(0.0f)));
    }
}

float AccelerationSlider::GetUpperInput() const {
    // A resting place at the far end leaves no room above it: nothing to push.
    if (restingPosition >= 1.0f) return 0.0f;
    // Scaled by the room above the resting place: resting at 0.25, a pointer at 0.7 gives 0.45 /
    // 0.75 = 0.6.
    float u = (pointerPosition - restingPosition) / (1.0f - restingPosition);
    return u < deadZone ? 0.0f : u;
}

float AccelerationSlider::GetLowerInput() const {
    if (restingPosition <= 0.0f) return 0.0f;
    float l = (restingPosition - pointerPosition) / restingPosition;
    return l < deadZone ? 0.0f : l;
}

float AccelerationSlider::Input() const {
    return pointerPosition >= restingPosition ? GetUpperInput() : -GetLowerInput();
}

// ---- The brake -----------------------------------------------------------------------------------------------------

float DecelerationSlider::Input() const {
    return pointerPosition >= restingPosition ? -GetUpperInput() : GetLowerInput();
}

// Inverts the distance below the resting place. Resting at 0.25, a pointer at 0.05 has l = 0.8 and
// brakes with 0.2; at 0 it gives 0, and within the dead zone just under the resting place it gives
// the full 1.
float DecelerationSlider::GetLowerInput() const {
    if (restingPosition <= 0.0f) return 0.0f;
    float l = (restingPosition - pointerPosition) / restingPosition;
    float v = l < deadZone ? 1.0f : 1.0f - l;
    return v < deadZone ? 0.0f : v;
}

void DecelerationSlider::UpdateComponent() {
    // The target is 0 and not the resting place, because just under the resting place the brake
    // value is at its highest.
    if (!IsDown() && resetOnRelease) EaseToward(0.0f);
}

void DecelerationSlider::Refresh() {
    pointerPosition = 0.0f;
    UpdatePointer();
}

}  // namespace Velmora::Gui
