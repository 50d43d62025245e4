#pragma once

#include "game/ai/RaceCarAISettings.h"
#include "game/ai/agents/derby/DerbyCarAI.h"

namespace Velmora::AI::Agents::Derby::Racing {

class Path;

/// The racing driver: heads for the current node of a looped path and moves on when near it. Its DriveToTarget
/// keeps full throttle on straights and lifts or brakes before bends, by how violent the bend is at the current
/// speed and how soon the node comes, against thresholds of its settings (blended by difficulty, scaled by the
/// profile's aggressiveness).
class DerbyRacingCarAI : public DerbyCarAI {
public:
    /// Armour levels a racing opponent gets on top of its difficulty, beyond the garage's 0..15.
    static constexpr int RaceArmorBonus = 25;
    static constexpr float AggressiveBrakeFactor = 1.25f;  ///< brakes later
    static constexpr float AggressiveEtaFactor = 0.8f;     ///< reacts later
    static constexpr float MildBrakeFactor = 0.75f;
    static constexpr float MildEtaFactor = 1.3f;

    float AggressionAssessment = 0.0f;  ///< how violent the coming bend is; see RaceCarAISettings
    RaceCarAISettings Settings;         ///< defaults on creation, then from the AI manager by difficulty

    static void Describe(Platform::Fields<DerbyRacingCarAI>& fields);

    int NodeIndex() const { return nodeIndex; }
    /// The node at the index; an index past the last gives node 0. Null without a path or nodes.
    Platform::SceneObject* GetNode(int index) const;
    Platform::SceneObject* Node() const { return GetNode(nodeIndex); }
    Platform::SceneObject* NextNode() const { return GetNode(nodeIndex + 1); }
    Racing::Path* Path() const;
    /// Starts the path from its first node (or its second when the car is already within reach of the first).
    void SetPath(Racing::Path* newPath);
    /// Moves on to the next node when the current one is nearer than the reach distance; the target follows.
    void UpdateNode();
    /// Gives up the current node for the next one, as if it had been reached.
    void SkipNode();
    /// The car lies nearer the next node than the current node does: it has driven past the current one.
    bool IsNodePassed() const;
    /// Stuck again at the same spot: a node that the car has driven past is given up for the next one.
    void OnStuckAgain() override;
    /// Within the reach distance, inclusive.
    bool IsNodeReached(const Platform::SceneObject& node) const;
    float EstimatedArrivalTime() const { return estArrivalTime; }
    /// Every wheel the car still has touches the ground. A lost wheel never touches it again, so the car's own test
    /// (all wheels) would keep such a car in the air, without steering, for the rest of the race.
    bool IsOnGround() const;

    /// The base, then settings from the scene's AI manager for the difficulty and 25 more armour levels.
    void SetDifficulty(float normalizedDifficulty) override;
    void DriveToTarget() override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int nodeIndex = 0;
    Platform::Ref<Racing::Path> path;
    float estArrivalTime = 0.0f;  ///< s
    float motorInput = 0.0f;
    float brakeInput = 0.0f;
    float steerAngle = 0.0f;  ///< degrees
};

}  // namespace Velmora::AI::Agents::Derby::Racing
