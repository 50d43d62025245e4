#pragma once

// What a player could press right now: every button that is shown, takes presses and is not covered where its
// middle is drawn, on the canvas or in the world-space GUI.

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Application;
}

namespace Velmora::Pilot {

struct Control {
    Platform::Component* Target = nullptr;
    Platform::Vector2 At{0.0f};  ///< the screen point a tap there would go to
    std::string Name;            ///< the object's path in its scene
};

/// The controls a tap would reach now, in scene order.
std::vector<Control> ShownControls(Platform::Application& app);

/// The control's shown point when a tap there reaches it; false otherwise.
bool Reachable(Platform::Application& app, Platform::Component& control, Platform::Vector2& at);

}  // namespace Velmora::Pilot
