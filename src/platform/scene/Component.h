#pragma once

// A Component is behaviour attached to a scene object. The engine calls its hooks:
//   OnCreate       once, when its object first becomes active (inside the add or copy call)
//   OnEnable       each time it becomes enabled and active
//   OnStart        once, before its first step or frame, later than OnCreate; waits while disabled
//   OnPhysicsStep  every physics step (0.02 s of scaled time)
//   OnFrame        every frame;  OnLateFrame after every component's OnFrame and the routines
//   OnContactBegin, OnContactEnd, OnTriggerEnter, OnTriggerExit, OnJointBreak: after the physics step
//   OnDisable      when it stops being enabled and active;  OnDestroy once, before it is freed
// Focus, pause and quit notifications reach every active component. An exception thrown by a hook is logged with
// the component's path and the frame goes on.

#include <string>

#include "platform/base/Object.h"
#include "platform/scene/Routine.h"

namespace Platform {

class SceneObject;
class World;
class Clock;
class Collider;
struct Contact;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is on.
    SceneObject& Owner() const { return *owner; }
    /// The world it lives in; null for a component of a template.
    World* GetWorld() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an active object, and not a template's.
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying; }
    bool HasStarted() const { return started; }
    bool IsTemplate() const;

    /// Starts a routine hosted by this component; it runs at once to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Shortcuts to the owner's components.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// The clock of this component's world (a shared idle clock for templates).
    const Clock& Time() const;

    std::string DebugName() const override;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnJointBreak(float /*force*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// Called for components that set ListensToTransform when their object or an ancestor is moved, rotated or
    /// scaled by game code.
    virtual void OnTransformChanged() {}
    /// Called for components that set ListensToTransform when their object or an ancestor changes parent.
    virtual void OnParentChanged() {}

    /// Set in the constructor by components that need OnTransformChanged and OnParentChanged.
    bool ListensToTransform = false;

private:
    friend class SceneObject;
    friend class World;
    friend class Hooks;
    friend class RoutineScheduler;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool registered = false;  ///< in the world's list of live components
    bool destroying = false;
    int routineCount = 0;
};

/// Calls a component's hooks from engine code (physics, input), logging anything a hook throws.
class Hooks {
public:
    static void ContactBegin(Component& c, const Contact& contact);
    static void ContactEnd(Component& c, const Contact& contact);
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void JointBreak(Component& c, float force);
    static void Focus(Component& c, bool focused);
    static void Pause(Component& c, bool paused);
    static void Quit(Component& c);
    static void TransformChanged(Component& c);
    static void ParentChanged(Component& c);
    static void PhysicsStep(Component& c);
    static void Frame(Component& c);
    static void LateFrame(Component& c);
    static void Start(Component& c);
    static void Create(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Destroy(Component& c);
    static bool ListensToTransform(const Component& c) { return c.ListensToTransform; }

    /// Runs a piece of engine code on behalf of a component and logs what it throws.
    template <class F>
    static void Guard(const Component& c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Report(c, what, e.what());
        } catch (...) {
            Report(c, what, "unknown exception");
        }
    }
    static void Report(const Component& c, const char* what, const char* message);
};

}  // namespace Platform
