/*
 * Passes a component's enabling, routines and clock requests on to the world of its owner, and
 * gives engine code guarded calls to its hooks. Outside a world the enabled flag is still stored,
 * but routines are refused and the clock stands still. Each hook call goes through Guard, which
 * sends an exception to Report instead of the caller.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {

Component::~Component() = default;

World* Component::GetWorld() const { return owner ? owner->GetWorld() : nullptr; }

// Needs an owner, unlike GetWorld and DebugName, which also work without one.
const std::string& Component::Name() const { return owner->Name; }

bool Component::IsTemplate() const { return !owner || owner->IsTemplate(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the world is told, so code that runs from there already reads the new value.
    enabled = value;
    World* world = GetWorld();
    // With no world, or during destruction, the flag changes and nothing is notified.
    if (!world || destroying) return;
    if (value)
        world->EnableComponent(*this);
    else
        world->DisableComponent(*this);
}

// Reads registered, not enabled; SetEnabled itself writes only the latter, so the two can differ.
bool Component::IsActiveAndEnabled() const { return registered; }

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = GetWorld();
    if (!world) {
        Log::Error(Format("A routine cannot start on {0}: it belongs to a template.", DebugName()));
        return {};
    }
    // A world implies an owner, so this test must follow the one above. The enabled flag is not
    // asked: a disabled component on an active object may start routines.
    if (!owner->ActiveInHierarchy() || destroying) {
        Log::Warning(Format("A routine cannot start on {0}: its object is inactive.", DebugName()));
        return {};
    }
    return world->Routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (World* world = GetWorld()) world->Routines.Stop(handle);
}

void Component::StopAllRoutines() {
    if (World* world = GetWorld(); world && routineCount > 0) world->Routines.StopAll(*this);
}

const Clock& Component::Time() const {
    // Shared by all components without a world and never advanced: Time and DeltaTime read 0,
    // TimeScale reads 1.
    static const Clock idle;
    World* world = GetWorld();
    return world ? world->Time : idle;
}

std::string Component::DebugName() const {
    return (owner ? owner->Path() : std::string("<detached>")) + " (" + Type().Name() + ")";
}

void Hooks::Report(const Component& c, const char* what, const char* message) {
    Log::Error(Format("{0} failed in {1}: {2}", what, c.DebugName(), message));
}

// The hooks are protected and reachable here because Component befriends Hooks. Capturing by
// reference works since Guard runs the lambda before it returns.
void Hooks::ContactBegin(Component& c, const Contact& contact) {
    Guard(c, "OnContactBegin", [&] { c.OnContactBegin(contact); });
}
void Hooks::ContactEnd(Component& c, const Contact& contact) {
    Guard(c, "OnContactEnd", [&] { c.OnContactEnd(contact); });
}
void Hooks::TriggerEnter(Component& c, Collider& other) {
    Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void Hooks::TriggerExit(Component& c, Collider& other) {
    Guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void Hooks::JointBreak(Component& c, float force) {
    Guard(c, "OnJointBreak", [&] { c.OnJointBreak(force); });
}
void Hooks::Focus(Component& c, bool focused) {
    Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
}
void Hooks::Pause(Component& c, bool paused) {
    Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}
void Hooks::Quit(Component& c) {
    Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
}
void Hooks::TransformChanged(Component& c) {
    Guard(c, "OnTransformChanged", [&] { c.OnTransformChanged(); });
}
void Hooks::ParentChanged(Component& c) {
    Guard(c, "OnParentChanged", [&] { c.OnParentChanged(); });
}
void Hooks::PhysicsStep(Component& c) {
    Guard(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
}
void Hooks::Frame(Component& c) {
    Guard(c, "OnFrame", [&] { c.OnFrame(); });
}
void Hooks::LateFrame(Component& c) {
    Guard(c, "OnLateFrame", [&] { c.OnLateFrame(); });
}
// Neither reads nor sets the started flag, so calling it only once is up to the caller; the same
// goes for Create and Destroy with their flags.
void Hooks::Start(Component& c) {
    Guard(c, "OnStart", [&] { c.OnStart(); });
}
void Hooks::Create(Component& c) {
    Guard(c, "OnCreate", [&] { c.OnCreate(); });
}
void Hooks::Enable(Component& c) {
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}
void Hooks::Disable(Component& c) {
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}
void Hooks::Destroy(Component& c) {
    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

}  // namespace Platform
