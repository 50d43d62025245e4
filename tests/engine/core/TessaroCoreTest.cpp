/*
 * Tests the framework core and the managers it creates and keeps. Loading a scene brings up the
 * core and its managers: persistent ones live on across scenes and are told of each change,
 * transient ones are made anew for each scene. The test managers count their wakes and list the
 * scenes they were told of, which shows whether a step ran once, twice or not at all. Further
 * tests cover a manager that fails to wake, a second core, shutdown, the static helpers, and a
 * core without its template.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Core;
using Platform::LogLevel;
using Platform::Ref;
using Velmora::Testing::LogCapture;

namespace Velmora::Testing {
namespace {

// Gives the names of the objects that carry the managers, not of their types, and keeps the order
// so that it can be compared too.
std::vector<std::string> Names(const std::vector<ManagerHandle*>& managers) {
    std::vector<std::string> names;
    for (ManagerHandle* m : managers) names.push_back(m->Owner().Name);
    return names;
}

class TessaroCoreTest : public CoreFixture {};

TEST_F(TessaroCoreTest, StartsFromTheFirstManagerKeepsPersistentManagersAndRemakesTransientOnes) {
    // Opened before the load, because the warning about the skipped template is logged while the
    // managers are being made.
    LogCapture capture;
    Load("Menu");
    TessaroCore* core = TessaroCore::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->Version(), "9.8.7");
    EXPECT_TRUE(core->Owner().OwnerScene()->IsPersistent());
    EXPECT_TRUE(TessaroCore::IsHeadlessModeEnabled());

    // The game's audio manager replaced the framework's base one; the framework's derived HUD stays beside the
    // game's base HUD. Persistent managers come from their templates, framework ones first.
    EXPECT_EQ(Names(core->PersistentManagers()),
              (std::vector<std::string>{"CoreTestBroken", "CoreTestDerivedHud", "CoreTestGameAudio", "CoreTestHud"}));
    // The manager placed in the scene comes first and wins over the template of its type.
    EXPECT_EQ(Names(core->TransientManagers()), (std::vector<std::string>{"PlacedInMenu", "CoreTestStage"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Tried to load transient manager \"Placed\" but it already exists in the scene under "
                                 "the name \"PlacedInMenu\". Skipping."));
    EXPECT_EQ(CoreTestPlaced::Instance()->Label, "scene");
    // Asked for by its base type, the audio manager found is the game's subclass, since no manager
    // of the exact base type was kept.
    EXPECT_EQ(CoreTestAudio::Instance()->Type().Name(), "CoreTestGameAudio") << "a subclass answers for its base";
    // Both HUD managers would answer for CoreTestHud, and the derived one comes earlier in the
    // list, so taking the first match would give the wrong one.
    EXPECT_EQ(CoreTestHud::Instance()->Type().Name(), "CoreTestHud") << "the exact type comes first";

    Ref<CoreTestAudio> audio(CoreTestAudio::Instance());
    // Held as a Ref and not as a raw pointer, because a Ref turns false once its object is gone;
    // the check after the next load relies on that.
    Ref<CoreTestStage> menuStage(CoreTestStage::Instance());
    // Comparing the addresses of the two Name fields compares the objects themselves, not the
    // texts.
    EXPECT_EQ(&audio->Owner().Parent()->Name, &TessaroCore::GetTransform(CoreTransforms::PersistentManagers)->Name);
    EXPECT_EQ(menuStage->Owner().Parent(), TessaroCore::GetTransform(CoreTransforms::TransientManagers));
    EXPECT_EQ(menuStage->Owner().OwnerScene(), &World().ActiveScene());
    EXPECT_EQ(audio->ScenesSeen, std::vector<std::string>{"Menu"});

    Load("Empty");
    ASSERT_TRUE(audio);
    EXPECT_EQ(CoreTestAudio::Instance(), audio.Get());
    // Still one wake and one start after two scenes: the manager was carried over, while its list
    // of scenes grew.
    EXPECT_EQ(audio->AwakeCount, 1);
    EXPECT_EQ(audio->StartCount, 1);
    EXPECT_EQ(audio->ScenesSeen, (std::vector<std::string>{"Menu", "Empty"}));
    EXPECT_FALSE(menuStage) << "transient managers end with their scene";
    CoreTestStage* stage = CoreTestStage::Instance();
    ASSERT_NE(stage, nullptr);
    // A list with just "Empty" proves a new object; the old stage would also have listed "Menu".
    EXPECT_EQ(stage->ScenesSeen, std::vector<std::string>{"Empty"});
    EXPECT_EQ(CoreTestPlaced::Instance()->Label, "template") << "without a placed one, the template is copied";
    EXPECT_EQ(TessaroCore::Instance(), core);

    // Every root but the persistent managers' belongs to the scene; AI has none.
    EXPECT_EQ(TessaroCore::GetTransform(CoreTransforms::Players)->OwnerScene(), &World().ActiveScene());
    EXPECT_EQ(TessaroCore::GetTransform(CoreTransforms::AI), nullptr);
    EXPECT_EQ(TessaroCore::GetTransformName(CoreTransforms::UI), "Gui");
    // Covers both loads, since the capture was never cleared.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(TessaroCoreTest, AManagerAskedForWhileItsSceneIsMadeAlreadyBelongsToThatScene) {
    Load("Menu");
    Ref<CoreTestAudio> audio(CoreTestAudio::Instance());
    Load("Arena");
    // The probe in this scene asked for the stage manager while it was being created and kept the
    // answer.
    auto* probe = World().FindObjectOfType<CoreTestProbe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->Found) << "asked from a creation hook, before the scene-changed notification";
    EXPECT_EQ(probe->Found->Owner().OwnerScene(), &World().ActiveScene());
    EXPECT_EQ(probe->Found.Get(), CoreTestStage::Instance());
    // One entry: the early request brought the manager up for the new scene, and the later
    // notification did not tell it again.
    EXPECT_EQ(probe->Found->ScenesSeen, std::vector<std::string>{"Arena"});
    EXPECT_EQ(audio->ScenesSeen, (std::vector<std::string>{"Menu", "Arena"})) << "the change is processed once";
}

TEST_F(TessaroCoreTest, AManagerThatFailsToWakeIsLoggedTheOthersGoOnAndTheNextSceneTriesAgain) {
    *CoreTestBroken::FailAwake = true;
    LogCapture capture;
    Load("Menu");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no audio device"));
    EXPECT_TRUE(CoreTestHud::Instance()->HasInitialized());
    EXPECT_TRUE(CoreTestStage::Instance()->HasInitialized());
    CoreTestBroken* broken = CoreTestBroken::Instance();
    ASSERT_NE(broken, nullptr);
    // A failed wake leaves the manager between states: still initializing, not awoken. Its count
    // is already 1, so the attempt counts even though it failed.
    EXPECT_TRUE(broken->IsInitializing());
    EXPECT_FALSE(broken->HasAwoken());
    EXPECT_EQ(broken->AwakeCount, 1) << "handed out as it is, not woken again";

    // Still failing at the scene change: the processing stops there, and the new scene's managers wake on demand.
    capture.Clear();
    Load("Empty");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Processing the scene change stopped: no audio device"));
    // The stopped processing did not reach this manager, so asking for it here is what wakes it
    // and tells it of the scene.
    CoreTestStage* stage = CoreTestStage::Instance();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->HasInitialized());
    EXPECT_EQ(stage->ScenesSeen, std::vector<std::string>{"Empty"});

    *CoreTestBroken::FailAwake = false;
    Load("Menu");
    // Three attempts: the first load, the change to Empty, and this load, where the flag is off
    // and the wake succeeds.
    EXPECT_EQ(broken->AwakeCount, 3);
    EXPECT_TRUE(broken->HasInitialized());
}

TEST_F(TessaroCoreTest, ASecondCoreIsRemovedAndTheFirstKeepsTheRun) {
    Load("Menu");
    TessaroCore* core = TessaroCore::Instance();
    auto* coreTemplate = app->Content().Load<TessaroCore>("TessaroCore");
    ASSERT_NE(coreTemplate, nullptr);
    LogCapture capture;
    // Makes a second core by hand from the core's own template, which normal loading would not do.
    World().Instantiate(*coreTemplate);
    Frames();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "A second framework core"));
    EXPECT_EQ(TessaroCore::Instance(), core);
    // The newcomer is gone, and the four managers counted below still belong to the first core.
    EXPECT_EQ(World().FindObjectsOfType<TessaroCore>().size(), 1u);
    EXPECT_EQ(core->PersistentManagers().size(), 4u) << "nothing was loaded twice";
}

TEST_F(TessaroCoreTest, AfterQuittingNoCoreOrManagerIsHandedOut) {
    Load("Menu");
    ASSERT_NE(CoreTestAudio::Instance(), nullptr);
    app->Shutdown();
    EXPECT_TRUE(TessaroCore::IsShuttingDown());
    // Instance can make a core on demand, but after shutdown it returns null, so code that runs
    // while quitting must check the result.
    EXPECT_EQ(TessaroCore::Instance(), nullptr);
    EXPECT_EQ(TessaroCore::GetManager<CoreTestAudio>(), nullptr);
}

TEST_F(TessaroCoreTest, ManagerHelpersFindOrMakeChildrenAndPrefixTheirLines) {
    Load("Menu");
    Platform::SceneObject* gui = TessaroCore::GetTransform(CoreTransforms::UI);
    ASSERT_NE(gui, nullptr);
    // The unusual position marks the object placed in the scene, which shows that an existing root
    // is taken over and not made again.
    EXPECT_EQ(gui->Position(), Platform::Vector3(1000, 1000, 1000)) << "the scene's own \"Gui\" root";
    // The first call makes the child at its parent's position; the same call below finds that
    // child and returns it.
    Platform::SceneObject* hud = CoreTestStage::Child(CoreTransforms::UI, "Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Parent(), gui);
    EXPECT_EQ(hud->Position(), gui->Position());
    EXPECT_EQ(CoreTestStage::Child(CoreTransforms::UI, "Hud"), hud);
    // AI has no root object, so there is no place for a child and the result is null.
    EXPECT_EQ(CoreTestStage::Child(CoreTransforms::AI, "Hud"), nullptr);

    LogCapture capture;
    CoreTestStage::LogWarningFormat("Lost {0} cars.", 3);
    // Log takes its text as it stands, so braces that a format call would try to fill come through
    // unchanged.
    CoreTestStage::Log("Plain {text}.");
    ASSERT_EQ(capture.Records().size(), 2u);
    EXPECT_EQ(capture.Records()[0].Text, "[CoreTestStage] Lost 3 cars.");
    EXPECT_EQ(capture.Records()[0].Level, LogLevel::Warning);
    EXPECT_EQ(capture.Records()[1].Text, "[CoreTestStage] Plain {text}.");
}

TEST_F(TessaroCoreTest, InstanceIsCachedAndInitialisingTwiceDoesNothing) {
    Load("Menu");
    CoreTestStage* stage = CoreTestStage::Instance();
    // Removal takes the manager off the core's list but does not destroy it. GetManager searches
    // the list and finds nothing, while Instance still answers from its own cache.
    TessaroCore::Instance()->RemoveManager<CoreTestStage>();
    EXPECT_EQ(TessaroCore::GetManager<CoreTestStage>(), nullptr);
    EXPECT_EQ(CoreTestStage::Instance(), stage) << "the cached instance needs no look-up";
    stage->Initialize();
    // The second Initialize neither woke the manager again nor told it of the scene once more.
    EXPECT_EQ(stage->AwakeCount, 1);
    EXPECT_EQ(stage->ScenesSeen.size(), 1u);

    LogCapture capture;
    // The manager was already removed above, so this call finds none and only warns.
    TessaroCore::Instance()->RemoveManager<CoreTestStage>();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Tried to remove manager of type \"CoreTestStage\" but it could not be found."));
}

class BareCoreTest : public CoreFixture {
protected:
    // Selects content that has no core template.
    BareCoreTest() : CoreFixture("bare") {}
};

TEST_F(BareCoreTest, WithoutItsTemplateTheCoreStartsEmptyWithADefaultLoadingScene) {
    Load("Empty");
    // Opened after the load, yet it still catches the warning, so it is the request on the next
    // line that looks for the template.
    LogCapture capture;
    TessaroCore* core = TessaroCore::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Core template not found."));
    EXPECT_EQ(core->Owner().Name, "TessaroCore");
    EXPECT_EQ(core->LoadingScene, "LoadingScreen");
    EXPECT_FALSE(core->EnableLogging);
    EXPECT_TRUE(core->PersistentManagers().empty());
    // The root objects exist even though there are no managers to put under them.
    EXPECT_NE(TessaroCore::GetTransform(CoreTransforms::TransientManagers), nullptr);
}

}  // namespace
}  // namespace Velmora::Testing
