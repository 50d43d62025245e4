/*
 * Checks how assets are found under two roots, the game's and the engine's, and how debug lines
 * are formatted and given a level. The resource tests run on the "resources" content and turn each
 * asset into its text, so an expected string such as "game B" tells which root won. Single loads,
 * merged loads and the bare merge step are checked in turn. The logging test reads captured
 * records, in the order they were written.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/core/TeDebug.h"
#include "engine/tools/ResourcesManager.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"

using TessaroEngine::Core::TeDebug;
using TessaroEngine::Tools::ResourcesManager;
using LoadMode = ResourcesManager::LoadMode;

namespace Velmora::Testing {
namespace {

class ResourcesTest : public CoreFixture {
protected:
    ResourcesTest() : CoreFixture("resources") {}

    static std::vector<std::string> Texts(const std::vector<Platform::TextAsset*>& assets) {
        std::vector<std::string> texts;
        for (auto* asset : assets) texts.push_back(asset->Text);
        return texts;
    }
    // A missing asset becomes "none" instead of a null read, so found and not found are compared
    // in the same way.
    static std::string Text(std::string_view path, LoadMode mode) {
        auto* asset = ResourcesManager::Load<Platform::TextAsset>(path, mode);
        return asset ? asset->Text : "none";
    }
};

TEST_F(ResourcesTest, LoadPrefersARootAndFallsBackToTheOther) {
    EXPECT_EQ(Text("Things/B", LoadMode::PreferGameAssets), "game B");
    EXPECT_EQ(Text("Things/B", LoadMode::PreferEnineAssets), "engine B");
    // C exists only under the engine root and A only under the game root, so a preferring mode
    // must fall through to the other root. The one-root modes below give null for the same paths.
    EXPECT_EQ(Text("Things/C", LoadMode::PreferGameAssets), "engine C");
    EXPECT_EQ(Text("Things/A", LoadMode::PreferEnineAssets), "game A");
    EXPECT_EQ(Text("Things/C", LoadMode::GameAssetsOnly), "none");
    EXPECT_EQ(Text("Things/A", LoadMode::EngineAssetsOnly), "none");
    EXPECT_NE(ResourcesManager::Load("Things/A", LoadMode::PreferGameAssets), nullptr) << "any type";
    EXPECT_EQ(ResourcesManager::GetPath("Managers", true), "Assets/Managers");
    EXPECT_EQ(ResourcesManager::GetPath("Managers", false), "EngineAssets/Managers");
}

TEST_F(ResourcesTest, LoadAllMergesTheRootsWithThePreferredOneFirstAndWinning) {
    using Texts_ = std::vector<std::string>;
    EXPECT_EQ(Texts(ResourcesManager::LoadAll<Platform::TextAsset>("Things", LoadMode::PreferGameAssets)),
              (Texts_{"game A", "game B", "engine C"}));
    // The preferred root's assets come first, then what the other root adds: B and C from the
    // engine, then A. The game's B is dropped because its name is already taken.
    EXPECT_EQ(Texts(ResourcesManager::LoadAll<Platform::TextAsset>("Things", LoadMode::PreferEnineAssets)),
              (Texts_{"engine B", "engine C", "game A"}));
    EXPECT_EQ(Texts(ResourcesManager::LoadAll<Platform::TextAsset>("Things", LoadMode::GameAssetsOnly)),
              (Texts_{"game A", "game B"}));
    EXPECT_TRUE(ResourcesManager::LoadAll<Platform::TextAsset>("Nothing", LoadMode::PreferGameAssets).empty());

    // Two low-priority assets of one name: the later one, in the place of the first.
    Platform::TextAsset x1, x2, y, z;
    // Four entries give three results: Z from the high-priority list, X in slot 1, Y in slot 2,
    // and the second X replaces the asset in slot 1 without adding a slot.
    auto merged = ResourcesManager::MergeAssetsByPriority({{"Z", &z}}, {{"X", &x1}, {"Y", &y}, {"X", &x2}});
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].Asset, &z);
    EXPECT_EQ(merged[1].Asset, &x2);
    EXPECT_EQ(merged[2].Asset, &y);
}

TEST(TeDebugTest, FormatsWithTheCompositeFormatAtEachLevel) {
    LogCapture capture;
    TeDebug::LogFormat("{0} laps", 5);
    // Doubled braces stand for literal ones, so {{ and }} leave one brace each and the inner {0}
    // becomes x, giving {x}.
    TeDebug::LogWarningFormat("{{{0}}} doubled", "x");
    const Platform::FormatArg list[] = {1, "b"};
    TeDebug::LogErrorFormat("{0}-{1}", list);
    TeDebug::Log(2.5f);
    // An assertion, because the checks below index the records directly.
    ASSERT_EQ(capture.Records().size(), 4u);
    EXPECT_EQ(capture.Records()[0].Text, "5 laps");
    EXPECT_EQ(capture.Records()[0].Level, Platform::LogLevel::Info);
    EXPECT_EQ(capture.Records()[1].Text, "{x} doubled");
    EXPECT_EQ(capture.Records()[1].Level, Platform::LogLevel::Warning);
    EXPECT_EQ(capture.Records()[2].Text, "1-b");
    EXPECT_EQ(capture.Records()[2].Level, Platform::LogLevel::Error);
    EXPECT_EQ(capture.Records()[3].Text, "2.5");
}

}  // namespace
}  // namespace Velmora::Testing
