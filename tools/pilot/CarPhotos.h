#pragma once

// Pictures of the garage cars for the tour.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Pilot.h"

namespace Platform {
class ContentLibrary;
}

namespace Velmora::Pilot {

/// The car templates: Cars/<Name> resources with a rigid body on their root, the shared base left out.
std::vector<std::string> CarTemplates(Platform::ContentLibrary& content);

/// Shoots every car from several sides in the arena, and all of them in a row at 40 m, into the folder.
void ShootCars(Session& session, Report& report, const std::string& folder, nlohmann::json& files);

}  // namespace Velmora::Pilot
