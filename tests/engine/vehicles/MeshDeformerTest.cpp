/*
 * Dents small hand-made meshes through MeshDeformer and compares the drawn vertices with amounts
 * worked out by hand. The helpers put a mesh on a MeshFilter first and the deformer after it,
 * because the deformer looks for that mesh as soon as it is added. Pushes then go in through
 * DeformMesh, and results are read from the mesh the filter draws, not from the shared one it was
 * given. The last test leaves single meshes behind and lets VehicleVisuals create the deformers
 * when a car is activated.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/render/MeshFilter.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Vehicles;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace Velmora::Testing {
namespace {

class MeshDeformerTest : public VehicleFixture {
protected:
    /// A row of vertices along +x from the origin, 0.1 m apart.
    Platform::MeshFilter& RowMesh(Platform::SceneObject& object) {
        // Eight vertices run from x = 0 to x = 0.7, so index i sits i tenths of a metre from the
        // origin. The lone triangle uses the first three; the others are there to be measured.
        auto mesh = std::make_unique<Platform::Mesh>();
        for (int i = 0; i < 8; ++i) mesh->Vertices.push_back({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        mesh->SubMeshes.push_back({0, 1, 2});
        mesh->MarkChanged();
        auto& filter = object.AddComponent<Platform::MeshFilter>();
        filter.Mesh = mesh.get();
        // The filter was handed a bare pointer, so the fixture keeps the mesh alive. Moving the
        // unique_ptr leaves the mesh at the same address.
        meshes.push_back(std::move(mesh));
        return filter;
    }
    /// The row with a deformer without noise.
    MeshDeformer& Row(Platform::SceneObject& object) {
        // The mesh has to be in place before the deformer is added, or the deformer would switch
        // itself off. Zero noise makes the expected positions exact.
        RowMesh(object);
        auto& deformer = object.AddComponent<MeshDeformer>();
        deformer.DeformNoise = 0.0f;
        return deformer;
    }
    static const std::vector<Vector3>& Now(const MeshDeformer& deformer) {
        return deformer.Filter()->DrawnMesh()->Vertices;
    }

    std::vector<std::unique_ptr<Platform::Mesh>> meshes;
};

TEST_F(MeshDeformerTest, APushMovesVerticesByItsShareOfTheRadiusAndNeverPastTheMaximum) {
    Platform::SceneObject& panel = world.CreateObject("Panel");
    MeshDeformer& deformer = Row(panel);
    deformer.DeformRadius = 0.4f;
    deformer.MaxDeform = 0.12f;

    // The length of the push is what counts against the limit: 0.09 is dropped whole, while 0.1
    // below already dents.
    deformer.DeformMesh(Vector3(0.0f), {0.0f, 0.0f, -0.09f});
    EXPECT_EQ(Now(deformer), deformer.InitialVertices()) << "below 0.1 nothing moves";
    EXPECT_FALSE(deformer.Filter()->Mesh->Vertices.empty());

    // The share falls off in a straight line, 1 - distance / radius. With a radius of 0.4, vertex
    // 2 at 0.2 m gets 0.5 of the push, and vertex 4 at 0.4 m gets 0.
    deformer.DeformMesh(Vector3(0.0f), {0.0f, 0.0f, -0.1f});
    const auto& v = Now(deformer);
    EXPECT_NEAR(v[0].z, -0.1f, 1e-6f) << "the vertex at the point takes the whole push";
    EXPECT_NEAR(v[2].z, -0.05f, 1e-6f) << "halfway out, half the push";
    EXPECT_EQ(v[4].z, 0.0f) << "exactly a radius away: untouched";

    // Two more pushes add up to 0.3 at the point; the maximum holds it at 0.12, in the direction of the push.
    deformer.DeformMesh(Vector3(0.0f), {0.0f, 0.0f, -0.1f});
    deformer.DeformMesh(Vector3(0.0f), {0.0f, 0.0f, -0.1f});
    EXPECT_NEAR(Now(deformer)[0].z, -0.12f, 1e-6f);
    EXPECT_NEAR(Now(deformer)[0].x, 0.0f, 1e-6f);
    // Counted from its moved position, vertex 1 gets 0.075 and then about 0.069, so the second
    // push already takes it past 0.12.
    EXPECT_NEAR(Now(deformer)[1].z, -0.12f, 1e-6f) << "0.075 three times is past 0.12 as well";
    // Each push reaches a vertex from where it is now: one pushed away from the point gets less the next time.
    EXPECT_GT(Now(deformer)[3].z, -0.075f);
    // Vertex 3 starts 0.3 m out and gets 0.025. Its distance then grows to 0.301 and 0.304, so the
    // next shares are about 0.0247 and 0.0240, which makes 0.0737 in all instead of 0.075.
    EXPECT_LT(Now(deformer)[3].z, -0.07f);
    EXPECT_EQ(deformer.Filter()->Mesh->Vertices, deformer.InitialVertices()) << "the shared mesh is untouched";

    // Dents go into a mesh of the filter's own, so repairing has the untouched starting positions
    // to return to.
    deformer.Repair();
    EXPECT_EQ(Now(deformer), deformer.InitialVertices());
}

TEST_F(MeshDeformerTest, PointAndForceAreTakenIntoTheMeshSpaceAndAMirroredMeshIsPushedTheSameWay) {
    struct Case {
        Vector3 Scale;
        float WantZ;  ///< where the vertex at the point ends, in mesh space
    };
    // Doubling the scale must not halve the dent, since the amount is in mesh units. With z
    // mirrored, the mesh's -z points along world +x, so the same world push has to end at -0.1.
    const Case cases[] = {{{1, 1, 1}, 0.1f}, {{2, 2, 2}, 0.1f}, {{1, 1, -1}, -0.1f}};
    for (const Case& c : cases) {
        Platform::SceneObject& panel = world.CreateObject("Panel");
        panel.SetPose({3.0f, 1.0f, 0.0f}, Math::Euler(0.0f, 90.0f, 0.0f));
        panel.SetLocalScale(c.Scale);
        MeshDeformer& deformer = Row(panel);
        // Along world +x, which is the panel's own +z; a force is a direction, its scale does not count.
        deformer.DeformMesh(panel.TransformPoint(Vector3(0.0f)), {0.1f, 0.0f, 0.0f});
        EXPECT_NEAR(Now(deformer)[0].z, c.WantZ, 1e-5f) << c.Scale.x << " " << c.Scale.z;
        // A force left in world space would show up here as a shift along x.
        EXPECT_NEAR(Now(deformer)[0].x, 0.0f, 1e-5f);
    }
}

TEST_F(MeshDeformerTest, NoiseHasItsLengthAndAMeshlessDeformerSwitchesItselfOff) {
    Platform::SceneObject& panel = world.CreateObject("Panel");
    MeshDeformer& deformer = Row(panel);
    deformer.DeformNoise = 0.005f;
    // The point is far from the whole row, so this also shows that noise is not added to vertices
    // the push does not reach.
    deformer.DeformMesh(Vector3(10.0f), {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Now(deformer), deformer.InitialVertices()) << "nothing within the radius";
    deformer.DeformMesh(Vector3(0.0f), {0.0f, 0.0f, 0.1f});
    // The vertex at the point takes the full push of 0.1 along z; whatever is left after
    // subtracting it is the noise.
    const Vector3 noise = Now(deformer)[0] - Vector3(0.0f, 0.0f, 0.1f);
    EXPECT_NEAR(Math::Magnitude(noise), 0.005f, 1e-5f);

    Platform::SceneObject& bare = world.CreateObject("Bare");
    bare.AddComponent<Platform::MeshFilter>();
    LogCapture capture;
    // The capture has to be listening before this line, because the warning comes while the
    // component is being added.
    auto& off = bare.AddComponent<MeshDeformer>();
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning,
                                 "Disabling MeshDeformer because the associated MeshFilter has no mesh."));
    EXPECT_FALSE(off.Enabled());
    // Both calls must do nothing on a disabled deformer; the check after them shows that no mesh
    // was made for the filter.
    off.DeformMesh(Vector3(0.0f), {0.0f, 0.0f, 1.0f});
    off.Repair();
    EXPECT_FALSE(bare.GetComponent<Platform::MeshFilter>()->HasOwnMesh());
}

TEST_F(MeshDeformerTest, CopiesOfACornerMoveTogetherAndTheWorldsDrawsAreLeftAlone) {
    // Two flat-shaded faces with their own copies of the edge they share.
    auto mesh = std::make_unique<Platform::Mesh>();
    const Vector3 a(0, 0, 0), b(0.2f, 0, 0), c(0.2f, 0.2f, 0), d(0, 0.2f, 0);
    // Corner a is stored at indices 0 and 3, and corner c at 2 and 4. If copies of a corner got
    // different noise, the faces would come apart along the shared edge.
    mesh->Vertices = {a, b, c, a, c, d};
    mesh->SubMeshes.push_back({0, 1, 2, 3, 4, 5});
    mesh->MarkChanged();
    Platform::SceneObject& panel = world.CreateObject("Panel");
    panel.AddComponent<Platform::MeshFilter>().Mesh = mesh.get();
    meshes.push_back(std::move(mesh));
    auto& deformer = panel.AddComponent<MeshDeformer>();
    deformer.DeformNoise = 0.01f;
    // A copy of the generator in its present state. Its next number matches the world's at the end
    // only if the dents drew nothing in between.
    Platform::Random untouched = world.Random;
    for (int hit = 0; hit < 3; ++hit) deformer.DeformMesh(Vector3(0.1f, 0.1f, 0.0f), {0.0f, 0.0f, 0.2f});
    const auto& v = Now(deformer);
    EXPECT_NE(v[0], a);
    EXPECT_EQ(v[0], v[3]);
    EXPECT_EQ(v[2], v[4]);
    // The hit is at the centre of the square, equally far from b and d, so without noise both
    // would be displaced alike.
    EXPECT_NE(v[1] - b, v[5] - d) << "each corner still has noise of its own";
    EXPECT_EQ(world.Random.NextUInt(), untouched.NextUInt()) << "dents draw nothing from the world";
}

TEST_F(MeshDeformerTest, TheVisualsPutADeformerOnEachBodyMeshAndReportTheMissingOnes) {
    Platform::SceneObject& root = world.CreateObject("Saloon");
    // The car is assembled while inactive, so binding waits until the meshes and settings are
    // filled in.
    root.SetActive(false);
    root.AddComponent<Platform::Rigidbody>();
    Platform::SceneObject& shell = world.CreateObject("Shell", &root);
    Platform::MeshFilter& shellMesh = RowMesh(shell);
    shell.AddComponent<Platform::MeshRenderer>();
    Platform::SceneObject& glass = world.CreateObject("Glass", &root);
    glass.AddComponent<Platform::MeshRenderer>();
    auto& visuals = root.AddComponent<VehicleVisuals>();
    visuals.DeformMeshes = true;
    visuals.MaxDeform = 0.3f;
    // The null entry keeps its place in the results: the deformer list has two slots, the second
    // empty, so indices still match BodyMeshes.
    visuals.BodyMeshes = {&shellMesh, nullptr};
    root.AddComponent<DrivenCar>();
    LogCapture capture;
    root.SetActive(true);

    EXPECT_EQ(visuals.MeshRenderers().size(), 2u);
    ASSERT_EQ(visuals.MeshDeformers().size(), 2u);
    ASSERT_TRUE(visuals.MeshDeformers()[0]);
    EXPECT_EQ(&visuals.MeshDeformers()[0]->Owner(), &shell);
    EXPECT_FLOAT_EQ(visuals.MeshDeformers()[0]->MaxDeform, 0.3f);
    EXPECT_FALSE(visuals.MeshDeformers()[1]);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "Missing body mesh reference for car Saloon. "));

    // Nothing named at all: said once, nothing made.
    Platform::SceneObject& other = world.CreateObject("Van");
    other.SetActive(false);
    auto& empty = other.AddComponent<VehicleVisuals>();
    empty.DeformMeshes = true;
    other.AddComponent<DrivenCar>();
    // Drops the Saloon's warnings, so that the count below covers the Van alone.
    capture.Clear();
    other.SetActive(true);
    EXPECT_EQ(capture.Count(Platform::LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "Meshes not set in car visuals for car Van."));
    EXPECT_TRUE(empty.MeshDeformers().empty());
}

}  // namespace
}  // namespace Velmora::Testing
