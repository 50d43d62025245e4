/*
 * Runs one frame: the clock turns real seconds into a number of physics steps, and the stages of
 * the world and subsystems run around them in a fixed order.
 */
#include "platform/scene/Subsystem.h"

#include "platform/scene/World.h"

namespace Platform {

void RunFrame(World& world, std::span<Subsystem* const> subsystems, double seconds) {
    for (Subsystem* s : subsystems) s->BeginFrame();
    int steps = world.Time.BeginFrame(seconds);
    world.RunStarts();
    // With no step due, the loop is skipped and frame hooks still run.
    for (int i = 0; i < steps; ++i) {
        world.Time.BeginStep();
        world.RunStep();
        for (Subsystem* s : subsystems) s->Step();
        world.Time.EndStep();
        world.Routines.RunAfterStep();
    }
    for (Subsystem* s : subsystems) s->AfterSteps();
    world.RunFrame();
    world.RunRoutines();
    world.RunLate();
    world.RunEndOfFrame();
    world.ProcessDestruction();
    world.ProcessSceneLoads();
    for (Subsystem* s : subsystems) s->AfterFrame();
    for (Subsystem* s : subsystems) s->Layout();
    for (Subsystem* s : subsystems) s->Draw();
}

}  // namespace Platform
