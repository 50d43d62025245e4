#pragma once

// What a save holds and whether it is whole. Every flush of the stored preferences is a state that a stop of the
// game may leave on the disk; these checks read one such state, or two in a row, by the stored keys alone:
// - a purchase is whole: each purchase record of a garage slot has its upgrade in that slot;
// - no progress is lost from one state to a later one: experience, finished matches and best places, cars owned,
//   upgrades and purchase records only grow;
// - no charge without goods: coins or diamonds that go down bring an upgrade, a car, a boost or a fitting skipped,
//   or pay the entry fee of an event.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Platform {
class Preferences;
}

namespace Velmora::Pilot {

/// Every stored key and its value, as a JSON object.
nlohmann::json SaveState(const Platform::Preferences& preferences);

/// The faults of one state.
std::vector<std::string> SaveFaults(const nlohmann::json& state);

/// The faults of a later state against an earlier one; `fees` are the entry fees of the events, which buy nothing
/// that the save keeps.
std::vector<std::string> TransitionFaults(const nlohmann::json& before, const nlohmann::json& after,
                                          const std::vector<int>& fees);

/// Opens the save in the folder as the game does and checks it, and the states that the journal holds since its last
/// check; then adds the state found to the journal. Gives {found, states_checked, faults, ...}, or {failure}.
nlohmann::json CheckSave(const std::string& folder, const std::string& journal);

/// Adds one line to the journal of a save's states and puts it on the disk before returning; false when it could
/// not.
bool AppendToJournal(const std::string& path, const nlohmann::json& line);
/// The journal's lines; those that do not read as JSON (a line cut short by a kill) are left out.
std::vector<nlohmann::json> ReadJournal(const std::string& path);

}  // namespace Velmora::Pilot
