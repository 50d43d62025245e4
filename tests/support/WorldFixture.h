#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace Velmora::Testing {

/// A bare world driven through the frame stages in order, without a window, physics or sound.
class WorldFixture : public testing::Test {
protected:
    WorldFixture() { Platform::RegisterSceneTypes(); }

    void Frame(double seconds = 0.02) {
        int steps = world.Time.BeginFrame(seconds);
        world.RunStarts();
        for (int i = 0; i < steps; ++i) {
            world.Time.BeginStep();
            world.RunStep();
            world.Time.EndStep();
            world.Routines.RunAfterStep();
        }
        world.RunFrame();
        world.RunRoutines();
        world.RunLate();
        world.RunEndOfFrame();
        world.ProcessDestruction();
        world.ProcessSceneLoads();
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    Platform::World world;
};

}  // namespace Velmora::Testing
