#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/content/Shapes.h"

using namespace Platform;
using namespace Platform::Shapes;

namespace {

/// Every face of a shape around the origin faces away from it.
void ExpectOutward(const Mesh& mesh, const Vector3& inside, const char* what) {
    ASSERT_GT(mesh.TriangleCount(), 0u) << what;
    int wrong = 0;
    const auto& indices = mesh.SubMeshes[0];
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        Vector3 a = mesh.Vertices[indices[i]], b = mesh.Vertices[indices[i + 1]], c = mesh.Vertices[indices[i + 2]];
        Vector3 n = Math::Cross(b - a, c - a);
        if (Math::Dot(n, (a + b + c) / 3.0f - inside) < 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": faces pointing inward";
}

TEST(Shapes, FacesPointOutward) {
    Box box;
    box.Size = {2, 1, 4};
    box.Spacing = 0.2f;
    auto boxMesh = Build(box);
    ExpectOutward(*boxMesh, {0, 0, 0}, "box");
    // 2 x 1 x 4 at 0.2 m: 10 x 5, 10 x 20 and 5 x 20 cells on each pair of faces.
    EXPECT_EQ(boxMesh->TriangleCount(), 2u * 2u * (50u + 200u + 100u));

    Lathe cylinder;
    cylinder.Profile = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
    ExpectOutward(*Build(cylinder), {0, 1, 0}, "lathe about Y");
    cylinder.Axis = "X";
    ExpectOutward(*Build(cylinder), {1, 0, 0}, "lathe about X");

    Extrusion wedge;
    wedge.Outline = {{0, 0}, {0, 1}, {2, 0}};  // clockwise
    wedge.Depth = 1;
    ExpectOutward(*Build(wedge), {0.6f, 0.3f, 0}, "extrusion");
    wedge.Axis = "X";
    ExpectOutward(*Build(wedge), {0, 0.3f, 0.6f}, "extrusion along X");

    Loft body;
    body.Mirror = true;
    for (float z : {-2.0f, 0.0f, 2.0f}) body.Sections.push_back({z, {{0, 1}, {1, 0.8f}, {1, -0.8f}, {0, -1}}});
    auto bodyMesh = Build(body);
    ExpectOutward(*bodyMesh, {0, 0, 0}, "mirrored loft");
    EXPECT_FLOAT_EQ(bodyMesh->GetBounds().Min().x, -1.0f);

    Strip barrier;
    barrier.Path = {{0, 0, 0}, {0, 0, 10}};
    barrier.Profile = {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}};
    ExpectOutward(*Build(barrier), {0, 0.5f, 5}, "strip");
}

TEST(Shapes, BoxesLeaveOutTheirHiddenFaces) {
    Box block;
    block.Size = {1, 0.5f, 2};
    block.Spacing = 0.5f;  // 2 x 1, 2 x 4 and 1 x 4 cells on the pairs of faces
    block.Hidden = {BoxFace::Bottom, BoxFace::Back};
    auto mesh = Build(block);
    // Left and right 4 cells each, the top 8, the front 2.
    EXPECT_EQ(mesh->TriangleCount(), 2u * (4u + 4u + 8u + 2u));
    ExpectOutward(*mesh, {0, 0, 0}, "open box");
    for (const Vector3& n : mesh->Normals) {
        EXPECT_GT(n.y, -0.5f) << "no face looks down";
        EXPECT_GT(n.z, -0.5f) << "no face looks back";
    }
}

TEST(Shapes, LoftStepsAtOneZFaceTheWayTheBodyGrows) {
    // A low box behind a tall one, the step between them at z = 0: its faces look back, the flat parts of the
    // two sections that meet there leave nothing. A corner given twice (as merged points are) adds nothing.
    Loft body;
    body.Mirror = true;
    for (auto [z, top] : {std::pair{-1.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
        body.Sections.push_back({z, {{0, top}, {1, top}, {1, top}, {1, -0.5f}, {0, -0.5f}}});
    }
    auto mesh = Build(body);
    ExpectOutward(*mesh, {0, 0.25f, 0.5f}, "stepped loft");
    // Six sides a band, two triangles each, on both plain bands; the step keeps its top (two quads); two whole
    // caps of four triangles.
    EXPECT_EQ(mesh->TriangleCount(), 12u + 4u + 12u + 8u);

    // The same step the other way round faces forward.
    std::reverse(body.Sections.begin(), body.Sections.end());
    for (auto& section : body.Sections) section.Z = -section.Z;
    ExpectOutward(*Build(body), {0, 0.25f, -0.5f}, "stepped loft, reversed");
}

TEST(Shapes, StripsMapTexturesAlongTheirPath) {
    Strip road;
    road.Path = {{0, 0, 0}, {0, 0, 20}};
    road.Profile = {{-4, 0}, {4, 0}};
    road.Spacing = 5;
    road.Flat = false;
    auto mesh = Build(road);
    EXPECT_EQ(mesh->TriangleCount(), 8u);
    float maxV = 0;
    for (const Vector2& uv : mesh->Uvs) maxV = std::max(maxV, uv.y);
    EXPECT_FLOAT_EQ(maxV, 20.0f);
    for (const Vector3& n : mesh->Normals) EXPECT_GT(n.y, 0.99f);
}

}  // namespace
