// The ground light of a tile: shade beside and under what stands on it, full light in the open, laid out as the
// lightmap is read (east to the right, north at the top).
#include <gtest/gtest.h>

#include "game/city/GroundLightBake.h"
#include "platform/content/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "support/WorldFixture.h"

namespace Velmora::Testing {
namespace {

using Platform::Vector3;

class GroundLightBakeTest : public WorldFixture {
protected:
    GroundLightBakeTest() { Platform::RegisterRenderTypes(); }

    Platform::MeshRenderer& AddBox(Platform::SceneObject& parent, const Vector3& size, const Vector3& centre) {
        Platform::SceneObject& o = world.CreateObject("Box", &parent);
        o.SetPosition(centre);
        o.AddComponent<Platform::MeshFilter>().Mesh = meshes.emplace_back(MakeBox(size, true)).get();
        return o.AddComponent<Platform::MeshRenderer>();
    }
    /// The light of the texel over a point of the ground plan.
    float LightAt(const Platform::Texture& picture, float x, float z) const {
        int px = static_cast<int>((x + 50.0f) / 100.0f * static_cast<float>(picture.Width()));
        int py = static_cast<int>((50.0f - z) / 100.0f * static_cast<float>(picture.Height()));
        return picture.GetPixel(px, py).b;
    }

    std::vector<std::unique_ptr<Platform::Mesh>> meshes;
};

TEST_F(GroundLightBakeTest, ShadeGathersBesideAndUnderWhatStandsOnTheGround) {
    Platform::SceneObject& tile = world.CreateObject("Tile");
    Platform::MeshRenderer& floor = AddBox(tile, {100.0f, 0.2f, 100.0f}, {0.0f, -0.1f, 0.0f});
    floor.LightmapIndex = 0;
    // A road laid on the floor reads the lightmap too: it is ground, and shades nothing.
    AddBox(tile, {100.0f, 0.04f, 10.0f}, {0.0f, 0.02f, 0.0f}).LightmapIndex = 0;
    // A block in the north-east and a low canopy in the south-west.
    AddBox(tile, {16.0f, 20.0f, 16.0f}, {25.0f, 10.0f, 25.0f});
    AddBox(tile, {6.0f, 0.5f, 6.0f}, {-30.0f, 3.0f, -30.0f});

    std::unique_ptr<Platform::Texture> picture = City::BakeGroundLight(tile, floor);
    ASSERT_EQ(picture->Width(), 128);
    float open = LightAt(*picture, -25.0f, 30.0f);
    float beside = LightAt(*picture, 25.0f, 15.0f);  // 2 m south of the block's wall
    float fartherOut = LightAt(*picture, 25.0f, 5.0f);
    float underCanopy = LightAt(*picture, -30.0f, -30.0f);
    EXPECT_GT(open, 0.95f);
    EXPECT_GT(LightAt(*picture, 0.0f, 0.0f), 0.9f);  // the road casts no shade of its own
    EXPECT_LT(beside, 0.8f);
    EXPECT_GT(fartherOut, beside);
    EXPECT_LT(underCanopy, 0.6f);
    // Moving the tile does not move its shade: the picture is over the floor's own plan.
    tile.SetPosition({300.0f, 0.0f, -200.0f});
    tile.SetEulerAngles({0.0f, 90.0f, 0.0f});
    std::unique_ptr<Platform::Texture> moved = City::BakeGroundLight(tile, floor);
    EXPECT_EQ(moved->Pixels(), picture->Pixels());
}

}  // namespace
}  // namespace Velmora::Testing
