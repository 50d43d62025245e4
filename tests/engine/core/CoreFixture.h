/*
 * Gives the engine tests a headless game to run in, and managers that record what the core does to
 * them. CoreFixture registers the test types, then starts an application on a chosen content
 * folder; tests advance it with Frames and Load and read the counters afterwards. The managers
 * differ in whether they persist across scenes, in their inheritance and in whether waking fails.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Manager.h"
#include "engine/core/TessaroCore.h"
#include "platform/app/Application.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// Counts what the core does to a manager.
template <class T>
class CountingManager : public TessaroEngine::Core::Manager<T> {
public:
    int AwakeCount = 0;
    int StartCount = 0;
    std::vector<std::string> ScenesSeen;  ///< one entry per OnSceneChanged

    // Stores the name of the scene active at the time of the call, so both the number and the
    // order of notifications can be checked.
    void OnSceneChanged() override { ScenesSeen.push_back(this->GetWorld()->ActiveScene().Name()); }

protected:
    void AwakeManager() override { ++AwakeCount; }
    void StartManager() override { ++StartCount; }
};

// Persistent: the same instance is expected to live through scene changes.
class CoreTestAudio : public CountingManager<CoreTestAudio> {
public:
    bool IsPersistentManager() const override { return true; }
};
// Derives from CoreTestAudio, not from a CountingManager of its own, so both share the base
// Manager<CoreTestAudio>.
class CoreTestGameAudio : public CoreTestAudio {};

class CoreTestHud : public CountingManager<CoreTestHud> {
public:
    bool IsPersistentManager() const override { return true; }
};
class CoreTestDerivedHud : public CoreTestHud {};

/// Fails to wake while FailAwake is set.
class CoreTestBroken : public CountingManager<CoreTestBroken> {
public:
    // Static, so a test can set it before any instance exists.
    static inline Platform::PerRun<bool> FailAwake;
    bool IsPersistentManager() const override { return true; }

protected:
    void AwakeManager() override {
        // Counted before the throw, so failed attempts show up too.
        ++AwakeCount;
        if (*FailAwake) throw std::runtime_error("no audio device");
    }
};

class CoreTestStage : public CountingManager<CoreTestStage> {
public:
    bool IsPersistentManager() const override { return false; }
    // Forwards to the inherited helper, so tests can call it from outside a manager.
    static Platform::SceneObject* Child(TessaroEngine::Core::CoreTransforms slot, std::string_view name) {
        return VerifyTransformChild(slot, name);
    }
};

class CoreTestPlaced : public CountingManager<CoreTestPlaced> {
public:
    std::string Label;
    bool IsPersistentManager() const override { return false; }
    // Lists Label as a field under that name, beside the member it fills.
    static void Describe(Platform::Fields<CoreTestPlaced>& fields) { fields.Add("Label", &CoreTestPlaced::Label); }
};

/// Asks for the stage manager while its scene is being made, before the scene-changed notification.
class CoreTestProbe : public Platform::Component {
public:
    // A reference rather than a pointer, so it reads as null once the manager is destroyed.
    Platform::Ref<CoreTestStage> Found;

protected:
    void OnCreate() override { Found = Platform::Ref<CoreTestStage>(CoreTestStage::Instance()); }
};

// Runs for every fixture, while the test types are registered once: the function is inline, so its
// static flag is shared by all test sources that include this header. Each base type is registered
// before the type derived from it.
inline void RegisterCoreTestTypes() {
    using namespace TessaroEngine::Core;
    using Platform::RegisterType;
    TessaroEngine::RegisterEngineTypes();
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<CoreTestAudio, ManagerHandle>();
    RegisterType<CoreTestGameAudio, CoreTestAudio>();
    RegisterType<CoreTestHud, ManagerHandle>();
    RegisterType<CoreTestDerivedHud, CoreTestHud>();
    RegisterType<CoreTestBroken, ManagerHandle>();
    RegisterType<CoreTestStage, ManagerHandle>();
    RegisterType<CoreTestPlaced, ManagerHandle>();
    RegisterType<CoreTestProbe, Platform::Component>();
}

/// A headless game on a small content folder of tests/data/engine, with a save of its own.
class CoreFixture : public testing::Test {
protected:
    explicit CoreFixture(const std::string& content = "core") {
        RegisterCoreTestTypes();
        Platform::ApplicationOptions options;
        options.Headless = true;
        options.Sound = false;
        options.ContentDirectory = Testing::TestData() / "engine" / content;
        options.DataDirectory = data.Path();
        options.Arguments = {"-batchmode"};
        app = std::make_unique<Platform::Application>(options);
        // A constructor cannot use the fatal ASSERT macros, so a failed start throws, and the test
        // fails with the application's own message.
        if (!app->Start()) throw std::runtime_error(app->Error());
    }

    Platform::World& World() { return app->GetWorld(); }
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    /// Loads a scene in place of the others and lets the frame finish.
    void Load(const std::string& scene) {
        World().LoadScene(scene);
        Frames();
    }

    // Declared before the application, so it is destroyed after it: the data folder still exists
    // while the application shuts down.
    TempFolder data;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
