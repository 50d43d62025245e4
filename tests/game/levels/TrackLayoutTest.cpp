// The three tracks laid out from their centre lines: a closed racing line with nodes 20 to 60 m apart and clear
// lines between them, checkpoints across the whole road in driving order with the last on the start line, a
// starting grid behind it, and a map drawn from the same line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/Game.h"
#include "game/gameplay/track/TrackLayout.h"
#include "game/gameplay/track/TrackLine.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {
namespace {

using Gameplay::Track::TrackLayout;
using Gameplay::Track::TrackLine;
using Platform::Vector3;

/// Flat distance from a point to the nearest stretch of the line's curve, and how far along the line that is.
std::pair<float, float> Nearest(const TrackLine& line, const Vector3& point) {
    // Projects the point onto each stretch of the curve in turn and keeps the closest. An empty
    // curve returns a distance of 1e9, which fails the limits the tests set.
    const auto& curve = line.Curve();
    float best = 1e9f, along = 0.0f, at = 0.0f;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        // The remainder joins the last point back to the first, so the closing stretch of the loop
        // is measured too.
        Vector3 a = curve[i], b = curve[(i + 1) % curve.size()];
        Vector3 ab(b.x - a.x, 0.0f, b.z - a.z), ap(point.x - a.x, 0.0f, point.z - a.z);
        // The fraction of the stretch at which the point's foot lies, held to its ends; the tiny
        // minimum avoids a division by zero where two points coincide. From (0,0,0) to (10,0,0)
        // with the point at (4,0,3), it is 40 / 100 = 0.4, so the distance is 3 and the place 4 m
        // along.
        float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        float d = glm::length(ap - ab * t);
        // On equal distances the earlier stretch wins. Around the start, where the loop closes, a
        // point may be reported near 0 or near the full length.
        if (d < best) {
            best = d;
            at = along + glm::length(ab) * t;
        }
        along += Platform::Math::Distance(a, b);
    }
    return {best, at};
}

// The parameter is a track's name, used as its folder under Tracks/. Each test gets its own
// application and its own temporary folder.
class TrackLayoutTest : public testing::TestWithParam<const char*> {
protected:
    // A failed start throws, because a fatal gtest assertion cannot be used in a constructor. The
    // loaded line is not checked here, so each test asserts it before use.
    TrackLayoutTest() {
        RegisterGameTypes();
        app = std::make_unique<Platform::Application>(GameOptions(data));
        if (!app->Start()) throw std::runtime_error(app->Error());
        line = app->Content().Load<TrackLine>(std::string("Tracks/") + GetParam() + "/Line");
    }

    /// A course laid out from the line as a race's template lays it: nodes, checkpoints and grid.
    TrackLayout& LayCourse() {
        // The fixture keeps the template, because the layout is only given a reference to it and
        // LayCourse returns before the tests have finished with the course.
        checkpoint = std::make_unique<Platform::SceneObject>("Checkpoint");
        checkpoint->AddComponent<Platform::BoxCollider>().IsTrigger = true;
        Platform::World& world = app->GetWorld();
        Platform::SceneObject& root = world.CreateObject("Course");
        // The course stays inactive while its parts are wired up, because the layout does its work
        // on activation and would otherwise find no line, path or grid.
        root.SetActive(false);
        auto& layout = root.AddComponent<TrackLayout>();
        layout.Line = Platform::Ref<TrackLine>(line);
        // The race's own node spacing, where it sets one.
        if (Platform::SceneObject* race = app->Content().LoadTemplate(std::string("Tracks/") + GetParam() + "/Race"))
            if (auto* raced = race->GetComponent<TrackLayout>()) layout.NodeSpacing = raced->NodeSpacing;
        layout.Path = Platform::Ref<Platform::SceneObject>(&world.CreateObject("Path", &root));
        layout.Checkpoints = Platform::Ref<Platform::SceneObject>(&world.CreateObject("Checkpoints", &root));
        layout.CheckpointTemplate = Platform::Ref<Platform::SceneObject>(checkpoint.get());
        layout.Grid = Platform::Ref<Platform::SceneObject>(&world.CreateObject("Grid", &root));
        // Lays the nodes, checkpoints and grid under the objects assigned above, so they can be
        // read as soon as this method returns.
        root.SetActive(true);
        return layout;
    }

    // Declared before the application so that it is created first and removed last; the
    // application uses this folder for as long as it lives.
    TempFolder data;
    std::unique_ptr<Platform::Application> app;
    std::unique_ptr<Platform::SceneObject> checkpoint;
    TrackLine* line = nullptr;
};

TEST_P(TrackLayoutTest, RacingLineIsAClosedLoopOfNodes20To60MetresApartWithClearLinesBetween) {
    ASSERT_NE(line, nullptr);
    TrackLayout& layout = LayCourse();
    const Platform::SceneObject& path = *layout.Path;
    ASSERT_GE(path.ChildCount(), 8u);
    float half = line->Width * 0.5f;
    // The node after the last is node 0, so the stretch that closes the loop must keep the same
    // limits as the others.
    for (std::size_t i = 0; i < path.ChildCount(); ++i) {
        Vector3 a = path.Child(i).Position(), b = path.Child((i + 1) % path.ChildCount()).Position();
        float gap = Platform::Math::Distance(a, b);
        EXPECT_GE(gap, 20.0f) << "nodes " << i << " and " << i + 1;
        EXPECT_LE(gap, 60.0f) << "nodes " << i << " and " << i + 1;
        // A driver heading straight for the next node stays on the road.
        for (int k = 1; k < 10; ++k) {
            // Nine points at tenths of the straight line between two nodes, so on a 40 m gap the
            // road is tested every 4 m. A chord that cuts the inside of a bend shows up here.
            Vector3 on = a + (b - a) * (static_cast<float>(k) / 10.0f);
            EXPECT_LT(Nearest(*line, on).first, half) << "between nodes " << i << " and " << i + 1;
        }
    }
}

TEST_P(TrackLayoutTest, CheckpointsSpanTheRoadInDrivingOrderAndTheLastIsTheStartLine) {
    ASSERT_NE(line, nullptr);
    TrackLayout& layout = LayCourse();
    const Platform::SceneObject& checkpoints = *layout.Checkpoints;
    ASSERT_GE(checkpoints.ChildCount(), 4u);
    // Below any possible distance, so a first checkpoint at 0 m would still count as coming after
    // it.
    float previous = -1.0f;
    for (std::size_t i = 0; i < checkpoints.ChildCount(); ++i) {
        const Platform::SceneObject& cp = checkpoints.Child(i);
        auto* box = cp.GetComponent<Platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger);
        // The checkpoint faces along the road, so its x size runs across it. Anything narrower
        // than the road would let a car drive past without touching the trigger.
        EXPECT_GE(box->Size.x, line->Width) << cp.Name;
        EXPECT_FLOAT_EQ(box->Size.z, 3.0f) << cp.Name;
        auto [off, along] = Nearest(*line, cp.Position());
        EXPECT_LT(off, 0.5f) << cp.Name << " lies on the centre line";
        // Facing along the road, so that a car respawned there drives on.
        Vector3 forward = line->PoseAt(along).Forward;
        // The dot product of the two directions is the cosine of the angle between them, so 0.95
        // allows about 18 degrees.
        EXPECT_GT(glm::dot(cp.Forward(), forward), 0.95f) << cp.Name;
        // The last checkpoint lies where the loop closes, and its distance along the line may read
        // as nearly 0 or nearly a full lap. It is therefore compared by position and left out of
        // the order check.
        bool last = i + 1 == checkpoints.ChildCount();
        if (last) {
            EXPECT_LT(Platform::Math::Distance(cp.Position(), line->PoseAt(0.0f).Position), 0.5f);
        } else {
            EXPECT_GT(along, previous) << cp.Name << " comes after the one before";
            previous = along;
        }
    }
}

TEST_P(TrackLayoutTest, StartingGridLiesOnTheRoadBehindTheStartLine) {
    ASSERT_NE(line, nullptr);
    TrackLayout& layout = LayCourse();
    const Platform::SceneObject& grid = *layout.Grid;
    ASSERT_EQ(grid.ChildCount(), 8u);
    Vector3 start = line->PoseAt(0.0f).Position, forward = line->PoseAt(0.0f).Forward;
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
        Vector3 place = grid.Child(i).Position();
        // The dot product with the driving direction is the signed distance past the start line,
        // negative behind it, so each place must be more than 5 m back.
        EXPECT_LT(glm::dot(place - start, forward), -5.0f) << "slot " << i;
        // Leaves 1.5 m to the road's edge for the car's own width: on a road 12 m wide, the place
        // must be within 4.5 m of the centre line.
        EXPECT_LT(Nearest(*line, place).first, line->Width * 0.5f - 1.5f) << "slot " << i;
        // Compares each place with the earlier ones only, which covers every pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(Platform::Math::Distance(place, grid.Child(j).Position()), 4.0f) << i << " and " << j;
        }
    }
}

TEST_P(TrackLayoutTest, TheLineIsAlsoTheTracksMap) {
    ASSERT_NE(line, nullptr);
    // The same path was loaded as a TrackLine by the constructor; asked for as a sprite, it has to
    // give the map.
    auto* sprite = app->Content().Load<Platform::Sprite>(std::string("Tracks/") + GetParam() + "/Line");
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->Texture);
    const Platform::Texture& map = *sprite->Texture;
    EXPECT_EQ(map.Width(), line->MapSize);
    EXPECT_EQ(map.Height(), line->MapSize);
    EXPECT_LT(map.GetPixel(0, 0).a, 0.05f) << "the corner is clear";
    // A point halfway round, mapped as the ground square is: drawn.
    float side = line->MapSide();
    Vector3 centre = line->MapCentre(), start = line->PoseAt(line->Length() * 0.5f).Position;
    // Measured from the low-x edge of the map square: with a side of 200 centred on 0 and a map
    // 512 pixels wide, x = 50 gives 150 / 200 * 512 = 384.
    int x = static_cast<int>((start.x - (centre.x - side * 0.5f)) / side * static_cast<float>(map.Width()));
    // Rows run down from the high-z edge, so z is turned over: in the same square, z = 50 gives
    // (100 - 50) / 200 * 512 = 128.
    int y = static_cast<int>(((centre.z + side * 0.5f) - start.z) / side * static_cast<float>(map.Height()));
    EXPECT_GT(map.GetPixel(x, y).a, 0.9f);
}

// A further track needs its name here, and a Line under its folder in Tracks/, to go through all
// the tests above.
INSTANTIATE_TEST_SUITE_P(Tracks, TrackLayoutTest, testing::Values("Oval", "Figure8", "Quarry"));

// Runs on a bare world without an application, so it registers the types itself before it creates
// any objects.
TEST(TrackLayoutFaults, ALineOfTooFewPointsWarnsAndLaysNothing) {
    Platform::RegisterSceneTypes();
    RegisterGameTypes();
    Platform::World world;
    TrackLine line;
    // Two points cannot enclose a loop, so there is no course to build from them.
    line.Points = {{0, 0, 0}, {50, 0, 0}};
    Platform::SceneObject& root = world.CreateObject("Course");
    root.SetActive(false);
    auto& layout = root.AddComponent<TrackLayout>();
    layout.Line = Platform::Ref<TrackLine>(&line);
    layout.Path = Platform::Ref<Platform::SceneObject>(&world.CreateObject("Path", &root));
    // Has to exist before the activation below, since that is when the layout looks at the line
    // and warns.
    LogCapture log;
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no track is laid"));
    EXPECT_EQ(layout.Path->ChildCount(), 0u);
    EXPECT_EQ(line.GetSprite(), nullptr) << "no map either";
}

}  // namespace
}  // namespace Velmora::Testing
