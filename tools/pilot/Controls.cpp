/*
 * Finds out which buttons a tap would really reach, by asking the same raycasts that deliver a
 * press. ShownControls gathers the buttons of both GUI systems and passes them through Reachable,
 * which tests the state of a control, its point on the screen and what lies on top of it there.
 */
#include "Controls.h"

#include "Pilot.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiComponent.h"
#include "engine/gui/GuiManager.h"
#include "platform/app/Application.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

/// The component that would take a pointer event of kind H at a point: the event system's choice, from the
/// topmost graphic hit up through its parents to its canvas.
template <class H>
Platform::Component* HandlerAt(Platform::Application& app, Platform::Vector2 at) {
    // A hit on a button's label climbs to the button itself. If nothing up to the canvas takes the
    // event, the search goes on with the next graphic below. Disabled components are passed over.
    for (Platform::Graphic* hit : app.Canvas().Raycast(at)) {
        for (Platform::SceneObject* o = &hit->Owner(); o; o = o->Parent()) {
            for (const auto& c : o->Components()) {
                if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
            }
            if (o->GetComponent<Platform::Canvas>()) break;
        }
    }
    return nullptr;
}

bool OnScreen(Platform::Application& app, Platform::Vector2 at) {
    // The far edges are outside: on a screen 1280 wide, 1279.5 is on it and 1280 is not.
    return at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(app.ScreenWidth()) &&
           at.y < static_cast<float>(app.ScreenHeight());
}

}  // namespace

// Writes the point only on success, so on false the caller's value is unchanged. Components that
// are neither kind of button or widget are refused.
bool Reachable(Platform::Application& app, Platform::Component& control, Platform::Vector2& at) {
    if (control.IsDestroying() || !control.IsActiveAndEnabled()) return false;
    auto point = ScreenPoint(control);
    if (!point || !OnScreen(app, *point)) return false;
    if (auto* button = dynamic_cast<Platform::Button*>(&control)) {
        if (!button->IsInteractable() || HandlerAt<Platform::PointerClickHandler>(app, *point) != button) return false;
    } else if (auto* widget = dynamic_cast<TessaroEngine::Gui::GuiComponent*>(&control)) {
        // A world-space widget hears a press that fell through the canvas onto its catching plane.
        auto* gui = TessaroEngine::Gui::GuiManager::Instance();
        Platform::Component* below = HandlerAt<Platform::PointerDownHandler>(app, *point);
        if (!gui || !dynamic_cast<TessaroEngine::Gui::FallthroughPlane*>(below)) return false;
        // The press must land on this very widget; another one in front of it would take it
        // instead.
        if (gui->Raycast(*point).Component != widget) return false;
    } else {
        return false;
    }
    at = *point;
    return true;
}

// The result holds plain pointers and describes this moment, so ask again once frames have run.
std::vector<Control> ShownControls(Platform::Application& app) {
    std::vector<Control> shown;
    Platform::World& world = app.GetWorld();
    auto add = [&](Platform::Component& control) {
        Platform::Vector2 at{0.0f};
        if (Reachable(app, control, at)) shown.push_back({&control, at, control.Owner().Path()});
    };
    for (auto* button : world.FindObjectsOfType<Platform::Button>()) add(*button);
    for (auto* button : world.FindObjectsOfType<TessaroEngine::Gui::Button>()) add(*button);
    return shown;
}

}  // namespace Velmora::Pilot
