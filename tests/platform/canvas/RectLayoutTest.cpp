#include <gtest/gtest.h>

#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/Text.h"
#include "platform/scene/SceneObject.h"
#include "support/Fonts.h"

using namespace Platform;

namespace {

class RectLayoutTest : public Velmora::Testing::CanvasFixture {};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.X, expected.X, 1e-3f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f) << what;
    EXPECT_NEAR(actual.Width, expected.Width, 1e-3f) << what;
    EXPECT_NEAR(actual.Height, expected.Height, 1e-3f) << what;
}

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDelta) {
    // A parent at (100, 50), 400 x 200.
    RectTransform& parent = Element("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 50});
    struct Case {
        const char* Name;
        Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Position;
        Rect Expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 125, 100, 50}},
        {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {110, 60, 380, 180}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -10}, {440, 210, 50, 30}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 5}, {100, 55, 400, 40}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {80, 40}, {10, 0}, {290, 110, 80, 40}},
    };
    for (const Case& c : cases) {
        RectTransform& child =
            Element(c.Name, &parent.Owner(), c.AnchorMin, c.AnchorMax, c.Pivot, c.SizeDelta, c.Position);
        ExpectRect(child.ScreenRect(), c.Expected, c.Name);
    }

    // Offsets are the same facts seen from the corners.
    RectTransform& inset = Element("Inset", &parent.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    inset.SetOffsetMin({10, 20});
    inset.SetOffsetMax({-30, -40});
    ExpectRect(inset.ScreenRect(), {110, 70, 360, 140}, "offsets");
    EXPECT_EQ(inset.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(inset.OffsetMax(), Vector2(-30, -40));
    inset.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ExpectRect(inset.ScreenRect(), {110, 70, 360, 140}, "re-anchored in place");

    // The world pose is the pivot in screen pixels once the canvas has laid out.
    Frame();
    RectTransform& corner = *parent.Owner().FindChild("top right corner")->GetComponent<RectTransform>();
    EXPECT_NEAR(corner.Owner().Position().x, 490.0f, 1e-3f);
    EXPECT_NEAR(corner.Owner().Position().y, 240.0f, 1e-3f);

    // Placing by screen pixel, as a marker over something in the world would be, on a canvas at two pixels a unit.
    canvasSystem.SetScreen({2560, 1440});
    corner.SetScreenPosition({1000, 800});
    EXPECT_NEAR(corner.ScreenPosition().x, 1000.0f, 1e-3f);
    EXPECT_NEAR(corner.ScreenPosition().y, 800.0f, 1e-3f);
}

TEST_F(RectLayoutTest, ScalerAndSafeArea) {
    RectTransform& full = Element("Full", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    RectTransform& badge = Element("Badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {100, 50});

    canvasSystem.SetScreen({2560, 1440});
    EXPECT_FLOAT_EQ(canvas->Scale(), 2.0f);
    ExpectRect(full.ScreenRect(), {0, 0, 2560, 1440}, "stretched to the window");
    ExpectRect(badge.ScreenRect(), {2360, 1340, 200, 100}, "scaled corner badge");
    EXPECT_NEAR(full.Size().x, 1280.0f, 1e-3f) << "canvas units stay those of the reference";

    // A tall window: matching the width halves the scale, matching the height keeps it.
    canvasSystem.SetScreen({640, 1440});
    EXPECT_FLOAT_EQ(canvas->Scale(), 0.5f);
    canvas->MatchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->Scale(), 2.0f);
    canvas->MatchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(canvas->Scale(), 1.0f);

    // A notch on the left: the canvas keeps out of it, unless told not to.
    canvas->MatchWidthOrHeight = 0.0f;
    canvasSystem.SetScreen({1280, 720}, {80, 0, 1200, 720});
    ExpectRect(full.ScreenRect(), {80, 0, 1200, 720}, "inside the safe area");
    canvas->RespectSafeArea = false;
    ExpectRect(full.ScreenRect(), {0, 0, 1280, 720}, "ignoring it");
}

TEST_F(RectLayoutTest, RowLayoutAndFitToContent) {
    auto font = Velmora::Testing::LoadTextFont();
    RectTransform& column = Element("Column", nullptr, {0, 1}, {0, 1}, {0, 1}, {300, 10}, {20, -20});
    auto& group = column.Owner().AddComponent<VerticalLayoutGroup>();
    group.Padding = {5, 5, 10, 10};
    group.Spacing = 4;
    group.ControlChildWidth = true;
    group.ExpandChildWidth = true;
    column.Owner().AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    Element("A", &column.Owner(), {}, {}, {0.5f, 0.5f}, {50, 40});
    Element("B", &column.Owner(), {}, {}, {0.5f, 0.5f}, {80, 60});
    RectTransform& label = Element("Label", &column.Owner(), {}, {}, {0.5f, 0.5f}, {10, 10});
    auto& text = label.Owner().AddComponent<Text>();
    text.Font = font.get();
    text.FontSize = 20;
    text.Content = "Garage";
    group.ControlChildHeight = true;  // the label takes its text's height, the others keep theirs as preferred

    Frame();
    float textHeight = font->LineHeight() * 20;
    // Top-left at (20, 700); children from the top, inset by the padding, spaced by 4, as wide as the column.
    ExpectRect(column.ScreenRect(),
               {20, 700 - (10 + 40 + 4 + 60 + 4 + textHeight + 10), 300, 10 + 40 + 4 + 60 + 4 + textHeight + 10},
               "fitted column");
    ExpectRect(column.Owner().FindChild("A")->GetComponent<RectTransform>()->ScreenRect(), {25, 650, 290, 40}, "A");
    ExpectRect(column.Owner().FindChild("B")->GetComponent<RectTransform>()->ScreenRect(), {25, 586, 290, 60}, "B");
    EXPECT_NEAR(label.ScreenRect().Height, textHeight, 1e-3f);

    // Fit to text on both axes, and the draw list has the glyphs as a text batch on the font's atlas.
    RectTransform& caption = Element("Caption", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto& captionText = caption.Owner().AddComponent<Text>();
    captionText.Font = font.get();
    captionText.Content = "Derby";
    auto& fitter = caption.Owner().AddComponent<ContentSizeFitter>();
    fitter.HorizontalFit = fitter.VerticalFit = FitMode::PreferredSize;
    Frame();
    Vector2 preferred = captionText.PreferredSize();
    EXPECT_NEAR(caption.Size().x, preferred.x, 1e-3f);
    EXPECT_NEAR(caption.Size().y, font->LineHeight() * 32, 1e-3f);
    const UiDrawList& list = canvasSystem.DrawList();
    ASSERT_FALSE(list.Batches.empty());
    const UiBatch& last = list.Batches.back();
    EXPECT_EQ(last.Shade, UiShade::Text);
    EXPECT_EQ(last.Texture.Get(), &font->Atlas());
    EXPECT_EQ(last.Vertices.size(), 5u * 4u) << "Derby; Garage is smaller, so its edges are softer: a batch of its own";
    EXPECT_GT(last.TextSoftness, 0.0f);
}

TEST_F(RectLayoutTest, LocalScaleGrowsWhatIsDrawnAboutThePivotAndLeavesTheLayout) {
    RectTransform& row = Element("Row", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 100}, {100, 100});
    auto& group = row.Owner().AddComponent<HorizontalLayoutGroup>();
    group.Spacing = 10;
    RectTransform& a = Element("A", &row.Owner(), {}, {}, {0.5f, 0.5f}, {100, 100});
    RectTransform& b = Element("B", &row.Owner(), {}, {}, {0.5f, 0.5f}, {100, 100});
    RectTransform& label = Element("Label", &b.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto& image = b.Owner().AddComponent<Image>();
    b.Owner().SetLocalScale(Vector3(1.5f, 1.5f, 1.0f));
    Frame();

    // B is drawn and hit half as large again about its centre (260, 150), its label with it; A keeps its place.
    ExpectRect(a.ScreenRect(), {100, 100, 100, 100}, "A");
    ExpectRect(b.ScreenRect(), {185, 75, 150, 150}, "B");
    ExpectRect(label.ScreenRect(), {185, 75, 150, 150}, "B's label");
    EXPECT_NEAR(b.Size().x, 100, 1e-3f) << "laid out unscaled";
    EXPECT_EQ(b.DrawScale(), Vector2(1.5f, 1.5f));
    auto hits = canvasSystem.Raycast({330, 220});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &image);

    // A scaled parent scales its children about its own pivot, and the child's own scale on top.
    row.Owner().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    Frame();
    ExpectRect(a.ScreenRect(), {100, 100, 200, 100}, "A in the wide row");
    EXPECT_EQ(label.DrawScale(), Vector2(3.0f, 1.5f));
}

TEST_F(RectLayoutTest, LayoutElementsAreLeftOutOrKeepTheirMinimum) {
    RectTransform& row = Element("Row", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 100}, {0, 0});
    auto& group = row.Owner().AddComponent<HorizontalLayoutGroup>();
    group.Spacing = 10;
    RectTransform& a = Element("A", &row.Owner(), {}, {}, {0.5f, 0.5f}, {100, 100});
    RectTransform& marker = Element("Marker", &row.Owner(), {}, {}, {0.5f, 0.5f}, {30, 30}, {500, 500});
    marker.Owner().AddComponent<LayoutElement>().IgnoreLayout = true;
    RectTransform& b = Element("B", &row.Owner(), {}, {}, {0.5f, 0.5f}, {100, 100});
    Frame();
    ExpectRect(b.ScreenRect(), {110, 0, 100, 100}, "B right after A, the marker skipped");
    EXPECT_EQ(marker.AnchoredPosition, Vector2(500, 500)) << "the marker is left where it was put";
    EXPECT_NEAR(group.PreferredSize().x, 210, 1e-3f);

    auto& minimum = a.Owner().AddComponent<LayoutElement>();
    minimum.MinWidth = 150;
    EXPECT_EQ(PreferredSizeOf(a), Vector2(150, 100)) << "the minimum holds on one axis, the other is free";
}

}  // namespace
