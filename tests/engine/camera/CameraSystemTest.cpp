/*
 * Tests how the camera manager finds the main camera and how its camera interface switches between
 * controllers, each on a child object of the camera. The journal controllers write their hook
 * calls into one list held by the fixture, so a test can compare the order of calls across
 * controllers. The last test covers the viewport, which follows the screen size event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/graphics/ServicesFixture.h"
#include "platform/app/Application.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/scene/Registry.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Cameras;
using Platform::LogLevel;

namespace Velmora::Testing {
namespace {

/// Writes its activations into a shared journal.
class JournalController : public CameraController {
public:
    // Not owned. While it is null the hooks write nothing, which is the state of a copied
    // controller.
    std::vector<std::string>* Journal = nullptr;
    void OnCameraActivated() override { Write(" on"); }
    void OnCameraDeactivated() override { Write(" off"); }

private:
    void Write(const char* what) {
        // The entry is the object's name and the hook, such as "third on".
        if (Journal) Journal->push_back(Owner().Name + what);
    }
};

class CameraSystemTest : public ServicesFixture {
protected:
    CameraSystemTest() { Platform::RegisterType<JournalController, CameraController>(); }

    // Puts the controller on a new child of the camera. The type and journal are set after the
    // component is added, so the journal holds later calls alone.
    JournalController& AddController(Platform::SceneObject& camera, const char* name, CameraType type) {
        auto& controller = World().CreateObject(name, &camera).AddComponent<JournalController>();
        controller.CameraType = type;
        controller.Journal = &journal;
        return controller;
    }

    std::vector<std::string> journal;
};

TEST_F(CameraSystemTest, TheSceneCameraStartsOnItsChaseView) {
    CameraInterface* rig = CameraManager::Instance()->CameraInterface();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->CameraType(), CameraType::ThirdPerson);
    Platform::SceneObject& camera = rig->Owner();
    EXPECT_TRUE(camera.FindChild("Chase")->ActiveSelf());
    EXPECT_FALSE(camera.FindChild("Hood")->ActiveSelf());
    // The link runs both ways: the controller found by its type points back to the interface.
    EXPECT_EQ(rig->GetCameraByType(CameraType::FirstPerson)->CameraInterface(), rig);
}

TEST_F(CameraSystemTest, SwitchesViewsWithTheirHooksAndKeepsOneActive) {
    LogCapture capture;
    // This scene has no main camera, so the manager ends up without an interface and the test can
    // build a camera by hand.
    Load("Dark");
    CameraManager* manager = CameraManager::Instance();
    EXPECT_EQ(manager->CameraInterface(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2) << "once for each configuration: waking and the scene change";
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Could not create the main camera interface because no main camera could be found."));

    Platform::SceneObject& camera = World().CreateObject("Main Camera");
    camera.Tag = "MainCamera";
    camera.AddComponent<Platform::Camera>();
    JournalController& third = AddController(camera, "third", CameraType::ThirdPerson);
    JournalController& first = AddController(camera, "first", CameraType::FirstPerson);
    // A child without a controller must not upset the search for controllers.
    World().CreateObject("no controller", &camera);
    // The camera was made after the scene change, so the manager has to be told to look again.
    manager->ConfigureDefaultCamera();
    CameraInterface* rig = manager->CameraInterface();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->CameraType(), CameraType::ThirdPerson);
    // The first-person view is switched off without an "off" entry, since it had never been
    // activated.
    EXPECT_EQ(journal, std::vector<std::string>{"third on"});
    EXPECT_TRUE(third.Owner().ActiveSelf());
    EXPECT_FALSE(first.Owner().ActiveSelf());

    journal.clear();
    rig->SetCameraByType(CameraType::FirstPerson);
    // The old view is told before the new one.
    EXPECT_EQ(journal, (std::vector<std::string>{"third off", "first on"}));
    EXPECT_FALSE(third.Owner().ActiveSelf());
    EXPECT_TRUE(first.Owner().ActiveSelf());

    // Disabled: the hooks still run, but no controller's object is active until the interface is enabled again.
    rig->SetEnabled(false);
    EXPECT_FALSE(first.Owner().ActiveSelf());
    journal.clear();
    rig->SetCameraByType(CameraType::ThirdPerson);
    EXPECT_EQ(journal, (std::vector<std::string>{"first off", "third on"}));
    EXPECT_FALSE(third.Owner().ActiveSelf());
    // The type chosen while disabled was remembered, so enabling shows the third-person view, not
    // the one that was active before.
    rig->SetEnabled(true);
    EXPECT_TRUE(third.Owner().ActiveSelf());
    EXPECT_FALSE(first.Owner().ActiveSelf());

    rig->SetCameraByType(CameraType::None);
    EXPECT_EQ(rig->CameraType(), CameraType::ThirdPerson) << "a type without a controller is ignored";

    // A new controller of the active type replaces it; nothing is active until the caller selects one.
    Platform::Ref<JournalController> old(&third);
    // The template is a separate object, so it stays valid when the controller it was copied from
    // is destroyed.
    std::unique_ptr<Platform::SceneObject> chaseTemplate = Platform::World::CopyInert(third.Owner());
    CameraController* added = rig->AddCameraController(*chaseTemplate->GetComponent<JournalController>());
    EXPECT_EQ(rig->CameraType(), CameraType::None);
    EXPECT_FALSE(added->Owner().ActiveSelf());
    // What is returned is not the template but an object placed under the camera like the other
    // controllers.
    EXPECT_EQ(added->Owner().Parent(), &camera);
    journal.clear();
    rig->SetCameraByType(CameraType::ThirdPerson);
    EXPECT_TRUE(journal.empty()) << "the copy has no journal, and the destroyed one is not told";
    EXPECT_TRUE(added->Owner().ActiveSelf());
    // The reference is checked after a frame, by which time the destruction has been carried out.
    Frames();
    EXPECT_FALSE(old) << "the replaced controller is destroyed";
}

TEST_F(CameraSystemTest, AScreenSizeChangeRefitsTheViewportToTheRenderArea) {
    auto* graphics = TessaroEngine::Graphics::GraphicsManager::Instance();
    // With this off the render area is the safe area, here smaller than the screen on every side.
    graphics->SafeAreaSettings.RenderOutsideSafeArea = false;
    app->Canvas().SetScreen({1000, 500}, {50.0f, 20.0f, 900.0f, 460.0f});
    Platform::Camera* camera = CameraManager::Instance()->CameraInterface()->Camera();
    // Changing the screen alone leaves the viewport full; the event below is what refits it.
    EXPECT_EQ(camera->Viewport, (Platform::Rect{0.0f, 0.0f, 1.0f, 1.0f}));

    TessaroEngine::Graphics::OnScreenSizeChanged().Raise();
    // The viewport is in fractions of the 1000 by 500 screen: 50/1000 = 0.05, 20/500 = 0.04,
    // 900/1000 = 0.9 and 460/500 = 0.92.
    EXPECT_NEAR(camera->Viewport.X, 0.05f, 1e-6f);
    EXPECT_NEAR(camera->Viewport.Y, 0.04f, 1e-6f);
    EXPECT_NEAR(camera->Viewport.Width, 0.9f, 1e-6f);
    EXPECT_NEAR(camera->Viewport.Height, 0.92f, 1e-6f);
}

}  // namespace
}  // namespace Velmora::Testing
