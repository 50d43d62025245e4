#pragma once

// A subsystem (input, canvas, physics, sound, network, drawing) joins the frame at fixed points. The frame, in order:
//   BeginFrame (input, canvas events) - start hooks - per physics step: step hooks, Step (simulation, then queued
//   contact, trigger and joint-break callbacks) - AfterSteps (interpolated poses) - frame hooks - routines - late
//   hooks - end-of-frame routines - destruction - scene loads - AfterFrame - Layout - Draw.

#include <span>

namespace Platform {

class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    virtual void Step() {}
    virtual void AfterSteps() {}
    virtual void AfterFrame() {}
    virtual void Layout() {}
    virtual void Draw() {}
};

/// Runs one frame of the given real duration through the world and the subsystems, in the order above.
void RunFrame(World& world, std::span<Subsystem* const> subsystems, double seconds);

}  // namespace Platform
