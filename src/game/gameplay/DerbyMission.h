#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gameplay/Missions.h"
#include "game/cars/DerbyCar.h"
#include "platform/scene/Fields.h"

namespace Velmora::Social {
class Leaderboard;
}

namespace Velmora::Gameplay {

enum class DayTime { Day = 0, Night = 1 };

}  // namespace Velmora::Gameplay

template <>
struct Platform::EnumNames<Velmora::Gameplay::DayTime> {
    static std::span<const std::pair<std::string_view, Velmora::Gameplay::DayTime>> Values() {
        using Velmora::Gameplay::DayTime;
        static constexpr std::pair<std::string_view, DayTime> values[] = {{"Day", DayTime::Day},
                                                                          {"Night", DayTime::Night}};
        return values;
    }
};

namespace Velmora::Gameplay {

/// One event of the career: a derby or race with its opponents, laps, placing rewards, entry fee and time of day.
/// It keeps the best place the player reached in it ("MISSION_RANKING_HIGHESTPLACE_" and its ID), never worse.
class DerbyMission : public TessaroEngine::Gameplay::Mission {
public:
    static constexpr std::string_view BestPositionSegment = "RANKING_HIGHESTPLACE_";

    int Number = 0;  ///< also the value of the mission's analytics events
    int Laps = 0;    ///< 0 when the event has no laps
    int Opponents = 0;
    std::vector<int> RewardMoneyPerRank{800, 500, 300};  ///< coins for place 1, 2, 3, ...
    std::vector<int> XPRewardPerRank{500, 300, 150};     ///< XP for place 1, 2, 3, ...
    DayTime Conditions = DayTime::Day;
    int EntryFee = 0;  ///< coins
    float AIDifficulty = 0.0f;
    Platform::Ref<Social::Leaderboard> Leaderboard;  ///< where the endless mode submits its score, or none
    bool EntryFeeRemoved = false;

    static void Describe(Platform::Fields<DerbyMission>& fields);

    /// Counts the completion and keeps the player's place when it beats the stored best.
    void Save() override;
    /// Keeps a place when it beats the stored best (1 = first); -1 warns and keeps nothing.
    void SaveBestPosition(int position);
    std::string GetBestPositionKey() const;
    /// The stored best place, or -1.
    int GetHighestPositionInRankings() const;
    bool HasFinishedInRankings() const;
    void DeveloperRemoveEntryFee();
};

/// Met once every listed mission was completed.
class MissionAchievement : public TessaroEngine::Gameplay::Achievement {
public:
    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> UnlockCarTemplate;  ///< no operation reads it
    std::vector<Platform::Ref<TessaroEngine::Gameplay::Mission>> Missions;

    static void Describe(Platform::Fields<MissionAchievement>& fields);

protected:
    bool AreConditionsMet() override;
    void OnUnlocked() override;
};

}  // namespace Velmora::Gameplay
