/*
 * Reads templates, data assets and scenes from YAML test content and checks the objects that come
 * out: overrides, references, sharing and the messages for faulty input. Each small type describes
 * its fields by name, which ties file keys to members, and the fixture registers both types before
 * a test loads anything. Templates and assets come straight from the library, while scenes are
 * asked of the world and looked at after a frame has run.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Yaml.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/WorldFixture.h"

using namespace Platform;

namespace {

enum class LampMode { Steady, Flicker };

class LampSettings : public Object {
public:
    std::string Name;
    Color Tint = Color::White();
    LampMode Mode = LampMode::Steady;
    // The type is written with its namespace because the member has the same name, and a name may
    // not change its meaning within a class.
    Platform::Curve Curve;
    static void Describe(Fields<LampSettings>& fields) {
        fields.Add("Name", &LampSettings::Name);
        fields.Add("Tint", &LampSettings::Tint);
        fields.Add("Mode", &LampSettings::Mode);
        fields.Add("Curve", &LampSettings::Curve);
    }
};

class Lamp : public Component {
public:
    // The tests expect 9 and 5, so a value that was not read from the content shows up as this
    // default.
    float Brightness = 1.0f;
    Ref<Lamp> Partner;
    Ref<LampSettings> Settings;
    static void Describe(Fields<Lamp>& fields) {
        fields.Add("Brightness", &Lamp::Brightness);
        fields.Add("Partner", &Lamp::Partner);
        fields.Add("Settings", &Lamp::Settings);
    }
};

}  // namespace

// A specialisation has to stand in a namespace that encloses the template's own, so the unnamed
// namespace is closed before it and opened again after.
template <>
struct Platform::EnumNames<LampMode> {
    static std::span<const std::pair<std::string_view, LampMode>> Values() {
        // Static, because the returned span only points at the array and must outlive the call.
        static const std::pair<std::string_view, LampMode> values[] = {{"Steady", LampMode::Steady},
                                                                       {"Flicker", LampMode::Flicker}};
        return values;
    }
};

namespace {

class ContentTest : public Velmora::Testing::WorldFixture {
protected:
    ContentTest() : library(Velmora::Testing::TestData("content")) {
        RegisterType<Lamp, Component>();
        RegisterRootType<LampSettings>();
        world.SetSceneProvider([this](std::string_view name) { return library.LoadScene(name); });
    }
    ContentLibrary library;
};

TEST_F(ContentTest, TemplatesUseOtherTemplatesWithOverridesAndInnerReferences) {
    SceneObject* gate = library.LoadTemplate("Props/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->IsTemplate());
    EXPECT_EQ(gate->LocalPosition(), Vector3(0, 0, 12));
    SceneObject* leftHead = gate->Find("Left/Head");
    ASSERT_NE(leftHead, nullptr);
    // Left and Right both have a Head, and 9 against 5 shows that a value set for one does not
    // leak into the other.
    EXPECT_FLOAT_EQ(leftHead->GetComponent<Lamp>()->Brightness, 9.0f);
    EXPECT_FLOAT_EQ(gate->Find("Right/Head")->GetComponent<Lamp>()->Brightness, 5.0f);
    EXPECT_FALSE(gate->Find("Left")->GetComponent<Lamp>()->Enabled());
    Lamp* root = gate->GetComponent<Lamp>();
    EXPECT_EQ(root->Partner.Get(), leftHead->GetComponent<Lamp>());
    EXPECT_EQ(leftHead->GetComponent<Lamp>()->Partner.Get(), gate->Find("Left")->GetComponent<Lamp>())
        << "a used template's inner references point into the copy";
    ASSERT_TRUE(root->Settings);
    EXPECT_EQ(root->Settings->Name, "Bright");
    EXPECT_EQ(root->Settings->Mode, LampMode::Flicker);
    EXPECT_FLOAT_EQ(root->Settings->Curve.Evaluate(0.5f), 1.0f);
    // Compares addresses, not contents: a second load by path must give the very object the lamp
    // already refers to.
    EXPECT_EQ(library.Load<LampSettings>("Data/Bright"), root->Settings.Get()) << "assets are loaded once";
}

TEST_F(ContentTest, RootsMergeWithTheGameWinning) {
    EXPECT_EQ(library.LoadTemplate("Props/Pole")->Name, "Pole");
    EXPECT_EQ(library.LoadTemplate("Props/Pole", LoadMode::EngineAssetsOnly)->Name, "EnginePole");
    EXPECT_NE(library.Load<Lamp>("Props/Only"), nullptr);
    Velmora::Testing::LogCapture capture;  // Broken.yaml is among them
    auto lamps = library.LoadAll<Lamp>("Props", LoadMode::PreferGameAssets);
    // Pole is in both roots but counts once, and Broken still yields its lamp despite its faults.
    EXPECT_EQ(lamps.size(), 4u);  // Broken, Gate, Only, Pole (the game's Pole, which has a lamp)
}

TEST_F(ContentTest, FaultsNameTheFileAndLine) {
    Velmora::Testing::LogCapture capture;
    library.LoadTemplate("Props/Broken");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Assets/Props/Broken.yaml:3:"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "expected a number, found \"bright\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken.yaml:4:"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown component type \"Nonsense\""));

    Node node;
    std::string error;
    // The list opened on the first line is not closed before the next key. The parser reports this
    // through its result and the error text, which starts from the file name passed in.
    EXPECT_FALSE(ParseYaml("a: [1, 2\nb: 3", "bad.yaml", node, error));
    EXPECT_NE(error.find("bad.yaml:"), std::string::npos);
}

TEST_F(ContentTest, ScenesLoadLinkedAndLive) {
    world.LoadScene("Yard");
    Frame();
    EXPECT_EQ(world.ActiveScene().Name(), "Yard");
    SceneObject* watcher = world.Find("Watcher");
    ASSERT_NE(watcher, nullptr);
    Lamp* target = watcher->GetComponent<Lamp>()->Partner.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, world.Find("Gate/Right/Head")->GetComponent<Lamp>()) << "references resolve into the live copy";
    EXPECT_FALSE(target->IsTemplate());

    // This reference does not keep the scene alive: it turns empty once the second load replaces
    // the scene, even though the name is the same.
    Ref<Scene> first(&world.ActiveScene());
    world.LoadScene("Yard");
    Frame();
    EXPECT_FALSE(first) << "each load is a new scene";
    Velmora::Testing::LogCapture capture;
    // A failed load must leave the current scene in place, which the last check confirms.
    world.LoadScene("Nowhere");
    Frame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene \"Nowhere\" does not exist."));
    EXPECT_EQ(world.ActiveScene().Name(), "Yard");
}

}  // namespace
