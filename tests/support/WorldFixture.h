#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Registry.h"
#include "platform/scene/Subsystem.h"
#include "platform/scene/World.h"

namespace Velmora::Testing {

/// A bare world driven through the frame stages in order, without a window, physics or sound.
class WorldFixture : public testing::Test {
protected:
    WorldFixture() { Platform::RegisterSceneTypes(); }

    /// One frame through the world and whatever subsystems the test added, in the application's order.
    void Frame(double seconds = 0.02) { Platform::RunFrame(world, subsystems, seconds); }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    Platform::World world;
    std::vector<Platform::Subsystem*> subsystems;
};

}  // namespace Velmora::Testing
