/*
 * Checks rays, sweeps and overlap queries against one fixed scene with positions that give exact
 * expected distances. The constructor lines up a box around the origin, a trigger, a target on the
 * Props layer and a wall along +z, with a kinematic crate to one side and a floor plane below. The
 * tests then narrow the result by layer mask or reach, move or add colliders between queries, or
 * bring in a mesh. Expected hits follow from box centres and half sizes, so moving an object in
 * the constructor changes numbers in several tests.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/render/MeshFilter.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace Velmora::Testing {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    QueryTest() {
        props = Layers::NameToLayer("Props");
        floor = &Ground();
        target = &StaticBox({0, 1, 5}, {1, 1, 1}, props);
        gate = &StaticBox({0, 1, 3}, {1, 1, 1});
        gate->IsTrigger = true;
        // This box encloses (0, 1, 0), where the forward rays and sweeps start, so they would
        // report it at once if shapes around the start counted.
        shell = &StaticBox({0, 1, 0}, {1, 1, 1});
        wall = &StaticBox({0, 1, 10}, {4, 4, 1});
        crate = &DynamicBox({3, 0.5f, 5}, {1, 1, 1}, 10.0f);
        // Kinematic, so that it stays in place however many frames a test runs.
        crate->IsKinematic = true;
    }

    int props = 0;
    SceneObject* floor = nullptr;
    BoxCollider* target = nullptr;
    BoxCollider* gate = nullptr;
    BoxCollider* shell = nullptr;
    BoxCollider* wall = nullptr;
    Rigidbody* crate = nullptr;
};

TEST_F(QueryTest, RaysSkipTriggersStartsInsideAndMaskedLayers) {
    const Vector3 origin{0, 1, 0};
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(origin, Math::Forward, hit));
    EXPECT_EQ(hit.Collider.Get(), target);
    // The target's near face is at z = 5 - 0.5 = 4.5. The trigger's face at 2.5 would be nearer if
    // triggers counted.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.Body.Get(), nullptr);

    // Clearing the one bit of the Props layer hides the target and leaves the wall as the nearest
    // hit.
    int withoutProps = PhysicsWorld::AllLayers & ~(1 << props);
    ASSERT_TRUE(physics->Raycast(origin, Math::Forward, hit, Math::Infinity, withoutProps));
    EXPECT_EQ(hit.Collider.Get(), wall);
    // The wall's face is at z = 9.5, half a metre past this reach.
    EXPECT_FALSE(physics->Raycast(origin, Math::Forward, hit, 9.0f, withoutProps)) << "beyond the reach";
    // A level ray at height 1 runs parallel to the floor and cannot meet it.
    EXPECT_FALSE(physics->Raycast(origin, Math::Forward, hit, Math::Infinity, Layers::GetMask({"Floor"})));

    std::vector<RaycastHit> all = physics->RaycastAll(origin, Math::Forward);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Collider.Get(), target);
    EXPECT_EQ(all[1].Collider.Get(), wall);

    // Bodies, planes and meshes.
    ASSERT_TRUE(physics->Raycast({3, 5, 5}, Math::Down, hit));
    EXPECT_EQ(hit.Body.Get(), crate);
    EXPECT_NEAR(hit.Distance, 4.0f, 1e-3f);
    ASSERT_TRUE(physics->Raycast({0, 5, 20}, Math::Down, hit));
    EXPECT_EQ(hit.Collider.Get(), floor->GetComponent<PlaneCollider>());
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-5f);
    // The ray crosses the plane at y = 0 from below without a hit and goes on to the target's
    // underside at 0.5.
    ASSERT_TRUE(physics->Raycast({0, -1, 5}, Math::Up, hit)) << "from under the ground";
    EXPECT_EQ(hit.Collider.Get(), target);

    auto mesh = std::make_unique<Mesh>();
    mesh->Vertices = {{-1, 0, 0}, {-1, 2, 0}, {1, 0, 0}, {1, 2, 0}};
    mesh->SubMeshes = {{0, 1, 2, 2, 1, 3}};  // clockwise seen from -z: facing -z
    mesh->MarkChanged();
    SceneObject& sign = world.CreateObject("Sign");
    sign.SetPosition({10, 0, 5});
    sign.AddComponent<MeshCollider>().SharedMesh = mesh.get();
    // This meets the sign at its local (0.5, 0.5), on the diagonal that both triangles share;
    // index 0 is expected there.
    ASSERT_TRUE(physics->Raycast({10.5f, 0.5f, 0}, Math::Forward, hit));
    EXPECT_EQ(hit.Collider->Owner().Name, "Sign");
    EXPECT_EQ(hit.TriangleIndex, 0);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(physics->Raycast({10.5f, 0.5f, 10}, Math::Back, hit)) << "its back face";
}

TEST_F(QueryTest, QueriesSeeMovesAndNewCollidersAtOnceAndFieldEditsFromTheNextFrame) {
    const Vector3 origin{0, 1, 0};
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(origin, Math::Forward, hit));
    EXPECT_EQ(hit.Collider.Get(), target);
    // Between two queries of one frame: moved out of the way, then a box made nearer.
    target->Owner().SetPosition({20, 1, 5});
    ASSERT_TRUE(physics->Raycast(origin, Math::Forward, hit));
    EXPECT_EQ(hit.Collider.Get(), wall);
    BoxCollider& post = StaticBox({0, 1, 7}, {1, 1, 1});
    ASSERT_TRUE(physics->Raycast(origin, Math::Forward, hit));
    EXPECT_EQ(hit.Collider.Get(), &post);
    EXPECT_NEAR(hit.Distance, 6.5f, 1e-3f);
    // The near face moves from 7 - 0.5 = 6.5 to 7 - 1.5 = 5.5. Unlike a move, this field edit is
    // checked only after a frame.
    post.Size = {1, 1, 3};
    Frames(1);
    ASSERT_TRUE(physics->Raycast(origin, Math::Forward, hit));
    EXPECT_NEAR(hit.Distance, 5.5f, 1e-3f) << "the longer box, a frame on";
}

TEST_F(QueryTest, AMeshColliderGoesQuietlyWithTheMeshItsObjectDraws) {
    auto mesh = std::make_unique<Mesh>();
    mesh->Vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}};
    mesh->SubMeshes = {{0, 1, 2}};
    mesh->MarkChanged();
    SceneObject& ramp = world.CreateObject("Ramp");
    ramp.AddComponent<MeshFilter>().Mesh = mesh.get();
    // The collider is given no mesh of its own; the object's MeshFilter holds the only one.
    ramp.AddComponent<MeshCollider>();
    Frame();
    // Capturing starts after the setup frame, so only warnings from the destruction are counted.
    LogCapture log;
    world.Destroy(ramp);
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a collider on its way out is not rebuilt";
}

TEST_F(QueryTest, SweepsAndOverlaps) {
    RaycastHit hit;
    ASSERT_TRUE(physics->SphereCast({0, 1, 0}, 0.25f, Math::Forward, hit));
    EXPECT_EQ(hit.Collider.Get(), target);
    // The distance is how far the centre travels: 4.5 less the radius of 0.25. The hit point still
    // lies on the face at 4.5.
    EXPECT_NEAR(hit.Distance, 4.25f, 0.01f);
    EXPECT_NEAR(hit.Point.z, 4.5f, 0.01f);

    ASSERT_TRUE(physics->CapsuleCast({0, 0.7f, 0}, {0, 1.3f, 0}, 0.2f, Math::Forward, hit));
    EXPECT_EQ(hit.Collider.Get(), target);
    EXPECT_NEAR(hit.Distance, 4.3f, 0.01f);
    int withoutProps = PhysicsWorld::AllLayers & ~(1 << props);
    ASSERT_TRUE(physics->CapsuleCast({0, 0.7f, 0}, {0, 1.3f, 0}, 0.2f, Math::Forward, hit, 20.0f, withoutProps));
    EXPECT_EQ(hit.Collider.Get(), wall);

    // The target's face is 0.7 m from this centre and the trigger's only 0.3 m, while the floor is
    // 1.4 m below and out of reach.
    std::vector<Collider*> near = physics->OverlapSphere({0, 1.4f, 3.8f}, 1.0f);
    ASSERT_EQ(near.size(), 1u) << "the trigger is not counted";
    EXPECT_EQ(near[0], target);
    EXPECT_TRUE(physics->OverlapSphere({0, 1.4f, 3.8f}, 1.0f, withoutProps).empty());
    near = physics->OverlapSphere({3, 0, 5}, 0.3f);
    // The sphere's centre lies on the floor and on the crate's underside. The expected order is
    // the one in which the constructor made them.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0], floor->GetComponent<PlaneCollider>());
    EXPECT_EQ(near[1], crate->Owner().GetComponent<BoxCollider>());
}

}  // namespace
}  // namespace Velmora::Testing
