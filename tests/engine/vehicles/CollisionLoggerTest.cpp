#include <gtest/gtest.h>

#include "engine/vehicles/damage/CollisionLogger.h"
#include "support/WorldFixture.h"

using TessaroEngine::Vehicles::CollisionLogger;

namespace Velmora::Testing {
namespace {

class CollisionLoggerTest : public WorldFixture {
protected:
    // Away from time 0, where "an interval since the last cleanup" cannot have passed yet.
    CollisionLoggerTest() {
        world.Time.MaximumDeltaTime = 1.0f;
        Wait(1.0);
    }
    /// Advances game time by whole quarters of a second, which add up exactly.
    void Wait(double seconds) {
        for (double left = seconds; left > 0.0; left -= 0.25) Frame(0.25);
    }

    Platform::SceneObject& a = world.CreateObject("A");
    Platform::SceneObject& b = world.CreateObject("B");
    Platform::SceneObject& c = world.CreateObject("C");
};

TEST_F(CollisionLoggerTest, PairsAreDirectionalAndAgeOutAfterTheirLifetime) {
    CollisionLogger log;
    log.RegisterCollision(a, b);
    EXPECT_TRUE(log.HasRecentCollision(a, b, true));
    EXPECT_FALSE(log.HasRecentCollision(b, a, true)) << "B may still log its own hit from A";
    EXPECT_TRUE(log.HasRecentCollision(b, a, false));
    EXPECT_FALSE(log.HasRecentCollision(a, c, false));

    Wait(0.25);
    EXPECT_TRUE(log.HasRecentCollision(a, b, true));
    Wait(0.5);
    EXPECT_FALSE(log.HasRecentCollision(a, b, true));
    EXPECT_EQ(log.Entries().size(), 1u) << "too old to count, but no cleanup is due yet";
}

TEST_F(CollisionLoggerTest, AnEntryExactlyALifetimeOldIsRecentUntilACleanupRuns) {
    CollisionLogger log;
    log.RegisterCollision(a, b);
    // The registration made a cleanup due; this query runs it (nothing is old yet) and starts the interval.
    EXPECT_TRUE(log.HasRecentCollision(a, b, true));
    Wait(0.5);
    EXPECT_TRUE(log.HasRecentCollision(a, b, true)) << "no cleanup within the interval: 0.5 s counts as recent";
    EXPECT_EQ(log.Entries().size(), 1u);

    log.ResetCleanupTime();
    EXPECT_FALSE(log.HasRecentCollision(a, b, true)) << "the due cleanup removes an entry of exactly 0.5 s first";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CollisionLoggerTest, CleanupKeepsTheOrderOfTheYoungerEntriesAndRunsAfterEachInterval) {
    CollisionLogger log(1.0f, 0.5f);
    log.RegisterCollision(a, b);
    Wait(0.25);
    log.RegisterCollision(b, c);
    log.RegisterCollision(c, a);
    Wait(0.25);
    log.Cleanup();
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Obj1.Get(), &b);
    EXPECT_EQ(log.Entries()[1].Obj1.Get(), &c);

    // Quiet for more than the interval: the next query cleans on its own.
    Wait(1.25);
    EXPECT_FALSE(log.HasRecentCollision(b, c, true));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace Velmora::Testing
