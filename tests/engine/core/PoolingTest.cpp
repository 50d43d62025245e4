/*
 * Exercises the pooling manager: pools set up in the scene, pools made on first request, growth,
 * recycling, and returns at once or after a delay. The fixture loads the "Yard" scene and takes
 * the manager from it; each test then asks for copies of a template and gives them back. A copy is
 * inactive while it lies in its pool and active while it is out. Copies go out last in, first out,
 * so the names and pointers expected here depend on the exact order of the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/Pooling.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Core;
using Platform::LogLevel;
using Platform::SceneObject;

namespace Velmora::Testing {

/// Counts how often it is switched on and off.
class PoolTestProp : public Platform::Component {
public:
    int Enables = 0;
    int Disables = 0;

protected:
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

namespace {

class PoolingTest : public CoreFixture {
protected:
    PoolingTest() : CoreFixture("pooling") {
        // The constructor runs once per test, but the type registration outlives a test, so the
        // flag keeps it to one call per process. It has to come before Load, so that the scene's
        // content can use the type.
        static bool registered = false;
        if (!registered) {
            registered = true;
            Platform::RegisterType<PoolTestProp, Platform::Component>();
        }
        Load("Yard");
        pooling = PoolingManager::Instance();
    }
    // Dereferences the result unchecked, so the path must name a template in the "pooling"
    // content.
    const SceneObject& Template(std::string_view path) { return *app->Content().LoadTemplate(path); }

    PoolingManager* pooling = nullptr;
};

TEST_F(PoolingTest, WakesWithTheDesignersPoolsAndLazilyPoolsOthers) {
    ASSERT_NE(pooling, nullptr);
    // These counts hold before any copy is asked for: the pools are already filled when the
    // manager wakes.
    EXPECT_EQ(pooling->GetPool(Template("Props/Cone"))->InstanceCount(), 3u);
    EXPECT_EQ(pooling->GetPool(Template("Props/Barrel"))->InstanceCount(), 5u);
    EXPECT_EQ(pooling->GetPool(Template("Props/Crate"))->InstanceCount(), 5u);
    EXPECT_EQ(pooling->Pools()->Parent(), &pooling->Owner());

    LogCapture capture;
    const SceneObject& spark = Template("Props/Spark");
    SceneObject* first = pooling->GetInstance(spark, {1, 2, 3}, Platform::Quaternion(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Spark#9") << "ten copies, the last made goes out first";
    EXPECT_EQ(first->Position(), Platform::Vector3(1, 2, 3));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pooling->GetPool(spark)->Root());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Lazy loading SceneObject \"Spark\"."));
    // The pool exists by now, so this request adds no second lazy-loading warning.
    pooling->GetInstance(spark);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);

    pooling->RegisterTemplate(spark);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "The template has already been registered."));

    // All ten out: the pool grows by half its first count and hands out the newest copy.
    for (int i = 0; i < 8; ++i) pooling->GetInstance(spark);
    // Two copies went out above and eight in the loop, so the ten are used up. Growth adds 10 / 2
    // = 5 copies, numbered 10 to 14, and the newest, 14, goes out.
    SceneObject* grown = pooling->GetInstance(spark);
    EXPECT_EQ(grown->Name, "Spark#14");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Expanding pool for \"Spark\"."));
    EXPECT_EQ(pooling->GetPool(spark)->InstanceCount(), 15u);
}

TEST_F(PoolingTest, GivesBackTakesAgainAndRecyclesTheOldestWhenItMayNotGrow) {
    const SceneObject& shard = Template("Props/Shard");
    // Two copies and no growth: a third request has to take back a copy that is still out.
    pooling->RegisterTemplate(shard, 2, false);
    SceneObject* a = pooling->GetInstance(shard);
    SceneObject* b = pooling->GetInstance(shard);
    pooling->Dispose(*b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pooling->GetInstance(shard), b) << "the one given back last goes out first";

    LogCapture capture;
    auto* prop = a->GetComponent<PoolTestProp>();
    // Remembered as a baseline, because the copy may have been switched off before this point.
    int disables = prop->Disables;
    SceneObject* recycled = pooling->GetInstance(shard, {5, 0, 0}, Platform::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(recycled, a) << "taken longest ago";
    EXPECT_EQ(prop->Disables, disables + 1) << "switched off and on again";
    EXPECT_EQ(a->Position(), Platform::Vector3(5, 0, 0));
    // The order of taking was a, then b. Recycling a moved it behind b, so b is now the oldest and
    // is recycled in its turn.
    EXPECT_EQ(pooling->GetInstance(shard), b) << "the recycled one became the newest";
    // Recycling also tries to cancel a pending delayed return. None was pending, hence this
    // warning. Copy 1 went out first as a, so b is Shard#0.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Unable to stop dispose of \"Shard#0\""));

    pooling->Dispose(*a);
    pooling->Dispose(*a);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "already disposed. Ignoring."));
    SceneObject& stranger = World().CreateObject("Stranger");
    // An object from no pool is left active, whether returned at once or with a delay, and each
    // attempt logs one warning.
    pooling->Dispose(stranger);
    pooling->Dispose(stranger, 1.0f);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 5) << "two recycles, one double return, two strangers";
}

TEST_F(PoolingTest, DelayedReturnsCountDownInGameTime) {
    const SceneObject& cone = Template("Props/Cone");
    SceneObject* one = pooling->GetInstance(cone);
    SceneObject* two = pooling->GetInstance(cone);
    SceneObject* three = pooling->GetInstance(cone);
    pooling->Dispose(*one, 0.25f);
    pooling->Dispose(*two, 0.5f);
    TessaroCore::SetPaused(true);
    // Twenty frames make 1.25 seconds, longer than both delays, so a countdown that ignored the
    // pause would show here.
    Frames(20, 0.0625);
    EXPECT_TRUE(one->ActiveSelf()) << "no countdown while paused";
    TessaroCore::SetPaused(false);
    // Four frames make 0.25 seconds: the first delay runs out and the second is half done. Four
    // more finish the second.
    Frames(4, 0.0625);
    EXPECT_FALSE(one->ActiveSelf());
    EXPECT_TRUE(two->ActiveSelf());
    Frames(4, 0.0625);
    EXPECT_FALSE(two->ActiveSelf());

    LogCapture capture;
    pooling->StopDispose(*one);
    // The first copy out of a pool of three is the last made, number 2. Its return has already
    // happened, so there is nothing left to stop.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Unable to stop dispose of \"Cone#2\""));
    EXPECT_FALSE(one->ActiveSelf());

    // Entries that run out in the same frame all go back in it; a stopped one stays out.
    SceneObject* again = pooling->GetInstance(cone);
    SceneObject* kept = pooling->GetInstance(cone);
    pooling->Dispose(*three, 0.0625f);
    pooling->Dispose(*again, 0.0625f);
    // The same delay as the two above, so only the stop on the next line keeps this copy out.
    pooling->Dispose(*kept, 0.0625f);
    pooling->StopDispose(*kept);
    Frames(1, 0.0625);
    EXPECT_FALSE(three->ActiveSelf());
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_TRUE(kept->ActiveSelf());
}

TEST_F(PoolingTest, APoolOfOneStillGrowsAndAnEmptyFixedPoolGivesNothing) {
    const SceneObject& spark = Template("Props/Spark");
    pooling->RegisterTemplate(spark, 1, true);
    // Half of one rounds down to zero, so growth by this value alone would add nothing. The
    // request below shows that at least one copy is added.
    EXPECT_EQ(pooling->GetPool(spark)->ExpandSize, 0u);
    SceneObject* first = pooling->GetInstance(spark);
    LogCapture capture;
    SceneObject* second = pooling->GetInstance(spark);
    ASSERT_NE(second, nullptr) << "grows by one, not by none";
    EXPECT_NE(second, first);
    EXPECT_EQ(pooling->GetPool(spark)->InstanceCount(), 2u);

    const SceneObject& shard = Template("Props/Shard");
    pooling->RegisterTemplate(shard, 0, false);
    // With no copy in the pool and none out there is nothing to recycle either, so callers must
    // expect null here.
    EXPECT_EQ(pooling->GetInstance(shard), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "holds no copy and may not grow"));
}

}  // namespace
}  // namespace Velmora::Testing
