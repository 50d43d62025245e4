#pragma once

#include <memory>

#include "engine/core/Manager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/XPConfiguration.h"
#include "platform/base/Event.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Management {

/// The persistent manager that owns the player profile. At wake it reads the XP curve, makes and loads the profile,
/// and from then on pays RewardVC diamonds each time the level crosses a multiple of LevelRewardInterval (every
/// level pays 5 when billing is off, so diamonds can still be earned).
class PlayerProfileManager : public TessaroEngine::Core::Manager<PlayerProfileManager> {
public:
    Platform::Ref<Platform::SceneObject> PlayerProfileBarTemplate;  ///< copied once by the profile bar
    int StartingDollars = 1000;                                     ///< coins of a new profile
    int StartingVc = 200;                                           ///< diamonds of a new profile
    Management::XPConfiguration XPConfiguration;
    int LevelRewardInterval = 5;  ///< levels between two rewards, at least 1
    int RewardVC = 20;            ///< diamonds per reward

    /// Reward in diamonds, new level.
    using PlayerLevelingRewardEventHandler = Platform::Event<int, int>;
    PlayerLevelingRewardEventHandler OnPlayerLevelingRewardReceived;

    static void Describe(Platform::Fields<PlayerProfileManager>& fields);
    bool IsPersistentManager() const override { return true; }

    /// The one profile, or null before the manager woke.
    Management::PlayerProfile* PlayerProfile() const { return profile.get(); }

    /// The next level that pays; 0 from level 100 on.
    int GetNextLevelForReward() const;
    /// The diamonds a change from one level to another pays.
    int GetPlayerLevelingReward(int oldLevel, int newLevel) const;

    void DeveloperGiveTestXp();
    void DeveloperBoostToLevel(int level);
    void DeveloperBoostToLevel5() { DeveloperBoostToLevel(5); }
    void DeveloperBoostToLevel15() { DeveloperBoostToLevel(15); }
    void DeveloperBoostToMaxLevel();

protected:
    void AwakeManager() override;

private:
    void OnPlayerLeveledUp(int oldLevel, int newLevel);
    int Interval() const;

    std::unique_ptr<Management::PlayerProfile> profile;
};

}  // namespace Velmora::Management
