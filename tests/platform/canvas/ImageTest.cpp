/*
 * Checks the geometry, texture coordinates, tint and pointer hits that images produce on a canvas.
 * A test sets up one image, changes its properties, runs a frame and reads the vertices back from
 * the canvas system's draw list. Positions are in screen pixels, which equal canvas units until a
 * test enlarges the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"

using namespace Platform;

namespace {

class ImageTest : public Velmora::Testing::CanvasFixture {
protected:
    ImageTest() {
        // At 100 x 100 texels, a border of 10 texels falls at texture coordinate 0.1, which keeps
        // the expected values easy to read.
        texture = std::make_unique<Texture>(100, 100);
        sprite = std::make_unique<Sprite>();
        sprite->Texture = texture.get();
        sprite->Area = {0, 0, 100, 100};
        // The four widths are left, bottom, right and top, as the nine-slice test shows: on a 200
        // x 300 image the inner lines lie at x = 10 and 200 - 30 = 170, and at y = 20 and 300 - 40
        // = 260.
        sprite->Border = {10, 20, 30, 40};
    }

    /// An image 200 x 300 at the canvas's bottom-left corner.
    Image& MakeImage(const std::string& name = "Image") {
        RectTransform& rect = Element(name, nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 300});
        auto& image = rect.Owner().AddComponent<Image>();
        image.Sprite = sprite.get();
        return image;
    }

    // Runs a frame first, so changes made just before the call show in the result. The reference
    // points into the canvas system's draw list, so call again after a change instead of keeping
    // an old one.
    const UiBatch& OnlyBatch() {
        Frame();
        EXPECT_EQ(canvasSystem.DrawList().Batches.size(), 1u);
        return canvasSystem.DrawList().Batches.front();
    }

    // Sums half the absolute cross product of each triangle, so winding does not matter.
    // Overlapping triangles count twice, so a matching total also speaks against overlaps. No
    // indices give 0.
    static float Area(const UiBatch& batch) {
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < batch.Indices.size(); i += 3) {
            Vector2 a = batch.Vertices[batch.Indices[i]].Position;
            Vector2 b = batch.Vertices[batch.Indices[i + 1]].Position;
            Vector2 c = batch.Vertices[batch.Indices[i + 2]].Position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    std::unique_ptr<Texture> texture;
    std::unique_ptr<Sprite> sprite;
};

TEST_F(ImageTest, NineSliceKeepsCornersAndShrinksBordersThatDoNotFit) {
    Image& image = MakeImage();
    image.Type = ImageType::Sliced;
    const UiBatch& batch = OnlyBatch();
    ASSERT_EQ(batch.Vertices.size(), 16u);
    EXPECT_EQ(batch.Indices.size(), 9u * 6u);
    const float xs[4] = {0, 10, 170, 200}, ys[4] = {0, 20, 260, 300};
    const float us[4] = {0, 0.1f, 0.7f, 1}, vs[4] = {0, 0.2f, 0.6f, 1};
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            // Vertices run row by row from the bottom left, four to a row.
            const UiVertex& v = batch.Vertices[static_cast<std::size_t>(j * 4 + i)];
            EXPECT_NEAR(v.Position.x, xs[i], 1e-4f) << i << "," << j;
            EXPECT_NEAR(v.Position.y, ys[j], 1e-4f) << i << "," << j;
            EXPECT_NEAR(v.Uv.x, us[i], 1e-4f) << i << "," << j;
            EXPECT_NEAR(v.Uv.y, vs[j], 1e-4f) << i << "," << j;
        }
    }

    // Narrower than both side borders: they shrink in proportion, and the middle column vanishes.
    image.Rect()->SizeDelta = {20, 300};
    // The side borders need 10 + 30 = 40 units but have 20, so both are halved to 5 and 15. The
    // inner lines then meet at x = 5. Only the centre quad is dropped; the quads of the empty
    // column still count, hence 8 x 6 indices.
    image.FillCenter = false;
    const UiBatch& narrow = OnlyBatch();
    EXPECT_EQ(narrow.Indices.size(), 8u * 6u);
    EXPECT_NEAR(narrow.Vertices[1].Position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(narrow.Vertices[2].Position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(narrow.Vertices[3].Position.x, 20.0f, 1e-4f);

    // Borders scale with the canvas.
    image.Rect()->SizeDelta = {200, 300};
    // Twice the reference size gives a scale of 2, so the left border of 10 units covers 20
    // pixels.
    canvasSystem.SetScreen({2560, 1440});
    EXPECT_NEAR(OnlyBatch().Vertices[1].Position.x, 20.0f, 1e-4f);
}

TEST_F(ImageTest, FilledAmounts) {
    Image& image = MakeImage();
    image.Type = ImageType::Filled;
    struct Case {
        FillMethod Method;
        int Origin;
        float Amount;
        Rect Expected;  ///< the filled part's bounds
        Vector4 Uv;
    };
    // Origin 0 fills from the left or bottom, 1 from the right or top. A quarter from the right
    // keeps 200 * 0.25 = 50 units, from x = 150, with u starting at 0.75. The amount of 1.5 must
    // act as 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 300}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 300}, {0.75f, 0, 1, 1}},
        {FillMethod::Vertical, 1, 0.5f, {0, 150, 200, 150}, {0, 0.5f, 1, 1}},
        {FillMethod::Vertical, 0, 1.5f, {0, 0, 200, 300}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        image.Fill = c.Method;
        image.FillOrigin = c.Origin;
        image.FillAmount = c.Amount;
        const UiBatch& batch = OnlyBatch();
        ASSERT_EQ(batch.Vertices.size(), 4u);
        // Vertex 0 is the lower-left corner and vertex 2 the one opposite, so these two fix the
        // whole quad.
        EXPECT_EQ(batch.Vertices[0].Position, c.Expected.Min());
        EXPECT_EQ(batch.Vertices[2].Position, c.Expected.Max());
        EXPECT_NEAR(batch.Vertices[0].Uv.x, c.Uv.x, 1e-5f);
        EXPECT_NEAR(batch.Vertices[0].Uv.y, c.Uv.y, 1e-5f);
        EXPECT_NEAR(batch.Vertices[2].Uv.x, c.Uv.z, 1e-5f);
        EXPECT_NEAR(batch.Vertices[2].Uv.y, c.Uv.w, 1e-5f);
    }

    // Radial from the top, clockwise: a quarter covers the top-right quarter; five eighths pass three corners.
    image.Fill = FillMethod::Radial360;
    image.FillOrigin = 2;
    image.FillAmount = 0.25f;
    const UiBatch& quarter = OnlyBatch();
    EXPECT_NEAR(Area(quarter), 200 * 300 * 0.25f, 1e-1f);
    for (const UiVertex& v : quarter.Vertices) {
        EXPECT_GE(v.Position.x, 100.0f - 1e-3f);
        EXPECT_GE(v.Position.y, 150.0f - 1e-3f);
    }
    // Two full quarters of 15000 and half of the third make 37500. That puts the sweep's edge on
    // the corner (0, 0), so the angle is measured as if the image were square; a true 45 degrees
    // in this 200 x 300 image would give 40000.
    image.FillAmount = 0.625f;
    EXPECT_NEAR(Area(OnlyBatch()), 200 * 300 * 0.625f, 1e-1f);
    image.FillClockwise = false;
    image.FillAmount = 0.25f;
    for (const UiVertex& v : OnlyBatch().Vertices) EXPECT_LE(v.Position.x, 100.0f + 1e-3f) << "toward the left";
    image.FillAmount = 0.0f;
    // An empty fill may leave no batch at all, so OnlyBatch, which expects exactly one, does not
    // fit here.
    Frame();
    EXPECT_TRUE(canvasSystem.DrawList().Batches.empty() || canvasSystem.DrawList().Batches[0].Vertices.empty());
}

TEST_F(ImageTest, NestedGroupsMultiplyAlpha) {
    Image& image = MakeImage();
    image.Color = Color(1, 0, 0, 0.8f);
    auto& outer = root->AddComponent<CanvasGroup>();
    outer.Alpha = 0.5f;
    auto& inner = image.Owner().AddComponent<CanvasGroup>();
    inner.Alpha = 0.5f;
    // 0.8 * 0.5 * 0.5 = 0.2: the image's own alpha times both groups. Effective, below, covers the
    // groups alone and gives 0.25.
    EXPECT_NEAR(OnlyBatch().Vertices[0].Tint.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_EQ(OnlyBatch().Vertices[0].Tint.r, 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(image.Owner()).Alpha, 0.25f);

    inner.IgnoreParentGroups = true;
    // The outer group no longer counts, which leaves 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(OnlyBatch().Vertices[0].Tint.a, 0.8f * 0.5f, 1e-5f);

    // A group that does not block lets pointers through its graphics.
    EXPECT_EQ(canvasSystem.Raycast({10, 10}).size(), 1u);
    inner.BlocksRaycasts = false;
    Frame();
    EXPECT_TRUE(canvasSystem.Raycast({10, 10}).empty());
}

TEST_F(ImageTest, AnElementsOwnTurnTurnsWhatItDrawsAboutItsPivot) {
    Image& image = MakeImage();
    RectTransform& rect = *image.Rect();
    rect.Pivot = {0, 0.5f};
    rect.SizeDelta = {100, 10};
    // With both anchors at the canvas's corner, this places the pivot itself at (300, 300), the
    // point that the turn must leave in place.
    rect.AnchoredPosition = {300, 300};
    image.Owner().SetLocalRotation(Math::AngleAxis(90.0f, {0, 0, 1}));
    const UiBatch& batch = OnlyBatch();
    ASSERT_EQ(batch.Vertices.size(), 4u);
    // 100 long and 10 thick, turned a quarter counterclockwise about its left end at (300, 300): straight up.
    Vector2 min(1e9f), max(-1e9f);
    // Taking the bounds over all corners avoids relying on which vertex ends up where after the
    // turn.
    for (const UiVertex& v : batch.Vertices) {
        min = glm::min(min, v.Position);
        max = glm::max(max, v.Position);
    }
    EXPECT_NEAR(min.x, 295, 1e-3f);
    EXPECT_NEAR(max.x, 305, 1e-3f);
    EXPECT_NEAR(min.y, 300, 1e-3f);
    EXPECT_NEAR(max.y, 400, 1e-3f);
    // The bounds alone would also fit a skewed or partly missing shape; the area of 100 * 10 rules
    // that out.
    EXPECT_NEAR(Area(batch), 1000, 1e-2f);
}

}  // namespace
