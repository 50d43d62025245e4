/*
 * Keeps device switches, pointer holds and the objective arrow's rotation up to date. The switches
 * lie in one static record shared by all InputManager instances, so the static getters need no
 * instance. A button collects its flags from pointer events until its reader calls UpdateInput,
 * while the arrow moves a step closer on each update.
 */
#include "engine/input/InputManager.h"

#include "engine/gui/CoreLink.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Input {

using namespace Platform;

bool InputManager::GyroscopeEnabled() { return device->Gyroscope; }
bool InputManager::MultiTouchEnabled() { return device->MultiTouch; }

void InputManager::AwakeManager() {
    if (!device->Gyroscope) device->Gyroscope = true;
    device->MultiTouch = true;
}

void InputManager::OnApplicationQuit() { device->Gyroscope = false; }

// A second finger on a held button changes nothing, and the first one lifted ends the hold.
void UiInputButton::OnPointerDown(const PointerEvent&) {
    if (IsDown) return;
    IsDown = true;
    IsDownFrame = true;
}

void UiInputButton::OnPointerUp(const PointerEvent&) {
    if (!IsDown) return;
    IsUpFrame = true;
    IsDown = false;
}

// A pointer up that arrives later finds IsDown false and does not report a second release.
void UiInputButton::OnDisable() {
    if (!IsDown) return;
    IsUpFrame = true;
    IsDown = false;
}

// IsDown is kept. A tap that starts and ends between two calls leaves both frame flags set with
// IsDown false, so the reader can still see it.
void UiInputButton::UpdateInput() {
    IsDownFrame = false;
    IsUpFrame = false;
}

void ObjectivePointer::Describe(Fields<ObjectivePointer>& fields) {
    fields.Add("Target", &ObjectivePointer::Target).Add("RotationSpeed", &ObjectivePointer::RotationSpeed);
}

// Without a target the arrow eases back to its neutral rotation.
void ObjectivePointer::UpdateComponent() {
    if (Target)
        UpdateRotation();
    else
        SetRotation(Math::Identity());
}

void ObjectivePointer::SetRotation(const Quaternion& rotation) {
    // Turns by a share of what remains: at 0.02 s a frame and speed 5 that is a tenth, so the
    // arrow slows as it gets near.
    Owner().SetRotation(Math::Slerp(Owner().Rotation(), rotation, Time().DeltaTime() * RotationSpeed));
}

// Target must be set, as UpdateComponent checks. Without a player or a main camera the arrow keeps
// its rotation.
void ObjectivePointer::UpdateRotation() {
    SceneObject* player = Gui::CoreLink::MainPlayerNode();
    World* world = GetWorld();
    Camera* camera = world ? Camera::Main(*world) : nullptr;
    if (!player || !camera) return;
    float height = camera->ViewportToWorldPoint(ScreenPosition).y;
    // Looks from the player's place on the ground plane but at the height of the arrow's screen
    // position.
    Vector3 origin(player->Position().x, height, player->Position().z);
    Quaternion look = Math::LookRotation(Target->Position() - origin);
    Vector3 euler = camera->Owner().LocalEulerAngles();
    // The camera's pitch is left out, so tilting it does not tip the arrow. With the camera's yaw
    // at 90 degrees, no roll, and a level target at 120, the arrow turns to 30.
    Quaternion heading = Math::Euler(0.0f, euler.y, euler.z);
    SetRotation(glm::inverse(heading) * look);
}

void RegisterInputTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<InputManager, Core::ManagerHandle>();
    RegisterType<UiInputButton, Component>();
    RegisterType<ObjectivePointer, Gui::GuiComponent>();
}

}  // namespace TessaroEngine::Input
