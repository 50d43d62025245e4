#pragma once

#include "platform/scene/Component.h"

namespace TessaroEngine::Vehicles {

/// A place for a turning-circle correction on a car template. It carries no settings and does nothing yet; car
/// templates may keep it so that a correction can be added without touching them.
class TurningCircleCorrector : public Platform::Component {};

}  // namespace TessaroEngine::Vehicles
