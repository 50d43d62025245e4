#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Velmora::Gameplay {

/// The result of one endless wave.
struct EndlessWaveResult {
    float HealthLeftNormalized = 0.0f;  ///< the player's health share at the wave's end, 0..1
    int WaveReached = 0;
    int Score = 0;                    ///< points of the wave before bonuses
    float ElapsedTime = 0.0f;         ///< s of scaled time from the wave's start to its end
    float HighestSmashDamage = 0.0f;  ///< the largest single hit by the player
};

/// A wave bonus: it looks at a wave's result and either passes, adding its factor, or fails.
class ScoreMultiplier {
public:
    virtual ~ScoreMultiplier() = default;

    EndlessWaveResult Result;

    /// The bonus's label.
    virtual std::string ToString() const = 0;
    virtual bool GetPassed() const = 0;
    virtual float GetMultiplier() const = 0;
    bool Passed() const { return GetPassed(); }

    /// 1 plus the factor of every multiplier that passes, in list order.
    static float GetCombinedMultiplier(const std::vector<std::shared_ptr<ScoreMultiplier>>& multipliers);
};

/// Half the health left, always.
class HealthScoreMultiplier : public ScoreMultiplier {
public:
    std::string ToString() const override { return "Health bonus"; }
    bool GetPassed() const override { return true; }
    float GetMultiplier() const override { return Result.HealthLeftNormalized * 0.5f; }
};

/// For a wave cleared within two minutes: the share of the two minutes left.
class TimeScoreMultiplier : public ScoreMultiplier {
public:
    static constexpr float TimeLimit = 120.0f;  ///< s

    std::string ToString() const override { return "Time bonus"; }
    bool GetPassed() const override { return Result.ElapsedTime < TimeLimit; }
    float GetMultiplier() const override;
};

/// For the hardest single hit: up to 0.3 at 15 damage.
class BestSmashScoreMultiplier : public ScoreMultiplier {
public:
    static constexpr float FullSmash = 15.0f;
    static constexpr float MaxBonus = 0.3f;

    std::string ToString() const override { return "Best smash bonus"; }
    bool GetPassed() const override { return Result.HighestSmashDamage > 0.0f; }
    float GetMultiplier() const override;
};

/// A quarter for every wave after the first.
class WaveScoreMultiplier : public ScoreMultiplier {
public:
    std::string ToString() const override { return "Round bonus"; }
    bool GetPassed() const override { return true; }
    float GetMultiplier() const override { return static_cast<float>(Result.WaveReached - 1) * 0.25f; }
};

}  // namespace Velmora::Gameplay
