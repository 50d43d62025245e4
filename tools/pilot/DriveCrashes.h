#pragma once

// The crashes of the drive: what a derby does to a car, with real contacts.

#include <nlohmann/json.hpp>

#include <string>

#include "Pilot.h"

namespace Platform {
class SceneObject;
class World;
}  // namespace Platform

namespace Velmora::Pilot {

/// A car at an upgrade level, crashed at the site: into a wall at 20 m/s; knocked in a door at 14 m/s, then driven
/// and braked; rammed square in its side and from behind at 20 m/s; rammed in a front wheel. Each crash meets a
/// fresh standing car, rammed by its twin. Reports what each cost, the zone each hit named, how the body dented, how
/// the doors swung and came off and what took a wheel; a miss is a failure in the report.
nlohmann::json Crashes(Session& session, Platform::World& world, const Platform::SceneObject& original, int level,
                       Report& report, const std::string& name);

}  // namespace Velmora::Pilot
