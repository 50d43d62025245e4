/*
 * Pins down the small helpers for colours, time spans, scene objects, canvas rectangles and scroll
 * areas, and the asset library's look-ups. The hierarchy tests build their objects in the
 * fixture's world, where a destroyed object stays until Frame() has run, so counts are compared
 * before and after it. The asset library builds its map at the first look-up and keeps it, so what
 * is added to the sections later is not found. Many of the checks fix edge results that callers
 * may lean on, such as null, empty, clamped or equal input.
 */
#include <gtest/gtest.h>

#include "engine/tools/AssetLibrary.h"
#include "engine/tools/Extensions.h"
#include "platform/canvas/Canvas.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace TessaroEngine::Tools;
using namespace std::chrono_literals;
using Platform::Color;
using Platform::SceneObject;

namespace Velmora::Testing {
namespace {

TEST(ColorExtensionsTest, HexHueAndNearness) {
    // Channels are cut down, not rounded: 0.5 * 255 = 127.5 gives 7f, where rounding would give
    // 80.
    EXPECT_EQ(ColorExtensions::ToHex({1.0f, 0.5f, 0.0f, 1.0f}), "#ff7f00ff");
    EXPECT_EQ(ColorExtensions::ToHex(Color::White()), "#ffffffff");
    EXPECT_EQ(ColorExtensions::GetHue({0, 1, 0}), 120.0f);
    EXPECT_EQ(ColorExtensions::GetHue({0, 0, 1}), 240.0f);
    // With red as the largest channel the usual formula gives 60 * (0 - 1) = -60, which has to
    // wrap to 300.
    EXPECT_EQ(ColorExtensions::GetHue({1, 0, 1}), 300.0f);
    // A grey has no spread between its channels to divide by, and its hue is given as 0.
    EXPECT_EQ(ColorExtensions::GetHue({0.4f, 0.4f, 0.4f}), 0.0f);
    // A colour given by three channels has alpha 1, so these two differ in alpha alone. The third
    // argument decides whether alpha counts.
    EXPECT_FALSE(ColorExtensions::Approximately({0.5f, 0, 0}, {0.5f, 0, 0, 0.5f}));
    EXPECT_TRUE(ColorExtensions::Approximately({0.5f, 0, 0}, {0.5f, 0, 0, 0.5f}, false));
    // 0.25 and 0.125 are exact in binary, so the difference is exactly the dead zone and rounding
    // cannot decide the result.
    EXPECT_FALSE(ColorExtensions::Approximately({0.25f, 0, 0}, {0.25f + 0.125f, 0, 0}, true, 0.125f))
        << "a difference of exactly the dead zone is not near";
    Color bright = ColorExtensions::Brighten({0.5f, 0.6f, 0.8f, 0.5f}, 1.5f);
    // 0.8 * 1.5 = 1.2 is not cut off at 1, and alpha keeps its value.
    EXPECT_FLOAT_EQ(bright.b, 1.2f);
    EXPECT_FLOAT_EQ(bright.a, 0.5f);
}

TEST(TimeSpanTest, HoursOrMinutesAndSeconds) {
    EXPECT_EQ(TimeSpanExtenions::ToFormattedString(59min + 10s), "59:10 min");
    EXPECT_EQ(TimeSpanExtenions::ToFormattedString(5min + 7s), "5:07 min");
    // From hours on, the smaller parts are dropped: the 30 minutes do not show. Below that,
    // seconds are padded to two digits and minutes are not, as in "5:07".
    EXPECT_EQ(TimeSpanExtenions::ToFormattedString(2h + 30min), "2 hrs");
}

class ExtensionsTest : public WorldFixture {};

TEST_F(ExtensionsTest, ChildrenAreFoundMadeAndCollected) {
    SceneObject& root = world.CreateObject("Root");
    SceneObject& a = world.CreateObject("A", &root);
    world.CreateObject("Target", &a);
    world.CreateObject("Target", &root);
    // There are two objects of this name, one inside A and one directly under the root. A search
    // level by level would return the root's own child.
    EXPECT_EQ(TransformExtensions::FindRecursive(root, "Target")->Parent(), &a) << "depth first";
    // With true an existing child of that name is returned; with false a new one is made beside
    // it, so the root then has two children called "A".
    EXPECT_EQ(&TransformExtensions::CreateChild(root, "A", true), &a);
    SceneObject& made = TransformExtensions::CreateChild(root, "A", false);
    EXPECT_NE(&made, &a);
    EXPECT_EQ(made.Position(), root.Position());
    EXPECT_EQ(TransformExtensions::GetRoot(&a.Child(0)), &root);
    EXPECT_EQ(TransformExtensions::GetRoot(nullptr), nullptr);

    SceneObjectExtensions::SetLayer(root, 9, true);
    EXPECT_EQ(a.Child(0).Layer, 9);
    SceneObjectExtensions::SetLayer(root, 3, false);
    EXPECT_EQ(a.Layer, 9);

    // The collection reads the root's children live and one level deep: A, the direct "Target" and
    // the second "A" make 3, and the "Target" inside A is left out.
    TransformCollection children(root);
    EXPECT_EQ(children.Count(), 3u);
    EXPECT_TRUE(children.Contains(a));
    // The enumerator starts before the first child, so MoveNext has to come before Current.
    auto enumerator = children.GetEnumerator();
    std::vector<SceneObject*> walked;
    while (enumerator.MoveNext()) walked.push_back(&enumerator.Current());
    // Copying starts at index 1 of a list with one slot, so CopyTo has to grow the list; the
    // comparison then skips slot 0.
    std::vector<SceneObject*> copied(1, nullptr);
    children.CopyTo(copied, 1);
    EXPECT_EQ(std::vector<SceneObject*>(copied.begin() + 1, copied.end()), walked);

    SceneObject& stranger = world.CreateObject("Stranger");
    EXPECT_TRUE(children.Remove(&stranger)) << "not a child, destroyed anyway";
    EXPECT_FALSE(children.Remove(nullptr));
    children.Clear();
    EXPECT_EQ(children.Count(), 3u) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(children.Count(), 0u);
    EXPECT_EQ(world.Find("Stranger"), nullptr);
}

TEST_F(ExtensionsTest, RectanglesStretchCopyAndReanchorAroundTheirCentre) {
    SceneObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Platform::Canvas>();
    canvasObject.AddComponent<Platform::RectTransform>();
    SceneObject& element = world.CreateObject("Element", &canvasObject);
    auto& rect = element.AddComponent<Platform::RectTransform>();
    rect.SizeDelta = {200, 100};
    rect.AnchoredPosition = {40, -20};
    Platform::Vector2 centre = rect.CanvasRect().Center();
    // An anchored position is measured from the anchors, so moving them alone would carry the
    // rectangle along. SetAnchors has to correct the position to keep the centre, and the
    // tolerance leaves room for float rounding.
    RectTransformExtensions::SetAnchors(rect, {0, 0}, {0, 0}, {0, 1});
    EXPECT_NEAR(rect.CanvasRect().Center().x, centre.x, 1e-3f);
    EXPECT_NEAR(rect.CanvasRect().Center().y, centre.y, 1e-3f);

    auto& copy = world.CreateObject("Copy", &canvasObject).AddComponent<Platform::RectTransform>();
    RectTransformExtensions::CopyTo(rect, copy);
    // Both rectangles have the same parent, so equal settings give equal places on the canvas.
    EXPECT_EQ(copy.CanvasRect(), rect.CanvasRect());
    RectTransformExtensions::FullStretch(copy);
    EXPECT_EQ(copy.CanvasRect(), copy.ParentRect());
}

TEST_F(ExtensionsTest, ScrollingToAPointOfTheContent) {
    SceneObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Platform::Canvas>();
    canvasObject.AddComponent<Platform::RectTransform>();
    SceneObject& viewObject = world.CreateObject("View", &canvasObject);
    viewObject.AddComponent<Platform::RectTransform>().SizeDelta = {400, 300};
    auto& scroll = viewObject.AddComponent<Platform::ScrollRect>();
    EXPECT_EQ(ScrollRectExtensions::GetNormalizedScrollPosition(scroll, {100, 100}), Platform::Vector2(0.0f))
        << "no content";

    auto& content = world.CreateObject("Content", &viewObject).AddComponent<Platform::RectTransform>();
    content.SizeDelta = {300, 1300};
    scroll.Content = Platform::Ref(content);
    // The point is brought to the middle of the view: the content can scroll 1300 - 300 = 1000,
    // and (650 - 150) / 1000 = 0.5.
    Platform::Vector2 middle = ScrollRectExtensions::GetNormalizedScrollPosition(scroll, {150, 650});
    EXPECT_EQ(middle.x, 0.0f) << "content narrower than the view does not scroll";
    EXPECT_FLOAT_EQ(middle.y, 0.5f);
    // The same sum gives (1300 - 150) / 1000 = 1.15, beyond the end of the range.
    ScrollRectExtensions::ScrollTo(scroll, {150, 1300});
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f) << "clamped at the top";
}

TEST(AssetLibraryTest, LooksUpBySectionAndNameFromItsFirstUseOn) {
    Platform::TextAsset quiet, loud, other;
    AssetLibrarySection sounds;
    sounds.Name = "Sounds";
    sounds.Entries = {{"Horn", Platform::Ref<Platform::Object>(&quiet)},
                      {"Horn", Platform::Ref<Platform::Object>(&loud)}};
    AssetLibrary library;
    library.Sections = {Platform::Ref(sounds)};
    // This look-up also builds the map, so the section and the entry added below come too late to
    // be found.
    EXPECT_EQ(library.GetAsset("Sounds", "Horn"), &loud) << "the later entry of a name wins";

    AssetLibrarySection late;
    late.Name = "Late";
    library.Sections.emplace_back(&late);
    sounds.Entries.push_back({"Siren", Platform::Ref<Platform::Object>(&other)});
    LogCapture capture;
    EXPECT_EQ(library.GetAsset("Late", "Any"), nullptr) << "the map was built at the first look-up";
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "Asset section \"Late\" not found."));
    EXPECT_EQ(library.GetAsset("Sounds", "Siren"), nullptr);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "Can't find asset \"Siren\" in Sounds."));

    capture.Clear();
    // The entry exists but is a TextAsset, not a Sprite. The log was cleared just before, so the
    // empty record list speaks for this call alone.
    EXPECT_EQ(library.GetAsset<Platform::Sprite>("Sounds", "Horn"), nullptr);
    EXPECT_TRUE(capture.Records().empty()) << "another type gives none, silently";
    // The static look-up needs a library of its own; the local one above was never handed to it,
    // so it warns and returns null.
    EXPECT_EQ(AssetManager::GetAsset("Sounds", "Horn"), nullptr);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "AssetLibrary not set for AssetManager."));
}

}  // namespace
}  // namespace Velmora::Testing
