/*
 * Makes the cutscene component types known to the scene registry, each paired with its base type.
 * The call may be repeated: a flag that lasts for the whole run lets the registrations through
 * once.
 */
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/actions/AnimationActions.h"
#include "game/cutscenes/actions/CameraAction.h"
#include "game/cutscenes/actions/CarAction.h"
#include "game/cutscenes/actions/CompositeActions.h"
#include "game/cutscenes/actions/SceneObjectActions.h"
#include "game/cutscenes/actions/TimingActions.h"
#include "game/cutscenes/actions/TransformAction.h"
#include "platform/scene/Registry.h"

namespace Velmora::Cutscenes {

void RegisterCutsceneTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a call made after this point returns at once.
    done = true;
    using Platform::Component;
    using Platform::RegisterType;
    RegisterType<Cutscene, Component>();
    RegisterType<Step, Component>();
    RegisterType<ObjectFinder, Component>();
    // Action comes ahead of the types that name it as their base. Composite actions are registered
    // as actions like the others, and Step collects whatever it finds as an Action.
    RegisterType<Action, Component>();
    RegisterType<SynchronousAction, Action>();
    RegisterType<AsynchronousAction, Action>();
    RegisterType<WaitAction, Action>();
    RegisterType<TriggerAction, Action>();
    RegisterType<TransformAction, Action>();
    RegisterType<SceneObjectAction, Action>();
    RegisterType<RigidbodyAction, Action>();
    RegisterType<ParticleSystemAction, Action>();
    RegisterType<TextMeshAction, Action>();
    RegisterType<FunctionAction, Action>();
    RegisterType<AnimationAction, Action>();
    RegisterType<AnimatorAction, Action>();
    RegisterType<CameraAction, Action>();
    RegisterType<CarAction, Action>();
}

}  // namespace Velmora::Cutscenes
