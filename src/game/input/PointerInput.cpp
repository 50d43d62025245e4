/*
 * Reduces the mouse or one tracked finger to a phase and a position, and derives the movement from
 * them. InputResolver::Update fixes the order: the device's phase, then its position if there is
 * input, then the difference from the previous position. The input service is fetched from the
 * current world on each use, and without one the phase becomes Void.
 */
#include "game/input/PointerInput.h"

#include "platform/scene/World.h"

namespace Velmora::Input {

using namespace Platform;

const Platform::Input* InputDevice::CurrentInput() {
    World* world = World::Current();
    return world ? world->Service<Platform::Input>() : nullptr;
}

void Mouse::UpdatePhase() {
    const Platform::Input* input = CurrentInput();
    if (!input) {
        Phase = InputPhase::Void;
        return;
    }
    Vector3 position(input->MousePosition(), 0.0f);
    // The press is tested before the held button, since both can be true in the same frame and
    // Began would be lost.
    if (input->GetMouseButtonDown(0))
        Phase = InputPhase::Began;
    else if (input->GetMouseButton(0))
        Phase = position != previousMousePosition ? InputPhase::Moved : InputPhase::Stationary;
    else if (input->GetMouseButtonUp(0))
        Phase = InputPhase::Ended;
    else
        Phase = InputPhase::Void;
}

void Mouse::UpdateInputPosition() {
    const Platform::Input* input = CurrentInput();
    if (!input) return;
    InputPosition = input->MousePosition();
    // Saved after UpdatePhase has compared against it; saved earlier, a dragged mouse would look
    // Stationary.
    previousMousePosition = Vector3(input->MousePosition(), 0.0f);
}

void TouchScreen::UpdateTouch() {
    const Platform::Input* input = CurrentInput();
    int count = input ? input->TouchCount() : 0;
    // Once chosen, a finger is kept while it is down, so a second finger does not take the pointer
    // over.
    if (count == 0)
        fingerID = NoFinger;
    else if (fingerID == NoFinger)
        fingerID = input->GetTouch(0).FingerId;
    touch = GetTouchByFingerID(fingerID);
}

std::optional<Platform::Touch> TouchScreen::GetTouchByFingerID(int fingerId) const {
    const Platform::Input* input = CurrentInput();
    if (fingerId == NoFinger || !input) return std::nullopt;
    for (int i = 0; i < input->TouchCount(); ++i) {
        const Platform::Touch& candidate = input->GetTouch(i);
        if (candidate.FingerId == fingerId) return candidate;
    }
    return std::nullopt;
}

void TouchScreen::UpdatePhase() {
    UpdateTouch();
    if (!touch) {
        // If finger 0 is gone while finger 1 stays down, this update reports Void and the next one
        // picks finger 1, so the two do not run into one drag.
        fingerID = NoFinger;
        Phase = InputPhase::Void;
        return;
    }
    switch (touch->Phase) {
        case TouchPhase::Began:
            Phase = InputPhase::Began;
            break;
        case TouchPhase::Moved:
            Phase = InputPhase::Moved;
            break;
        case TouchPhase::Stationary:
            Phase = InputPhase::Stationary;
            break;
        case TouchPhase::Ended:
            Phase = InputPhase::Ended;
            break;
        case TouchPhase::Cancelled:
            // A cancelled touch says nothing new: the phase stays as it was.
            break;
    }
}

void TouchScreen::UpdateInputPosition() {
    if (touch) InputPosition = touch->Position;
}

void InputResolver::Update() {
    device->UpdatePhase();
    if (device->HasInput()) device->UpdateInputPosition();
    UpdateMovement();
}

void InputResolver::UpdateMovement() {
    if (!device->HasInput()) {
        previousInputPosition.reset();
        SetMovement(Vector2(0.0f));
        return;
    }
    // A new press has no previous position, so no jump from the last release point is reported.
    if (previousInputPosition) SetMovement(device->InputPosition - *previousInputPosition);
    previousInputPosition = device->InputPosition;
}

void InputResolver::SetMovement(Vector2 movement) {
    pixelMovement = movement;
    World* world = World::Current();
    const Platform::Input* input = world ? world->Service<Platform::Input>() : nullptr;
    Vector2 screen = input ? Vector2(input->ScreenSize) : Vector2(1.0f);
    // The movement as a share of the screen: 96 pixels on a width of 1920 give 0.05. A side of
    // zero length gives 0 instead of a division by zero.
    viewportMovement = {screen.x > 0.0f ? movement.x / screen.x : 0.0f, screen.y > 0.0f ? movement.y / screen.y : 0.0f};
}

}  // namespace Velmora::Input
