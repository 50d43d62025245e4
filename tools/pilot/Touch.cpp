// What the pilot sees and touches: where a control is drawn, a tap there, and its view of a match.
#include <algorithm>

#include "MatchDriver.h"
#include "Pilot.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/GuiComponent.h"
#include "engine/gui/GuiManager.h"
#include "engine/tools/ResourcesManager.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/StandInCard.h"

namespace Velmora::Pilot {

using Gameplay::DerbyGameMode;

/// Where the player sees a control: the middle of its rectangle on the canvas, or of its box through the GUI camera.
std::optional<Platform::Vector2> ScreenPoint(Platform::Component& control) {
    // The rectangle on the canvas wins when the control has one. Otherwise the control must be a
    // GuiComponent and the GUI manager must have a camera; if either is lacking there is no point
    // to give, and callers must handle the empty result.
    if (auto* rect = control.Owner().GetComponent<Platform::RectTransform>()) return rect->ScreenRect().Center();
    auto* widget = dynamic_cast<TessaroEngine::Gui::GuiComponent*>(&control);
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    if (!widget || !gui || !gui->GuiCamera()) return std::nullopt;
    Platform::Vector3 at = gui->GuiCamera()->WorldToScreenPoint(widget->Bounds().Center);
    return Platform::Vector2{at.x, at.y};
}

// Press and release get a frame each, so the game meets the button down in one frame and up in the
// next.
void Tap(Session& session, Platform::Vector2 at) {
    session.App().GetInput().QueueMouseButton(0, true, at);
    session.Frames(1);
    session.App().GetInput().QueueMouseButton(0, false, at);
    session.Frames(1);
}

void PressKey(Session& session, Platform::Key key) {
    session.App().GetInput().QueueKey(key, true);
    session.Frames(1);
    session.App().GetInput().QueueKey(key, false);
    session.Frames(1);
}

// The result tells whether a card was seen at all, not that none is left: a card still up after
// four tries also gives true. The network is looked up anew on each try, since the play in between
// can change the world.
bool CloseAdCard(Session& session) {
    bool shown = false;
    for (int tries = 0; tries < 4; ++tries) {
        auto* network = session.App().GetWorld().FindObjectOfType<Platform::AdNetwork>();
        if (!network || !network->IsShowingCard() || !network->Card()) return shown;
        shown = true;
        if (Platform::Button* button = network->Card()->ButtonComponent()) TapWhenShown(session, button);
        session.Play(0.5);
    }
    return shown;
}

/// What the pilot sees of its car and the match.
MatchView Look(const DerbyGameMode& mode, const Cars::DerbyCar& car, const std::vector<Platform::Vector3>& road) {
    MatchView view;
    const Platform::SceneObject& object = car.Owner();
    view.Position = object.Position();
    view.Forward = object.Forward();
    view.SpeedKmh = car.SpeedKmh();
    view.TopSpeedKmh = car.PhysicsSetup.MaxSpeedKmh;
    // Zero stands for "no wheel read yet", so the first collider sets the grip and later ones can
    // only lower it: 1.2 then 0.9 gives 0.9. Without a collider the view keeps its default.
    float grip = 0.0f;
    for (const auto& wheel : car.WheelData())
        if (const Platform::WheelCollider* collider = wheel.Collider.Get())
            grip = grip > 0.0f ? std::min(grip, collider->SidewaysFriction.Stiffness)
                               : collider->SidewaysFriction.Stiffness;
    if (grip > 0.0f) view.TyreGrip = grip;
    view.HasNitro = car.HasNitro;
    view.Racing = !road.empty();
    view.Road = road;
    for (const auto& other : mode.RemainingCars()) {
        if (!other || other.Get() == &car) continue;
        const auto* damage = other->VehicleDamage();
        // A car whose damage is unknown, or whose maximum is zero, counts as unhurt, which also
        // avoids a division by zero; 30 of 120 gives 0.25.
        float health = damage && damage->MaxHealth() > 0.0f ? damage->Health() / damage->MaxHealth() : 1.0f;
        view.Rivals.push_back({other->Owner().Position(), health});
    }
    return view;
}

// True means that a tap was sent, not that the control reacted to it.
bool TapWhenShown(Session& session, Platform::Component* control) {
    if (!control || !control->Owner().ActiveInHierarchy()) return false;
    auto at = ScreenPoint(*control);
    if (!at) return false;
    Tap(session, *at);
    return true;
}

// From x = 0 to 200 the pointer moves 10 a frame; the twentieth move lands on the target itself,
// so the release adds no jump.
void Drag(Session& session, Platform::Vector2 from, Platform::Vector2 to) {
    constexpr int kSteps = 20;
    Platform::Input& input = session.App().GetInput();
    input.QueueMouseButton(0, true, from);
    session.Frames(1);
    for (int i = 1; i <= kSteps; ++i) {
        input.QueueMouseMove(from + (to - from) * (static_cast<float>(i) / kSteps));
        session.Frames(1);
    }
    input.QueueMouseButton(0, false, to);
    session.Frames(1);
}

}  // namespace Velmora::Pilot
