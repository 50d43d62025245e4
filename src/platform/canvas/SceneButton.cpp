/*
 * Turns clicks on a Button into a scene change. Enabling subscribes Clicked to the button on the
 * same object and disabling unsubscribes it, so the subscription lasts as long as the component is
 * enabled.
 */
#include "platform/canvas/SceneButton.h"

#include "platform/base/Log.h"
#include "platform/canvas/Button.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {

void SceneButton::Describe(Fields<SceneButton>& fields) { fields.Add("Scene", &SceneButton::Scene); }

void SceneButton::OnEnable() {
    if (Button* button = GetComponent<Button>())
        button->OnClick.Subscribe(this, &SceneButton::Clicked);
    else
        Log::Warning(Format("{0} has no Button to follow.", DebugName()));
}

void SceneButton::OnDisable() {
    if (Button* button = GetComponent<Button>()) button->OnClick.Unsubscribe(this, &SceneButton::Clicked);
}

void SceneButton::Clicked() {
    World* world = GetWorld();
    if (!world) return;
    // An unknown name ends in a warning, and LoadScene is not called.
    if (!world->HasScene(Scene)) {
        Log::Warning(Format("{0} names no scene \"{1}\".", DebugName(), Scene));
        return;
    }
    world->LoadScene(Scene);
}

}  // namespace Platform
