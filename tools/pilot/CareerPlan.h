#pragma once

// What the pilot means to do next in the career, judged from what the map and the garage show: which event to
// enter, which car to drive, and what the coins go on. It spends as a careful player does: the entry fee is kept
// back, the car in use is upgraded step by step, and once it has its first levels the pilot saves for the next car,
// unless an event keeps beating it and it needs the power now.

#include <map>
#include <string>

namespace Velmora::Gameplay {
class DerbyMission;
}
namespace Velmora::Gui {
class MissionSelectMenu;
class MissionSlot;
}  // namespace Velmora::Gui
namespace Velmora::Management {
class CarSlot;
class CarUpgrade;
}  // namespace Velmora::Management

namespace Velmora::Pilot {

class CareerPlan {
public:
    /// Upgrade levels on the car in use before the pilot saves for the next car.
    static constexpr int LevelsBeforeSaving = 8;
    /// Failed tries at one event after which the pilot spends its savings on upgrades.
    static constexpr int TriesBeforeSpending = 2;
    /// Entry fees kept back when a car is bought: a second try must not leave the pilot broke.
    static constexpr int FeesKept = 2;

    /// The first open event not yet placed, when its fee can be paid; otherwise the best-paying placed one that can,
    /// to earn the fee. Null when nothing can be entered.
    Gui::MissionSlot* NextEvent(const Gui::MissionSelectMenu& map, int coins) const;
    /// The owned car with the highest slot number, the best of the garage.
    static Management::CarSlot* CarToDrive();
    /// The cheapest car not yet owned, when it can be paid for with the fees kept back; else null.
    Management::CarSlot* CarToBuy(int coins, int fee) const;
    /// Whether the upgrade is worth its price now, for the car in use.
    bool WorthBuying(const Management::CarUpgrade& upgrade, const Management::CarSlot& car, int coins, int fee) const;

    /// Notes a finished match of the event.
    void Played(const Gameplay::DerbyMission& mission, bool placed);

private:
    static int UpgradeLevels(const Management::CarSlot& car);
    bool Struggling() const;

    std::map<std::string, int> failedTries;  ///< by mission ID, since its last placing
    std::string lastMission;
};

}  // namespace Velmora::Pilot
