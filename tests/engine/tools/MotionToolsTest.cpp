/*
 * Checks curves, fades, pulses, a rolling text counter and small maths helpers against values
 * worked out by hand. Run starts a routine on a host component, steps the world in frames of a
 * sixteenth of a second and collects what the callback receives, so a test can judge the number,
 * order and last of the values. Tests of text and scale start their routines themselves and read
 * the host between frames. The maths test at the end needs no world and uses no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tools/MathTools.h"
#include "engine/tools/MotionTools.h"
#include "support/WorldFixture.h"

using namespace TessaroEngine::Tools;

namespace Velmora::Testing {
namespace {

// A power of two, so a float holds it and its sums exactly: eight frames make precisely 0.5 and
// the frame counts below don't hang on rounding.
constexpr double Sixteenth = 0.0625;

class MotionToolsTest : public WorldFixture {
protected:
    // One frame first, so that the frame time routines read when they start is a sixteenth too.
    MotionToolsTest() : host(world.CreateObject("Host").AddComponent<Platform::TextMesh>()) { Frame(Sixteenth); }

    /// Runs a routine on the host, noting every value and the frames it ran for.
    std::vector<float> Run(Platform::Routine (*make)(float, CurveTools::Callback), float duration, int limit = 200) {
        // The callback writes into this local by reference, so the routine has to be over before
        // Run returns.
        std::vector<float> values;
        Platform::RoutineHandle handle = host.StartRoutine(make(duration, [&](float v) { values.push_back(v); }));
        // The limit ends the loop for a routine that doesn't finish; 200 frames are 12.5 s against
        // the half second asked for here.
        for (int i = 0; i < limit && handle.IsRunning(); ++i) Frame(Sixteenth);
        EXPECT_FALSE(handle.IsRunning());
        return values;
    }

    Platform::TextMesh& host;
};

TEST_F(MotionToolsTest, CurvesHaveTheirShape) {
    EXPECT_NEAR(CurveTools::GetCurveValue(CurveType::RiseFall, 0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(CurveTools::GetCurveValue(CurveType::RiseFall, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(CurveTools::GetCurveValue(CurveType::FallRise, 0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(CurveTools::GetCurveValue(CurveType::Rise, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(CurveTools::GetCurveValue(CurveType::Fall, 1.0f), 0.0f, 1e-6f);
    // A value outside the enumeration gives 0 rather than failing.
    EXPECT_EQ(CurveTools::GetCurveValue(static_cast<CurveType>(7), 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(CurveTools::BiasOne(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(MotionTools::CurveSmoothInOut().Evaluate(0.5f), 0.5f);
    // Smoothstep, 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(MotionTools::CurveSmoothInOut().Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-5f);
}

TEST_F(MotionToolsTest, FadesRunTheirTimeAndEndOnTheirExactValue) {
    std::vector<float> in = Run(&CurveTools::FadeIn, 0.5f);
    ASSERT_EQ(in.size(), 9u) << "eight frames of a sixteenth, then the end";
    EXPECT_EQ(in.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
    EXPECT_EQ(in.back(), 1.0f);
    std::vector<float> out = Run(&CurveTools::FadeOut, 0.5f);
    EXPECT_EQ(out.front(), 1.0f);
    EXPECT_EQ(out.back(), 0.0f);

    // No time at all: the end value at once, never a NaN.
    EXPECT_EQ(Run(&CurveTools::FadeIn, 0.0f), std::vector<float>{1.0f});
    EXPECT_EQ(Run(&CurveTools::FadeOut, 0.0f), std::vector<float>{0.0f});
    EXPECT_EQ(Run(&MotionTools::PulsateOnce, 0.0f), std::vector<float>{0.0f});
}

TEST_F(MotionToolsTest, APulseRisesToOneHalfwayAndFallsBack) {
    std::vector<float> values = Run(&MotionTools::PulsateOnce, 0.5f);
    ASSERT_GE(values.size(), 8u);
    EXPECT_LE(values.size(), 10u) << "about half a second of sixteenths";
    auto peak = std::max_element(values.begin(), values.end());
    EXPECT_NEAR(*peak, 1.0f, 1e-5f);
    // The first value is already one frame in, so index 3 stands at 4/16 = 0.25 s, half of the
    // duration. Fades differ: they report their start value first.
    EXPECT_EQ(peak - values.begin(), 3) << "the fourth step is at a quarter of a second";
    EXPECT_LT(values.back(), 0.2f);

    int calls = 0;
    Platform::RoutineHandle endless = host.StartRoutine(MotionTools::Pulsate(0.25f, INFINITY, [&](float) { ++calls; }));
    Frames(100, Sixteenth);
    EXPECT_TRUE(endless.IsRunning());
    EXPECT_EQ(calls, 101) << "once as it starts, then once a frame";
}

TEST_F(MotionToolsTest, ACounterRollsToItsValueAndLeavesOtherTextAlone) {
    host.Text = " 120 ";
    std::vector<int> shown;
    Platform::RoutineHandle roll = host.StartRoutine(TextMeshTools::RollCounter(Platform::Ref(host), 200, 0.5f));
    while (roll.IsRunning()) {
        // Read before the frame is stepped, so the first entry is the text as the routine's start
        // left it, still 120. The padding in " 120 " doesn't matter to stoi, which skips leading
        // blanks and stops at the trailing one.
        shown.push_back(std::stoi(host.Text));
        Frame(Sixteenth);
    }
    EXPECT_EQ(host.Text, "200");
    EXPECT_EQ(shown.front(), 120);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.size(), 6u);

    // The comma keeps this from being a plain number, so the counter must not touch it. Ten frames
    // are 0.625 s, longer than the roll would last.
    host.Text = "1,200";
    host.StartRoutine(TextMeshTools::RollCounter(Platform::Ref(host), 5, 0.5f));
    Frames(10, Sixteenth);
    EXPECT_EQ(host.Text, "1,200");

    Platform::RoutineHandle pulse = host.StartRoutine(
        TextMeshTools::Pulsate(Platform::Ref(host), Platform::Vector3(1), Platform::Vector3(2), 0.5f));
    float largest = 0.0f;
    while (pulse.IsRunning()) {
        Frame(Sixteenth);
        largest = std::max(largest, host.Owner().LocalScale().x);
    }
    // The peak at 0.25 s falls on a frame boundary, so the full scale of 2 is really seen and not
    // stepped over.
    EXPECT_NEAR(largest, 2.0f, 1e-4f);
    EXPECT_LT(host.Owner().LocalScale().x, 1.2f);
}

TEST(MathToolsTest, NumbersVectorsAndTransformSnapshots) {
    // An empty range, from 2 to 2, gives 0 instead of a division by zero.
    EXPECT_EQ(MathTools::InverseLerpUnclamped(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(MathTools::InverseLerpUnclamped(0, 10, 15), 1.5f);
    // The second argument is a dead zone: 0.0005 lies within 0.001 and counts as 0, while -0.002
    // lies outside and keeps its sign.
    EXPECT_EQ(MathTools::Sign(0.0005f, 0.001f), 0);
    EXPECT_EQ(MathTools::Sign(-0.002f, 0.001f), -1);
    EXPECT_EQ(MathTools::Sign(-7), -1);
    EXPECT_FLOAT_EQ(MathTools::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(VectorTools::LerpUnclamped({0, 0}, {2, 4}, 1.5f), Platform::Vector2(3, 6));

    TransformData from{{0, 0, 0}, Platform::Math::Euler({0, 10, 0}), {1, 1, 1}};
    TransformData to{{4, 0, 0}, Platform::Math::Euler({0, 90, 0}), {2, 2, 2}};
    // Unlike the unclamped helpers above, this one stops at the end: 1.5 gives the target itself,
    // not x = 6.
    TransformData past = TransformData::Lerp(from, to, 1.5f);
    EXPECT_EQ(past.Position, to.Position);
    EXPECT_EQ(past.Scale, to.Scale);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(past.Rotation, to.Rotation)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace Velmora::Testing
